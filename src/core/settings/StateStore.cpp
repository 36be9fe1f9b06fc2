// The persistent fields of the state record, as the preference manager keeps
// them: folders by path, the per-printer table record by record, the links,
// the start flags and the printer in use. Objects, handles and process fields
// are never stored.
#include "core/settings/StateStore.h"

#include "core/settings/Logging.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/RecordCodec.h"
#include "platform/fundora/FileUtil.h"
#include "platform/setora/PreferenceManager.h"

#include <QVariantList>

namespace core {
namespace {

using platform::DirInfo;
using platform::FileRef;
using platform::noErr;
using platform::Str255;

// The keys are shared by reading and writing. Renaming one makes values stored under the old name
// go unread, and the field then keeps what it held before.
const QString kScanTempDir = QStringLiteral("scanTempDir");
const QString kAutoSaveDir = QStringLiteral("autoSaveDir");
const QString kPictureDir = QStringLiteral("pictureDir");
const QString kPrinterPrefs = QStringLiteral("printerPrefs");
const QString kLinkSetting = QStringLiteral("linkSetting");
const QString kOpenMainWindowAtStart = QStringLiteral("openMainWindowAtStart");
const QString kImmediateScan = QStringLiteral("immediateScan");
const QString kThumbnailSizeLevel = QStringLiteral("thumbnailSizeLevel");
const QString kLastPDFEditViewMode = QStringLiteral("lastPDFEditViewMode");
const QString kFirstTime = QStringLiteral("firstTime");
const QString kCurrentPrinterName = QStringLiteral("currentPrinterName");
const QString kCurrentDBFileName = QStringLiteral("currentDBFileName");

// Falls back to the bare reference when the record is not valid. A folder that was missing at
// reading time, for instance on an unmounted disk, is thus written back under its path and not
// lost. With neither present the result is a null string, which restoreFolder skips.
QString folderPath(const DirInfo& info)
{
    if (info.ok && !info.pathNSStr.isEmpty())
        return info.pathNSStr;
    return info.fs.isNone() ? QString() : info.fs.qpath();
}

// A stored folder: filled when it still exists, else only its reference (so
// that its name still says "set") and not valid.
void restoreFolder(const QVariantMap& state, const QString& key, DirInfo& info)
{
    // A missing key gives an empty string. That, or a path that is not absolute, leaves the
    // caller's folder as it was.
    const QString path = state.value(key).toString();
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return;
    DirInfo restored;
    if (mfp_File_MakeDirInfo(FileRef::fromPath(path), false, restored) != noErr) {
        // Starts again from an empty record, so that nothing the failed call may have filled in
        // survives beside the reference.
        restored = DirInfo {};
        restored.fs = FileRef::fromPath(path);
    }
    info = restored;
}

// Takes a stored number only when it converts and lies within low to high, both included;
// otherwise the value stays. A thumbnailSizeLevel of 7 is ignored because its range ends at 4. The
// bounds must fit T, since they are what keeps the cast from cutting the number.
template <typename T>
void restoreNumber(const QVariantMap& state, const QString& key, T& value, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = state.value(key).toLongLong(&ok);
    if (state.contains(key) && ok && number >= low && number <= high)
        value = static_cast<T>(number);
}

void restorePrinterTable(const QVariantMap& state, MFPGlobal& global)
{
    // Without the key the present table stays. With it the table is replaced as a whole, even by
    // an empty one.
    if (!state.contains(kPrinterPrefs))
        return;
    std::vector<core::PrinterPrefRecord> table;
    // A record that fails to decode is dropped alone and the later ones move up: of three stored
    // records with a bad second, the table gets the first and third at positions 0 and 1.
    for (const QVariant& item : state.value(kPrinterPrefs).toList()) {
        QString error;
        if (auto record = core::DecodePrinterPrefRecord(item.toMap(), &error))
            table.push_back(std::move(*record));
        else
            qCWarning(core::lcSettings).noquote()
                << "stored settings of a printer are out of range (" << error << "); its defaults will be used";
    }
    global.printerPrefs = std::move(table);
    // The count is kept beside the vector, so both have to change together.
    global.numPrinterPrefs = static_cast<std::int32_t>(global.printerPrefs.size());
}

// All or nothing: a list of another length, or one entry that is no number from 0 to 99, leaves
// every link as it was.
void restoreLinks(const QVariantMap& state, MFPGlobal& global)
{
    const QVariantList links = state.value(kLinkSetting).toList();
    if (links.size() != core::kNumLinkSettings)
        return;
    // Collected apart from the state record, so an early return half-way cannot leave a mix of old
    // and new links.
    std::array<std::int32_t, core::kNumLinkSettings> values {};
    for (int i = 0; i < core::kNumLinkSettings; ++i) {
        bool ok = false;
        const qint64 number = links[i].toLongLong(&ok);
        if (!ok || number < 0 || number > 99)
            return;
        values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(number);
    }
    global.linkSetting = values;
}

} // namespace

bool readPref(platform::PreferenceManager& prefs, MFPGlobal& global)
{
    const QVariantMap state = prefs.stateSection();
    restoreFolder(state, kScanTempDir, global.scanTempDir);
    restoreFolder(state, kAutoSaveDir, global.autoSaveDir);
    restoreFolder(state, kPictureDir, global.pictureDir);
    restorePrinterTable(state, global);
    restoreLinks(state, global);
    restoreNumber(state, kOpenMainWindowAtStart, global.openMainWindowAtStart, 0, 1);
    restoreNumber(state, kImmediateScan, global.immediateScan, 0, 1);
    restoreNumber(state, kThumbnailSizeLevel, global.thumbnailSizeLevel, 0, 4);
    restoreNumber(state, kLastPDFEditViewMode, global.lastPDFEditViewMode, 0, 1);
    restoreNumber(state, kFirstTime, global.firstTime, 0, 1);
    // Tested for presence because a missing key would otherwise blank the name. An empty string
    // that was really stored does clear it.
    if (state.contains(kCurrentPrinterName))
        global.currentPrinterName = Str255(state.value(kCurrentPrinterName).toString());
    if (state.contains(kCurrentDBFileName))
        global.currentDBFileName = Str255(state.value(kCurrentDBFileName).toString());
    // True also when keys were missing or values were refused; those fields simply keep what they
    // held before the call.
    return true;
}

bool readPrinterPrefs(platform::PreferenceManager& prefs, MFPGlobal& global)
{
    const QVariantMap state = prefs.stateSection();
    restorePrinterTable(state, global);
    restoreLinks(state, global);
    return true;
}

bool writePref(platform::PreferenceManager& prefs, const MFPGlobal& global)
{
    // Starts from the stored section and not from an empty map, so keys that this code does not
    // know survive the rewrite.
    QVariantMap state = prefs.stateSection();
    state.insert(kScanTempDir, folderPath(global.scanTempDir));
    state.insert(kAutoSaveDir, folderPath(global.autoSaveDir));
    state.insert(kPictureDir, folderPath(global.pictureDir));
    QVariantList table;
    for (const core::PrinterPrefRecord& record : global.usedPrinterPrefs())
        table.append(core::EncodePrinterPrefRecord(record));
    state.insert(kPrinterPrefs, table);
    QVariantList links;
    for (const std::int32_t link : global.linkSetting)
        links.append(static_cast<qint64>(link));
    state.insert(kLinkSetting, links);
    state.insert(kOpenMainWindowAtStart, static_cast<qint64>(global.openMainWindowAtStart));
    state.insert(kImmediateScan, static_cast<qint64>(global.immediateScan));
    state.insert(kThumbnailSizeLevel, static_cast<qint64>(global.thumbnailSizeLevel));
    state.insert(kLastPDFEditViewMode, static_cast<qint64>(global.lastPDFEditViewMode));
    state.insert(kFirstTime, static_cast<qint64>(global.firstTime));
    state.insert(kCurrentPrinterName, global.currentPrinterName.toQString());
    state.insert(kCurrentDBFileName, global.currentDBFileName.toQString());
    // The section is handed over in one piece after it is complete, and only this step decides the
    // result.
    return prefs.setStateSection(state) == noErr;
}

} // namespace core
