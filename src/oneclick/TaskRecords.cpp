/*
 * Reads, checks and writes the stored data of the one-click tasks: task records, recent file-name
 * prefixes and the mail application list. The record store copies the current printer's table out
 * of the settings and puts it back whole, without checking its values; SanitizeTaskRecord is a
 * separate step for the caller to run before it uses a record's indexes. The name and mailer
 * functions turn stored variants into typed lists and back, and meet wrong shapes by falling back
 * to defaults or skipping entries. SanitizeTaskRecord and TaskFileNames::fromStored share one rule
 * for names, IsUsableTaskFileName.
 */
#include "oneclick/TaskRecords.h"

#include "core/settings/PathChecks.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/StateStore.h"
#include "oneclick/OneClickCodes.h"
#include "platform/classic/FourCharCode.h"
#include "platform/setora/PreferenceManager.h"

#include <QFileInfo>
#include <QVariantMap>

namespace oneclick {

PrinterTaskRecords::PrinterTaskRecords(
    core::PrinterSettings& settings, core::MFPGlobal& global, platform::PreferenceManager* prefs)
    : m_settings(settings)
    , m_global(global)
    , m_prefs(prefs)
{
}

bool PrinterTaskRecords::fetch(TaskTable& tasks, platform::FSSpec& launchAppSpec)
{
    core::ScanActionInfo* stored = nullptr;
    // Filled locally first, so that a failed lookup leaves the caller's launchAppSpec as it was.
    platform::FSSpec app;
    if (!m_settings.mGetOneClickPref(stored, app, m_global.currentPrinterName) || !stored)
        return false;
    // The pointer must lead to at least tasks.size() consecutive records. The caller gets copies,
    // so its edits reach the settings only through store().
    std::copy(stored, stored + tasks.size(), tasks.begin());
    launchAppSpec = app;
    return true;
}

bool PrinterTaskRecords::store(const TaskTable& tasks, const platform::FSSpec& launchAppSpec)
{
    if (!m_settings.mSetCurrentOneClickPref(tasks, launchAppSpec, m_global.currentPrinterName))
        return false;
    // Reached only once the settings table has taken the records. Without a preference manager
    // this step is skipped and the call still returns true.
    if (m_prefs)
        core::writePref(*m_prefs, m_global);
    return true;
}

std::optional<int> SaveKindForFileType(platform::OSType type)
{
    using platform::FourCharCode;
    // The position in this array is the returned kind, so the order must match SaveFileKind:
    // 'PICT' is found at 2, which is kFilePICT. The blank in 'PDF ' is part of the code.
    static constexpr std::array<platform::OSType, 6> kTypes {FourCharCode("JPEG"), FourCharCode("TIFF"),
        FourCharCode("PICT"), FourCharCode("PDF "), FourCharCode("PDFM"), FourCharCode("PDFA")};
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i] == type)
            return int(i);
    }
    return std::nullopt;
}

bool IsUsableTaskFileName(const QString& name)
{
    return !name.isEmpty() && core::mfp_Util_GetNumBytesOfNSString(name) <= 20 && !name.contains(QLatin1Char('/')) &&
        !name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1Char('.')) && !core::ContainsControlCharacter(name);
}

namespace {

// A value outside low..high becomes the fallback, not the nearest bound: a copyZoom of 11 turns
// into 4, not 10.
template <typename T> void clampTo(T& value, int low, int high, int fallback)
{
    if (value < low || value > high)
        value = T(fallback);
}

// Entries of the after-saving list a kind chooses from (-1 is always "none").
int applicationChoices(int kind, int mailerCount)
{
    // The result is a count, so the highest valid index is one less. With three mailers the Mail
    // task may hold -1 to 2; with none, only -1 is left.
    switch (kind) {
    case kKindSave:
    case kKindFilm: return 2; // 0 save-complete dialog, 1 open the folder
    case kKindMail: return mailerCount;
    case kKindOCR: return core::kNumApplications;
    case kKindCustom:
    case kKindPhoto1:
    case kKindPhoto2: return 2; // 0 not searched yet, 1 filled from the first creator
    default: return 1;
    }
}

} // namespace

void SanitizeTaskRecord(core::ScanActionInfo& task, int kind, int mailerCount)
{
    clampTo(task.curSpportFileID, 0, core::kNumSupportFiles - 1, 0);
    clampTo(task.curSpportFileID_ADF, 0, core::kNumSupportFiles - 1, 0);
    clampTo(task.sendMailFileSize, 0, 2, 1);
    const bool saveOrFilm = kind == kKindSave || kind == kKindFilm;
    // Save and Film have no "none" choice, so their range starts at 0 and a bad index becomes 0.
    // For the other kinds it starts at -1, and a bad index becomes "none".
    clampTo(task.curApplicationID, saveOrFilm ? 0 : -1, applicationChoices(kind, mailerCount) - 1, saveOrFilm ? 0 : -1);
    clampTo(task.scanInfo.sheetType, 0, core::kNumSheetTypes - 1, 0);
    for (core::ScanTypeInfo& type : task.scanInfo.typeInfo) {
        clampTo(type.sheetSize, 0, core::kLastSheetSize, 0);
        clampTo(type.sheetSize_Merge, 0, core::kLastSheetSize, 0);
        clampTo(type.copyZoom, 0, 10, 4);
        clampTo(type.color, 0, 2, 0);
    }
    if (!IsUsableTaskFileName(task.fileName.toQString()))
        task.fileName = platform::Str255("IMG");
}

TaskFileNames::TaskFileNames()
    : m_lists(core::kNumOneClickKinds, QStringList {QStringLiteral("IMG")})
{
}

std::vector<QStringList> TaskFileNames::fromStored(const QVariant& stored)
{
    const std::vector<QStringList> fallback(core::kNumOneClickKinds, QStringList {QStringLiteral("IMG")});
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return fallback;
    // Starts from the defaults, so kinds beyond the end of a short stored list keep "IMG";
    // elements past the last kind are ignored.
    std::vector<QStringList> lists = fallback;
    const QVariantList elements = stored.toList();
    for (int i = 0; i < elements.size() && i < core::kNumOneClickKinds; ++i) {
        const QVariant& element = elements[i];
        // One element that is not a list discards the whole object, including lists already read,
        // whereas a bad name inside a list is merely dropped.
        if (element.typeId() != QMetaType::QVariantList && element.typeId() != QMetaType::QStringList)
            return fallback;
        QStringList names;
        for (const QVariant& name : element.toList()) {
            // A value that is not a string becomes an empty text, which the usability check then
            // rejects.
            const QString text = name.typeId() == QMetaType::QString ? name.toString() : QString();
            if (IsUsableTaskFileName(text) && !names.contains(text) && names.size() < kLength)
                names.append(text);
        }
        // A list left with no usable name keeps its default "IMG" instead of becoming empty.
        if (!names.isEmpty())
            lists[std::size_t(i)] = names;
    }
    return lists;
}

QVariant TaskFileNames::toStored(const std::vector<QStringList>& lists)
{
    QVariantList stored;
    for (const QStringList& names : lists) {
        QVariantList list;
        for (const QString& name : names)
            list.append(name);
        // The explicit QVariant keeps the inner list as one element. Appending a QVariantList
        // directly would join its names to the outer list, and fromStored would then reject the
        // flat result.
        stored.append(QVariant(list));
    }
    return stored;
}

void TaskFileNames::load(const platform::PreferenceManager* prefs)
{
    // Without preferences an invalid variant is passed on, which fromStored answers with the
    // default lists.
    m_lists = fromStored(prefs ? prefs->prefObjectForKey(key()) : QVariant());
}

void TaskFileNames::store(platform::PreferenceManager* prefs) const
{
    if (prefs)
        prefs->setPrefObject(toStored(m_lists), key());
}

const QStringList& TaskFileNames::namesFor(int kind) const
{
    // A kind outside the range reads the first or last list, while setNamesFor ignores such a
    // kind.
    return m_lists.at(std::size_t(std::clamp(kind, 0, core::kNumOneClickKinds - 1)));
}

void TaskFileNames::setNamesFor(int kind, const QStringList& names)
{
    if (kind >= 0 && kind < core::kNumOneClickKinds)
        m_lists[std::size_t(kind)] = names.mid(0, kLength);
}

QStringList TaskFileNames::withTypedFirst(const QStringList& names, const QString& typed)
{
    // With ten names, a new one makes eleven and the oldest is dropped; a name already in the list
    // only moves, and all ten stay.
    QStringList result = names;
    result.removeAll(typed);
    result.prepend(typed);
    while (result.size() > kLength)
        result.removeLast();
    return result;
}

QString MailerListKey()
{
    return QStringLiteral("LaunchMailerList");
}

MailerList MailerListFromStored(const QVariant& stored)
{
    MailerList list;
    if (stored.typeId() != QMetaType::QVariantList)
        return list;
    for (const QVariant& element : stored.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = element.toMap();
        const QVariant path = entry.value(QStringLiteral("path"));
        if (path.typeId() != QMetaType::QString || path.toString().isEmpty())
            continue;
        // A missing "deletable" value reads as false, so such an entry is kept and counts as not
        // deletable.
        list.push_back({path.toString(), entry.value(QStringLiteral("deletable")).toBool()});
    }
    return list;
}

QVariant MailerListToStored(const MailerList& list)
{
    QVariantList stored;
    for (const MailerEntry& entry : list) {
        QVariantMap map;
        map.insert(QStringLiteral("path"), entry.path);
        map.insert(QStringLiteral("deletable"), entry.deletable);
        stored.append(map);
    }
    return stored;
}

MailerList MergeFoundMailers(const MailerList& stored, const QStringList& foundPaths)
{
    // Each found path is compared with entry k only, and k advances after a replacement and an
    // insertion alike, so it never passes the end of the list. Stored a/X, b/Y with found c/X, d/Z
    // gives c/X, d/Z, b/Y: the first is replaced, the second inserted before b/Y.
    MailerList merged = stored;
    std::size_t k = 0;
    for (const QString& path : foundPaths) {
        const MailerEntry found {path, false};
        if (k < merged.size() && QFileInfo(merged[k].path).fileName() == QFileInfo(path).fileName())
            merged[k] = found;
        else
            merged.insert(merged.begin() + std::ptrdiff_t(k), found);
        ++k;
    }
    return merged;
}

} // namespace oneclick
