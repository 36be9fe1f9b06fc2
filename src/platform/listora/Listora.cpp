/*
 * Keeps picture records in one contiguous vector and offers the edits a picture list needs, from
 * appending and reordering to trimming and deletion. Records built here start in newRecord, which
 * draws an ID shared across lists, while records passed in keep the ID they carry. An edit that
 * grows or replaces the vector may move the block, so record pointers must be fetched again
 * afterwards. The lock count only detects such a move at unlock; it does not prevent one.
 */
#include "platform/listora/Listora.h"

#include <QLoggingCategory>
#include <algorithm>
#include <atomic>

Q_LOGGING_CATEGORY(lcListora, "orvello.listora")

namespace platform {

namespace {

// Not owned. The destructor clears it when the current list dies, so it does not dangle.
Listora* s_current = nullptr;

} // namespace

Listora::Listora(std::int32_t entries, OSErr* error, void* view)
    : m_parentView(view)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // reservation.
    m_records.reserve(std::size_t(std::max(entries, 0)));
    for (std::int32_t i = 0; i < entries; ++i) {
        PicData record = newRecord();
        record.cacheIndex = i;
        m_records.push_back(std::move(record));
    }
    if (error)
        *error = noErr;
}

Listora::~Listora()
{
    if (s_current == this)
        s_current = nullptr;
}

Listora* Listora::currentListora()
{
    return s_current;
}

void Listora::setCurrentListora(Listora* list)
{
    s_current = list;
}

std::int32_t Listora::nextItemID()
{
    // Pre-increment makes the first ID 1, so 0 stays the mark of a default-built record.
    static std::atomic<std::int32_t> counter {0};
    return ++counter;
}

PicData Listora::newRecord() const
{
    PicData record;
    record.itemID = nextItemID();
    return record;
}

PicData Listora::recordForFile(const FSSpec& file) const
{
    PicData record = newRecord();
    record.fileSpec = file;
    record.altFileSpec = file;
    record.pathNSStr = file.qpath();
    return record;
}

void Listora::hLock()
{
    // Only the outermost lock notes the address. With two nested locks the count runs 0, 1, 2, and
    // the comparison waits for the unlock that brings it back to 0.
    if (m_lockCount++ == 0)
        m_lockedAt = getPicDataH();
}

void Listora::hUnlock()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0) {
        // A block that moved while locked leaves dangling record pointers behind.
        if (m_lockedAt != getPicDataH())
            qCWarning(lcListora) << "records moved while the list was locked";
        m_lockedAt = nullptr;
    }
}

std::int32_t Listora::numOfCheckedItems() const
{
    return std::int32_t(std::count_if(m_records.begin(), m_records.end(), [](const PicData& r) { return r.checked; }));
}

std::int32_t Listora::numOfSelectedItems() const
{
    return std::int32_t(std::count_if(m_records.begin(), m_records.end(), [](const PicData& r) { return r.selected; }));
}

std::int32_t Listora::selectedTopItem() const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(), [](const PicData& r) { return r.selected; });
    return found == m_records.end() ? -1 : std::int32_t(found - m_records.begin());
}

std::int32_t Listora::firstSelectedItem() const
{
    // With records 2 and 5 selected this gives -1, while selectedTopItem gives 2.
    return numOfSelectedItems() == 1 ? selectedTopItem() : -1;
}

QString Listora::path(std::int32_t index) const
{
    if (index < 0 || index >= numOfItems())
        return {};
    return m_records[std::size_t(index)].pathNSStr;
}

PicData* Listora::changePicDataH(std::vector<PicData> records)
{
    m_records = std::move(records);
    return getPicDataH();
}

bool Listora::reorder(const std::vector<std::int32_t>& order)
{
    const std::size_t n = m_records.size();
    if (order.size() != n)
        return false;
    // Equal length, indexes in range and no repeats together prove a permutation. The check
    // finishes before anything moves, so a refused order leaves the list untouched.
    std::vector<char> seen(n, 0);
    for (const std::int32_t index : order) {
        if (index < 0 || std::size_t(index) >= n || seen[std::size_t(index)])
            return false;
        seen[std::size_t(index)] = 1;
    }
    // Follow each cycle of the permutation, moving every record once.
    std::vector<char> placed(n, 0);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start])
            continue;
        // Lifting out the first record frees a place for the next one in the cycle. For A B C with
        // order 2, 0, 1, A is held, C goes to place 0, B to place 2 and A fills place 1, giving C
        // A B.
        PicData held = std::move(m_records[start]);
        std::size_t place = start;
        for (;;) {
            placed[place] = 1;
            const auto from = std::size_t(order[place]);
            if (from == start) {
                m_records[place] = std::move(held);
                break;
            }
            m_records[place] = std::move(m_records[from]);
            place = from;
        }
    }
    return true;
}

void Listora::addSearchedFiles(const std::vector<FSSpec>& files, std::int32_t count)
{
    const auto n = std::min<std::size_t>(files.size(), std::size_t(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i)
        m_records.push_back(recordForFile(files[i]));
}

OSErr Listora::addScanningImage(const QImage& page, std::int32_t imageID)
{
    PicData record = newRecord();
    record.scanImageID = imageID;
    record.itemImage = page;
    m_records.push_back(std::move(record));
    return noErr;
}

OSErr Listora::addScanningFiles(const std::vector<FSSpec>& files, std::int32_t count)
{
    addSearchedFiles(files, count);
    return noErr;
}

void Listora::sortScanningImage(const QImage& page, std::int32_t imageID, std::int32_t sortOffset)
{
    auto found = std::find_if(
        m_records.begin(), m_records.end(), [imageID](const PicData& r) { return r.scanImageID == imageID; });
    if (found == m_records.end()) {
        if (addScanningImage(page, imageID) != noErr)
            return;
        // Appending may reallocate the vector, so the iterator must be taken anew.
        found = m_records.end() - 1;
    }
    const auto from = found - m_records.begin();
    // The list holds at least the found record, so the upper bound is not below 0. The rotation
    // shifts only the records in between: moving 4 to 1 pushes 1, 2 and 3 one place down.
    const auto to = std::clamp<std::ptrdiff_t>(sortOffset, 0, std::ptrdiff_t(m_records.size()) - 1);
    if (from > to)
        std::rotate(m_records.begin() + to, m_records.begin() + from, m_records.begin() + from + 1);
    else if (from < to)
        std::rotate(m_records.begin() + from, m_records.begin() + from + 1, m_records.begin() + to + 1);
}

void Listora::deleteScanningImage(std::int32_t keep)
{
    // The strict comparison means resize can only shrink the list, never pad it with records whose
    // ID is 0.
    if (keep >= 0 && std::size_t(keep) < m_records.size())
        m_records.resize(std::size_t(keep));
}

bool Listora::isRetouchImage(std::int32_t index, const PicData* first, int kind)
{
    if (!first || index < 0)
        return false;
    const PicData& record = first[index];
    const bool trimmed = !record.trimRect.isFull();
    if (kind == 0)
        return trimmed;
    // Turns count modulo 4, so a full turn is no change.
    return trimmed || record.quarterTurns % 4 != 0 || record.mirrorH || record.mirrorV;
}

void Listora::addData(const PicData& record)
{
    m_records.push_back(record);
}

void Listora::insertData(const PicData& record, std::int32_t index)
{
    // An index equal to the size is allowed and appends.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(m_records.size()));
    m_records.insert(m_records.begin() + at, record);
}

void Listora::deleteData(const QString& path)
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [&path](const PicData& r) { return r.pathNSStr == path; });
    if (found != m_records.end())
        m_records.erase(found);
}

void Listora::deleteAll()
{
    m_records.clear();
}

} // namespace platform
