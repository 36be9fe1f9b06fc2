/*
 * Creates the settings records of the available printers in the global table and reads or replaces
 * parts of them. mInitializePreferences walks the printer database and has mInitializeScanInfo
 * fill a record for each printer that has none; the scan defaults in it come from mSetScanInfo and
 * fillTypeInfo. The getters and setters turn a printer name into an identity, search the table
 * with it and answer false when no valid record fits. The database answers for the printer
 * selected in it, so a record's printer is selected before its defaults are read, and the current
 * one is selected again afterwards.
 */
#include "core/settings/PrinterSettings.h"

#include "core/settings/Logging.h"
#include "platform/fundora/Region.h"
#include "platform/fundora/Strings.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include <algorithm>

namespace core {
namespace {

using namespace platform;

const Str255 kNoNetworkAddress("000000000000");

bool validScanType(int scanType)
{
    return scanType >= 0 && scanType < kNumBrowserScanTypes;
}

// Looks only at the first `limit` entries, and never past the array's end. Answers -1 when the
// value is not there.
template <typename T, std::size_t N> int firstIndexOf(const std::array<T, N>& values, T wanted, std::size_t limit)
{
    for (std::size_t i = 0; i < std::min(limit, N); ++i) {
        if (values[i] == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// An empty address in `printer` means it is unknown and is not compared, so name and database file
// decide alone. A known address must match as well, which keeps two devices of the same name
// apart.
bool PrinterPrefMatches(const PrinterPrefRecord& record, const PrinterIdentity& printer)
{
    return mfp_Str_PStrEqual(record.printerName, printer.printerName, 1) &&
        mfp_Str_PStrEqual(record.dbFileName, printer.dbFileName, 1) &&
        (printer.macAddress.empty() || mfp_Str_PStrEqual(record.macAddress, printer.macAddress, 1));
}

PrinterSettings::PrinterSettings(MFPGlobal& global)
    : m_global(global)
    , m_supportRegion(isSupportRegion)
    , m_regionCode(SystemRegionCode)
{
}

// The current printer takes its database file from the global state; for another name the first
// available printer so called supplies it. A name that is not found keeps an empty database file,
// and a failed address query leaves the address empty, so PrinterPrefMatches then ignores it.
PrinterIdentity PrinterSettings::identityOf(const Str255& printerName) const
{
    PrinterIdentity identity {printerName, {}, {}};
    ModelDescription* database = m_global.modelDesc;
    if (printerName == m_global.currentPrinterName) {
        identity.dbFileName = m_global.currentDBFileName;
    } else if (database) {
        const int count = database->getNumberOfAvailablePrinters();
        for (int i = 0; i < count; ++i) {
            Str255 name, dbFileName, address;
            bool network = false;
            if (database->getAvailablePrinterName(i, name, nullptr, dbFileName, network, address) == noErr &&
                name == printerName) {
                identity.dbFileName = dbFileName;
                break;
            }
        }
    }
    if (database && database->getMACAddressByPrinterName(printerName, identity.macAddress) != noErr)
        identity.macAddress.clear();
    return identity;
}

// Returns the first match among the records in use. The pointer leads into the table's vector, so
// it must not be kept across mInitializePreferences, which may resize the table. Passing
// requireValid as false also finds records whose defaults could not be filled.
const PrinterPrefRecord* PrinterSettings::findRecord(const PrinterIdentity& printer, bool requireValid) const
{
    for (const PrinterPrefRecord& record : m_global.usedPrinterPrefs()) {
        if ((!requireValid || record.valid) && PrinterPrefMatches(record, printer))
            return &record;
    }
    return nullptr;
}

PrinterPrefRecord* PrinterSettings::findRecord(const PrinterIdentity& printer, bool requireValid)
{
    // Casting const away is sound here because the table reached through m_global is not const
    // itself.
    return const_cast<PrinterPrefRecord*>(std::as_const(*this).findRecord(printer, requireValid));
}

// The output is written only on success; a scan type out of range, a missing record or a disabled
// preference leaves it as it was.
bool PrinterSettings::mGetCurrentScanPref(int scanType, ScanPref& scanPref) const
{
    if (!validScanType(scanType))
        return false;
    const PrinterPrefRecord* record = findRecord(identityOf(m_global.currentPrinterName), true);
    if (!record || !record->scanPrefs[static_cast<std::size_t>(scanType)].enable)
        return false;
    scanPref = record->scanPrefs[static_cast<std::size_t>(scanType)];
    return true;
}

bool PrinterSettings::mSetCurrentScanPref(int scanType, const ScanPref& scanPref)
{
    if (!validScanType(scanType))
        return false;
    PrinterPrefRecord* record = findRecord(identityOf(m_global.currentPrinterName), true);
    if (!record || !record->scanPrefs[static_cast<std::size_t>(scanType)].enable)
        return false;
    // The whole preference is replaced, its enable flag included, so storing one with enable 0
    // makes later calls for this scan type answer false.
    record->scanPrefs[static_cast<std::size_t>(scanType)] = scanPref;
    return true;
}

bool PrinterSettings::mGetCurrentPushScanPref(PushScanPref& pref, const Str255& printerName) const
{
    const PrinterPrefRecord* record = findRecord(identityOf(printerName), true);
    if (!record)
        return false;
    pref = record->pushScanPref;
    return true;
}

bool PrinterSettings::mSetCurrentPushScanPref(const PushScanPref& pref, const Str255& printerName)
{
    PrinterPrefRecord* record = findRecord(identityOf(printerName), true);
    if (!record)
        return false;
    record->pushScanPref = pref;
    return true;
}

// Searches by data-source name instead of printer name, so it goes through the table itself rather
// than through findRecord. If the database gives no address for that name, the first valid record
// with the name is taken.
bool PrinterSettings::mGetPushScanPrefByDSName(PushScanPref& pref, const Str255& dsName) const
{
    Str255 address;
    if (!m_global.modelDesc || m_global.modelDesc->getMACAddressByDSName(dsName, address) != noErr)
        address.clear();
    for (const PrinterPrefRecord& record : m_global.usedPrinterPrefs()) {
        if (record.valid && mfp_Str_PStrEqual(record.dsName, dsName, 1) &&
            (address.empty() || mfp_Str_PStrEqual(record.macAddress, address, 1))) {
            pref = record.pushScanPref;
            return true;
        }
    }
    return false;
}

bool PrinterSettings::mGetOneClickPref(ScanActionInfo*& oneClickInfo, FSSpec& launchAppSpec, const Str255& printerName)
{
    PrinterPrefRecord* record = findRecord(identityOf(printerName), true);
    if (!record)
        return false;
    // The caller gets a pointer to the record's own array, so changes made through it change the
    // stored settings at once, and it is good only until the table is resized. The launch
    // application is copied.
    oneClickInfo = record->oneClickInfo.data();
    launchAppSpec = record->oneClickLaunchAppSpec;
    return true;
}

bool PrinterSettings::mSetCurrentOneClickPref(const std::array<ScanActionInfo, kNumOneClickKinds>& oneClickInfo,
    const FSSpec& launchAppSpec, const Str255& printerName)
{
    PrinterPrefRecord* record = findRecord(identityOf(printerName), true);
    if (!record)
        return false;
    record->oneClickInfo = oneClickInfo;
    record->oneClickLaunchAppSpec = launchAppSpec;
    return true;
}

bool PrinterSettings::mCheckMACAddress()
{
    ModelDescription* database = m_global.modelDesc;
    if (!database)
        return false;
    // Addresses are refreshed first, because the records created next store them and the search at
    // the end compares them.
    database->updateDBDescMACAddress();
    mInitializePreferences();
    if (!database->isNetworkDriveAvailable())
        return true;
    // From here on the current printer needs a selected address and a record carrying it. A failed
    // query, an empty address or kNoNetworkAddress counts as no selection.
    Str255 selected;
    if (database->getMACAddressByScanSelectPlist(selected) != noErr || selected.empty() ||
        selected == kNoNetworkAddress)
        return false;
    PrinterIdentity current {m_global.currentPrinterName, m_global.currentDBFileName, selected};
    // A record that could not be filled is enough here, since the question is only whether the
    // printer is known.
    return findRecord(current, false) != nullptr;
}

// Adds what is missing and leaves existing records alone, so it can be called repeatedly. It
// answers false only without a database; a printer whose defaults cannot be read is logged and
// does not stop the others.
bool PrinterSettings::mInitializePreferences()
{
    m_usePrefPrinterName = false;
    ModelDescription* database = m_global.modelDesc;
    if (!database)
        return false;
    PreferenceManager* prefs = m_prefs ? m_prefs : PreferenceManager::sharedManager();
    const Str255 lastPrinter = prefs->lastSelectedPrinter();
    const Str255 lastDatabase = prefs->lastSelectedDatabase();
    bool added = false;

    const int count = database->getNumberOfAvailablePrinters();
    for (int i = 0; i < count; ++i) {
        PrinterIdentity printer;
        bool network = false;
        if (database->getAvailablePrinterName(
                i, printer.printerName, nullptr, printer.dbFileName, network, printer.macAddress) != noErr)
            continue;
        // This stands before the search for an existing record, because a printer that already has
        // one must also be recognised as the last selected.
        if (!lastPrinter.empty() && lastPrinter == printer.printerName && lastDatabase == printer.dbFileName)
            m_usePrefPrinterName = true;
        // Invalid records count too, otherwise a printer that failed to fill would be added again
        // on each call. A known printer that reports a different address gets a record of its own.
        if (findRecord(printer, false))
            continue;
        PrinterPrefRecord record;
        record.printerName = printer.printerName;
        record.dbFileName = printer.dbFileName;
        record.macAddress = printer.macAddress;
        if (!mInitializeScanInfo(record))
            qCWarning(lcSettings).noquote() << "the printer database cannot describe" << record.printerName.toQString()
                                            << "; its settings stay empty";
        // Entries past the used count are cut off first, so the new record directly follows the
        // used ones. With 5 entries and a count of 3, the last two go, the new record gets index 3
        // and the count becomes 4.
        m_global.printerPrefs.resize(m_global.usedPrinterPrefs().size());
        m_global.printerPrefs.push_back(std::move(record));
        m_global.numPrinterPrefs = static_cast<std::int32_t>(m_global.printerPrefs.size());
        added = true;
    }
    // Filling a record selects its printer in the database; the current printer comes back.
    if (added && !m_global.currentPrinterName.empty())
        database->setDatabaseByPrinterName(m_global.currentPrinterName, m_global.currentDBFileName);
    return true;
}

// Sets the start values that device-button and one-click tasks share. Callers set their own fields
// afterwards, so a value meant to differ must be written after this call.
void PrinterSettings::fillAction(ScanActionInfo& info, const FSSpec& defaultFolder) const
{
    info.enable = 1;
    info.autoSave = 1;
    info.makeTodayDir = 1;
    info.folderSpec = defaultFolder;
    info.addSrcFileSpec = defaultFolder;
    info.launchAppSpec = FSSpec {};
    mfp_Str_GetLocalizedStrAsPStr(QStringLiteral("IMG"), info.fileName);
}

bool PrinterSettings::mInitializeScanInfo(PrinterPrefRecord& record)
{
    ModelDescription* database = m_global.modelDesc;
    const bool regionAnswer = m_supportRegion ? m_supportRegion() : false;
    const std::int16_t regionCode = static_cast<std::int16_t>(m_regionCode ? m_regionCode() : 0);
    record.signature = kPrinterPrefSignature;
    // This selects the printer whose answers fill the rest of the record, so it has to come before
    // the other queries. On failure the function returns before marking the record valid.
    if (!database || database->setDatabaseByPrinterName(record.printerName, record.dbFileName) != noErr ||
        database->getModelName(record.modelName) != noErr)
        return false;

    FSSpec defaultFolder;
    SaveFolders folders(m_global);
    // If the automatic save folder cannot be had, the default folder stays an empty file
    // reference. If only resolving its links fails, the unresolved path is used.
    if (folders.mCheckAutoSaveDir(false) == noErr) {
        std::error_code ec;
        const auto resolved = std::filesystem::canonical(m_global.autoSaveDir.dirID, ec);
        defaultFolder = FileRef::fromPath(ec ? m_global.autoSaveDir.dirID : resolved);
    }
    if (database->getTwainDSName(0, record.dsName) != noErr)
        record.dsName.clear();

    for (int t = 0; t < kNumBrowserScanTypes; ++t)
        mSetScanInfo(record.scanPrefs[static_cast<std::size_t>(t)], kContextBrowser, t, -1);

    PushScanPref& push = record.pushScanPref;
    for (int p = 0; p < kNumPushTypes; ++p) {
        const auto pi = static_cast<std::size_t>(p);
        push.pushScanEnable[pi] = database->queryAvailablePushScan(p) ? 1 : 0;
        if (!push.pushScanEnable[pi])
            continue;
        std::array<int, ModelDescription::kMaxOnOff> crops {};
        int defaultCrop = 0;
        push.numHighSpeedCrops = database->getHighSpeedScan(crops, defaultCrop);
        if (push.numHighSpeedCrops > 0)
            push.highSpeedCrop = static_cast<std::uint8_t>(defaultCrop);
        const OSType sig = p == 0 ? kContextPushScan : kContextPushScanMulti;

        // Operations are numbered in three groups of four, o = 4 * g + k, giving 0 to 11. Group 0
        // uses scan type 0, the other two scan type 1; g = 2 with k = 1 is operation 9. The
        // position k within the group decides which extra settings a task gets.
        for (int g = 0; g < 3; ++g) {
            const int scanType = g == 0 ? 0 : 1;
            for (int k = 0; k < 4; ++k) {
                const int o = 4 * g + k;
                if (!database->queryAvailablePushScanOperation(p, o))
                    continue;
                ScanActionInfo& info = push.pushScanInfo[pi][static_cast<std::size_t>(o)];
                fillAction(info, defaultFolder);
                if (k != 3) {
                    info.pdfSearchable = regionAnswer ? 1 : 0;
                    info.pdfRegCode = regionCode;
                    info.pdfQuality = 0;
                    info.pdfCorrection = 0;
                }
                info.jpegQuality = 1;
                if (k == 2) {
                    info.changeSendFileSize = 1;
                    info.sendMailFileSize = 1;
                }
                if (k >= 2)
                    database->getPushScanLaunchApps(info.applicationList, p, o);
                database->getPushScanSupportedFiles(info.supportFileTypes, p, o);
                mSetScanInfo(info.scanInfo, sig, scanType, o);
                // Picks the file type selected at first. Position 0 takes JPEG for both the plain
                // and the ADF choice. Position 1 takes single PDF for the plain and multi-page PDF
                // for the ADF choice in group 0, and multi-page PDF in the other groups. With
                // {PDF, multi-page PDF} in group 0 the indexes become 0 and 1. A type that is not
                // supported leaves its index unchanged.
                if (k == 0) {
                    const int jpeg = firstIndexOf(info.supportFileTypes, kTypeJPEG, kNumSupportFiles);
                    if (jpeg >= 0)
                        info.curSpportFileID = info.curSpportFileID_ADF = static_cast<std::int16_t>(jpeg);
                } else if (k == 1 && g == 0) {
                    for (std::size_t i = 0; i < 3; ++i) {
                        if (info.supportFileTypes[i] == kTypePDFMultiPage)
                            info.curSpportFileID_ADF = static_cast<std::int16_t>(i);
                        if (info.supportFileTypes[i] == kTypePDF)
                            info.curSpportFileID = static_cast<std::int16_t>(i);
                    }
                } else if (k == 1) {
                    const int multi = firstIndexOf(info.supportFileTypes, kTypePDFMultiPage, 3);
                    if (multi >= 0)
                        info.curSpportFileID = static_cast<std::int16_t>(multi);
                }
            }
        }
        // The film operation lies outside the groups. It passes -1 as operation, so mSetScanInfo
        // uses the ordinary type list, and searchable PDF is on whatever the region answer is.
        if (database->queryAvailablePushScanOperation(p, kFilmPushOperation)) {
            ScanActionInfo& film = push.pushScanInfo[pi][kFilmPushOperation];
            fillAction(film, defaultFolder);
            film.pdfSearchable = 1;
            film.pdfRegCode = regionCode;
            film.jpegQuality = 1;
            film.pdfQuality = 0;
            film.pdfCorrection = 0;
            database->getPushScanSupportedFiles(film.supportFileTypes, p, kFilmPushOperation);
            mSetScanInfo(film.scanInfo, sig, 2, -1);
        }
    }

    for (int i = 0; i < kNumOneClickKinds; ++i) {
        ScanActionInfo& task = record.oneClickInfo[static_cast<std::size_t>(i)];
        // Kind 4 is the film task and exists only if the database offers scan type 2; the other
        // kinds are enabled for every printer.
        task.enable = i == 4 ? (database->queryAvaliableForScan(2) ? 1 : 0) : 1;
        if (!task.enable)
            continue;
        fillAction(task, defaultFolder);
        OSType defaultFile = 0;
        database->getOneClickSupportedFiles(task.supportFileTypes, defaultFile, i);
        const int chosen = defaultFile == 0 ? -1 : firstIndexOf(task.supportFileTypes, defaultFile, 3);
        // The index must point into the list, so a default that is absent or not among the first
        // three types turns from -1 into 0, the first entry.
        task.curSpportFileID = static_cast<std::int16_t>(std::max(chosen, 0));
        database->getOneClickLaunchApps(task.applicationList, i);
        task.curApplicationID = 0;
        task.changeSendFileSize = 1;
        task.sendMailFileSize = 1;
        task.pdfRegCode = regionCode;
        task.pdfSearchable = regionAnswer ? 1 : 0;
        task.pdfQuality = 0;
        task.pdfCorrection = 0;
        task.jpegQuality = 1;
        // Passing the kind makes fillTypeInfo also read the colour mode and the button list, which
        // it skips for a negative kind.
        mSetScanInfo(task.scanInfo, kContextOneClick, i == 4 ? 2 : 0, -1, i);
    }
    // Set last, so that searches asking for valid records find only those filled to the end.
    record.valid = 1;
    return true;
}

// Fills one scan preference from the database. If the scan type is not available, numTypes stays
// -1 and enable is not touched, so the caller's record keeps the value it came with.
void PrinterSettings::mSetScanInfo(
    ScanPref& scanPref, OSType scanInfoSig, int scanType, int operationType, int oneClickKind)
{
    ModelDescription* database = m_global.modelDesc;
    scanPref.numTypes = -1;
    if (!database || !database->queryAvaliableForScan(scanType))
        return;
    std::array<int, ModelDescription::kMaxTypes> types {};
    int defaultType = 0;
    // Operations 4 to 11 are groups 1 and 2 of the device-button tasks and have a type list of
    // their own: 5 uses it, while 3 and -1 use the general one.
    scanPref.numTypes = operationType >= 4 && operationType <= 11
        ? database->getTypeListForADFPushScan(operationType, scanInfoSig, types, defaultType)
        : database->getTypeList(scanType, scanInfoSig, types, defaultType, oneClickKind);
    if (scanPref.numTypes > 0)
        scanPref.sheetType = defaultType;
    for (int n = 0; n < std::min(scanPref.numTypes, kNumSheetTypes); ++n) {
        // The entries are sheet types and serve as indexes: a list {5, 2} fills typeInfo[5] and
        // typeInfo[2], not the first two places. Values outside the array are skipped.
        const int sheetType = types[static_cast<std::size_t>(n)];
        if (sheetType < 0 || sheetType >= kNumSheetTypes)
            continue;
        fillTypeInfo(scanPref, scanPref.typeInfo[static_cast<std::size_t>(sheetType)], scanInfoSig, scanType, sheetType,
            oneClickKind);
    }
    scanPref.enable = 1;
}

// Relies on mSetScanInfo having checked that the database exists. Each query returns a count and
// puts the default into the shared `value`, which is taken over only when the count is above 0.
void PrinterSettings::fillTypeInfo(
    ScanPref& scanPref, ScanTypeInfo& info, OSType sig, int scanType, int sheetType, int kind) const
{
    ModelDescription& db = *m_global.modelDesc;
    info.enable = 1;
    // The value -1 marks a list that was not asked for. The merge and ADF-auto counts keep it when
    // the database does not offer those features.
    info.numSizes = info.numResolusions = info.numMoires = info.numSharpness = info.numPreviews = -1;
    info.numSizes_Merge = info.numSizes_ADFAuto = info.numTiltCorrections = info.numDirectionDetections = -1;
    info.numPrevents = info.numShadows = -1;
    info.nowMerge = 0;
    info.nowADFAuto = 0;
    info.brightness = 0;
    info.threshold = 72;
    info.uiscan = 0;
    info.copyZoom = 4;
    scanPref.copyZoomCustom = 100;
    info.regCode = m_regionCode ? m_regionCode() : 0;
    info.feederDirection = 0;
    info.bindDirection = 0;

    std::array<int, ModelDescription::kMaxSizes> sizes {};
    int value = 0;
    const bool adfAuto = db.isADFAutoAvailable(scanType, sig);
    // Sheet types from 6 up take their sizes from the ADF-auto list where that is available; the
    // rest use the normal list.
    info.numSizes = sheetType >= 6 && adfAuto ? db.getSizeList_ADFAuto(scanType, sig, sheetType, sizes, value, kind)
                                              : db.getSizeList(scanType, sig, sheetType, sizes, value, kind);
    if (info.numSizes > 0) {
        info.sheetSize = value;
        float left = 0, top = 0, right = 0, bottom = 0;
        std::uint8_t unit = 0;
        db.getCustomSize(left, top, right, bottom, unit);
        info.customScanSize_filler = unit;
        // Stores tenths as 16-bit integers: 210 becomes 2100, while 4000 would give 40000 and is
        // held at 32767. Clamping comes before the cast, because converting a float that does not
        // fit is undefined.
        const auto tenths = [](float mm) {
            return static_cast<std::int16_t>(std::clamp(mm * 10.0f, -32768.0f, 32767.0f));
        };
        // The order changes here: the database answers left, top, right, bottom, but the rectangle
        // takes top, left, bottom, right.
        info.sheetSizeCustom = platform::Rect {tenths(top), tenths(left), tenths(bottom), tenths(right)};
        if (m_customLimits)
            m_customLimits(scanType, info.customScanSize_MiniWidth, info.customScanSize_MiniHeight,
                info.customScanSize_MaxWidth, info.customScanSize_MaxHeight);
    }
    if (db.isMergeAvailable(scanType, sig)) {
        info.numSizes_Merge = db.getSizeList_Merge(scanType, sig, sheetType, sizes, value, kind);
        if (info.numSizes_Merge > 0)
            info.sheetSize_Merge = value;
    }
    if (adfAuto) {
        info.numSizes_ADFAuto = db.getSizeList_ADFAuto(scanType, sig, sheetType, sizes, value, kind);
        if (info.numSizes_ADFAuto > 0) {
            info.sheetSize_ADFAuto = value;
            // ADF-auto is switched on only when its list has entries, so a chosen size always goes
            // with the flag.
            info.nowADFAuto = 1;
        }
    }
    std::array<int, ModelDescription::kMaxResolutions> list {};
    info.numResolusions = db.getResolusionList(scanType, sig, sheetType, list, value, kind);
    if (info.numResolusions > 0)
        info.resolution = value;
    // Runs one list query given as a member pointer. These queries reuse the same buffer, as only
    // the count and the default are kept; without entries the chosen setting stays as it was.
    const auto onOff = [&](std::int32_t& count, std::uint8_t& chosen, auto query) {
        count = (db.*query)(scanType, sig, sheetType, std::span<int>(list), value, kind);
        if (count > 0)
            chosen = static_cast<std::uint8_t>(value);
    };
    onOff(info.numMoires, info.moire, &ModelDescription::getMoireList);
    onOff(info.numSharpness, info.sharpness, &ModelDescription::getOutlineList);
    onOff(info.numPreviews, info.preview, &ModelDescription::getPreviewList);
    onOff(info.numDirectionDetections, info.directionDetection, &ModelDescription::getDirectionDetectionList);
    onOff(info.numTiltCorrections, info.tiltCorrection, &ModelDescription::getTiltCorrectionList);
    onOff(info.numPrevents, info.prevent, &ModelDescription::getPreventShowThroughList);
    onOff(info.numShadows, info.shadow, &ModelDescription::getShadowList);
    if (kind >= 0) {
        info.numColors = db.getColorModeList(scanType, sig, sheetType, list, value, kind);
        if (info.numColors > 0)
            info.color = value;
        // A default from the button list replaces the 0 written to uiscan above.
        if (db.getKxButtonList(list, value, kind) > 0)
            info.uiscan = static_cast<std::uint8_t>(value);
    }
}

} // namespace core
