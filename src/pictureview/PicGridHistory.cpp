/*
 * Links a nested history container to the grid's records by position: the first file found in the
 * container describes the first record, and so on. The records must therefore be listed in the
 * container's order when mSetHistoryContainer or mGetHistoryInfoFromContainer runs. historyFiles
 * flattens the container and applyHistoryFile writes category and date into a record. In the other
 * direction, mGetHistoryList and mGetDateList describe the groups from the separator rows.
 */
#include "pictureview/HistoryKeys.h"
#include "pictureview/PicGridModel.h"
#include "platform/setora/HistoryManager.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace pictureview {

using platform::HistoryManager;
using platform::PicData;

namespace {

// One file of the flattened container; the date is still the container's text and is parsed when
// it is applied to a record.
struct HistoryFile {
    std::int32_t category;
    QString date;
    QString path;
};

// Every file of a history container in its order, with its category:
// scans 1, memory cards 2, mail 3, sent to an application 4. Entries of
// unknown types or of the wrong kind are passed over.
std::vector<HistoryFile> historyFiles(const QVariantList& container)
{
    std::vector<HistoryFile> files;
    auto add = [&files](std::int32_t category, const QVariant& children) {
        for (const auto& [date, path] : PicGridModel::mGetFilePathsFromContainer(children.toList()))
            files.push_back({category, date, path});
    };
    for (const QVariant& item : container) {
        const QVariantMap group = item.toMap();
        const QString type = group.value(history::kTypeKey).toString();
        // Read history has one level more than the others: its children are sources, scan or
        // memory card, and the dates lie below those. Mail and application groups hold their dates
        // directly.
        if (type == HistoryManager::readHistoryKey) {
            for (const QVariant& sourceItem : group.value(history::kChildrenKey).toList()) {
                const QVariantMap source = sourceItem.toMap();
                const QString name = source.value(history::kSourceKey).toString();
                if (name == HistoryManager::scanHistoryKey)
                    add(1, source.value(history::kChildrenKey));
                else if (name == HistoryManager::memcardHistoryKey)
                    add(2, source.value(history::kChildrenKey));
            }
        } else if (type == HistoryManager::mailHistoryKey) {
            add(3, group.value(history::kChildrenKey));
        } else if (type == HistoryManager::sendAppHistoryKey) {
            add(4, group.value(history::kChildrenKey));
        }
    }
    return files;
}

void applyHistoryFile(PicData& record, const HistoryFile& file)
{
    record.historyCategory = file.category;
    const QDate date = QDate::fromString(file.date, history::kDateFormat);
    // A date that cannot be parsed is stored as 0, so a record does not keep the date of an
    // earlier container.
    record.dateSecs = date.isValid() ? platform::DateToSeconds(platform::DateTimeRecFromQDate(date)) : 0;
}

} // namespace

// Flattens date groups into pairs of date and path, repeating the date for each path: two dates
// with 2 and 1 paths give 3 pairs. A group without a date is skipped with its paths, which then
// take no place in the order.
std::vector<std::pair<QString, QString>> PicGridModel::mGetFilePathsFromContainer(const QVariantList& dates)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (const QVariant& item : dates) {
        const QVariantMap group = item.toMap();
        if (!group.contains(history::kDateKey))
            continue;
        const QString date = group.value(history::kDateKey).toString();
        for (const QVariant& path : group.value(history::kChildrenKey).toList())
            pairs.emplace_back(date, path.toString());
    }
    return pairs;
}

// A null container forgets the stored one but leaves the categories and dates already in the
// records.
void PicGridModel::mSetHistoryContainer(const QVariantList* container, std::int32_t sortKind)
{
    m_currentHistorySortKind = sortKind;
    m_hasHistoryContainer = container != nullptr;
    m_historyContainer = container ? *container : QVariantList();
    if (!container || !m_listora || !m_listora->getPicDataH())
        return;
    // One walk of the container for all records, not one per record.
    const std::vector<HistoryFile> files = historyFiles(*container);
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    // The shorter side decides: 5 files and 3 records fill 3 records, while 3 files and 5 records
    // leave the last two untouched.
    const auto count = std::min<std::size_t>(files.size(), std::size_t(m_listora->numOfItems()));
    for (std::size_t i = 0; i < count; ++i)
        applyHistoryFile(records[i], files[i]);
}

// The same for a single record. It flattens the whole container on each call, so for many records
// mSetHistoryContainer is the cheaper way. The caller must make sure that `records` reaches as far
// as `index`, which is compared with the files alone.
void PicGridModel::mGetHistoryInfoFromContainer(std::int32_t index, PicData* records, const QVariantList& container)
{
    if (!records || index < 0)
        return;
    const std::vector<HistoryFile> files = historyFiles(container);
    if (std::size_t(index) < files.size())
        applyHistoryFile(records[index], files[std::size_t(index)]);
}

// Changes between two sort kinds by turning each category's run around; no dates are compared. The
// records must already be grouped by category and sorted the other way. Records a, b, c of
// category 1 and d, e of category 2 become c, b, a, e, d.
void PicGridModel::mSortHistoryContainer(std::vector<PicData*>& records, std::int32_t sortKind)
{
    // Asking again for the current kind must do nothing, since a second reversal would undo the
    // first.
    if (records.size() < 2 || sortKind == m_currentHistorySortKind)
        return;
    m_currentHistorySortKind = sortKind;
    auto run = records.begin();
    while (run != records.end()) {
        const std::int32_t category = (*run)->historyCategory;
        const auto end = std::find_if(
            run, records.end(), [category](const PicData* record) { return record->historyCategory != category; });
        std::reverse(run, end);
        run = end;
    }
}

// Gives one date per separator in row order, so entry n belongs to the group that mGetHistoryList
// numbers n.
std::vector<platform::DateTimeRec> PicGridModel::mGetDateList() const
{
    std::vector<platform::DateTimeRec> dates;
    for (const ViewKeepEntry& row : m_rows) {
        if (row.separator)
            dates.push_back(row.groupDate);
    }
    return dates;
}

QVariantList PicGridModel::mGetHistoryList(std::int32_t* count) const
{
    QVariantList groups;
    std::int32_t separatorNumber = 0;
    for (const ViewKeepEntry& row : m_rows) {
        if (!row.separator)
            continue;
        const std::int32_t kind = row.separatorKind;
        // A separator of another kind yields no group but still uses up a number. Kinds 1, 9 and 3
        // give groups numbered 0 and 2 and a count of 3, so the count can exceed the length of the
        // list.
        if (kind >= 1 && kind <= 4) {
            QVariantMap group;
            group.insert(QStringLiteral("separateNum"), separatorNumber);
            group.insert(history::kTypeKey,
                kind <= 2       ? HistoryManager::readHistoryKey
                    : kind == 3 ? HistoryManager::mailHistoryKey
                                : HistoryManager::sendAppHistoryKey);
            // Scans and memory cards share the read history type, and the source key tells them
            // apart.
            if (kind <= 2)
                group.insert(history::kSourceKey,
                    kind == 1 ? HistoryManager::scanHistoryKey : HistoryManager::memcardHistoryKey);
            group.insert(QStringLiteral("date"), platform::QDateFromDateTimeRec(row.groupDate));
            groups.push_back(group);
        }
        ++separatorNumber;
    }
    if (count)
        *count = separatorNumber;
    return groups;
}

} // namespace pictureview
