// The scan settings of the device-button tab: document type, size,
// resolution, the full scan-settings dialogs and the high-speed crop lists.

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "preferences/DeviceButtonTab.h"
#include "preferences/FileKinds.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanDlogFILM.h"
#include "scanning/ScanSizeDlog.h"

namespace preferences {

namespace {

using platform::LocalizedString;

constexpr platform::OSType kDiscLabelCreator = platform::FourCharCode("ZWTA");
constexpr int kFirstSplitSize = 18; // 18 to 21 are the two-part stitch sizes
constexpr int kLastSplitSize = 21;
// Highest size code the size pop-up takes. Choosing it opens customSizeWindow before the choice is
// stored.
constexpr int kCustomSize = 22;

// Keeps a count reported by the model database within the fixed buffer it filled, so the loops
// below cannot run past the array. A count of -1 becomes 0, and one above the limit becomes the
// limit.
int clampCount(int count, int limit)
{
    return std::clamp(count, 0, limit);
}

} // namespace

// Asks the database for the document types of one operation and filters them. Operations 4 to 11
// use the feeder query, the others the general one. The film operation keeps whatever the database
// lists. Elsewhere types 0 and 3 pass, 1 and 2 pass except for operation 1, and the rest are
// dropped, so a list of 0, 1, 2, 3 becomes 0, 3 for operation 1. The default is handed back as the
// database gave it, before filtering, so it need not be in the returned list; it is -1 when the
// database lists nothing.
std::vector<int> OfferedDocumentTypes(const platform::ModelDescription& database, int operation, int* defaultType)
{
    std::array<int, platform::ModelDescription::kMaxTypes> buffer {};
    int fallback = -1;
    const bool feederOperation = operation >= 4 && operation <= 11;
    const int count = clampCount(feederOperation
            ? database.getTypeListForADFPushScan(operation, platform::kContextPushScan, buffer, fallback)
            : database.getTypeList(0, platform::kContextPushScan, buffer, fallback),
        int(buffer.size()));
    if (defaultType)
        *defaultType = count > 0 ? fallback : -1;
    std::vector<int> types;
    for (int i = 0; i < count; ++i) {
        const int type = buffer[std::size_t(i)];
        if (operation == core::kFilmPushOperation)
            types.push_back(type);
        else if (type == 0 || type == 3 || ((type == 1 || type == 2) && operation != 1))
            types.push_back(type);
    }
    return types;
}

// The high-speed lists count only when the model has high-speed crops and the box is ticked. The
// answer depends on highSpeedCrop.checked, so that must be set before the lists are built.
bool DeviceButtonTab::highSpeedListsInUse() const
{
    return m_session.pushScanPref.numHighSpeedCrops > 0 && highSpeedCrop.checked;
}

// Rebuilds the type, resolution and size pop-ups from the record of one operation. It runs again
// after a change of type or after the settings dialog, so each list is cleared and the remembered
// position set back to -1 first. An operation out of range leaves the tab as it is.
void DeviceButtonTab::mInitScanSetting(int operation)
{
    if (operation < 0 || operation >= core::kNumPushOperations)
        return;
    core::ScanActionInfo& record = m_session.pushScanPref.pushScanInfo[0][std::size_t(operation)];
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    scanTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_26"));
    sizeTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_29"));
    detailButton.title = LocalizedString(QStringLiteral("IDS_SET1_MSG_32"));
    detailButton.toolTip = LocalizedString(QStringLiteral("IDS_SET3_MSG_4"));
    typePopup.clear();
    kindPopIndex2ScanType.clear();
    currentSCPopIndex = -1;
    // The stored type is made valid before it indexes typeInfo. The selection loop below compares
    // the raw stored value instead, so an unlisted type selects nothing.
    const int sheetType = ValidSheetType(record.scanInfo.sheetType);

    if (operation == core::kFilmPushOperation) {
        // The film operation's type pop-up chooses the film type of its document type.
        resolutionTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_37"));
        typeTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_36"));
        sizeTitle.visible = sizeText.visible = sizePopup.visible = false;
        typePopup.visible = true;
        for (const char* key :
            {"IDS_FILM1_MSG_4", "IDS_FILM1_MSG_5", "IDS_FILM1_MSG_51", "IDS_FILM1_MSG_50", "IDS_FILM1_MSG_52"})
            typePopup.add(LocalizedString(QLatin1String(key)));
        // For film the position in the pop-up is the stored film type itself. No translation list
        // is filled, which is why mAct_SCTypePop handles this operation before it looks at
        // kindPopIndex2ScanType.
        const int filmType = record.scanInfo.typeInfo[std::size_t(sheetType)].filmType;
        if (typePopup.has(filmType))
            typePopup.selected = currentSCPopIndex = filmType;
        mSetResPop(record, sheetType);
        return;
    }

    resolutionTitle.text = LocalizedString(QStringLiteral("IDS_SET1_MSG_28"));
    typeTitle.text = LocalizedString(QStringLiteral("IDS_READ1_MSG_2"));
    typePopup.visible = true;
    typePopup.toolTip = LocalizedString(QStringLiteral("IDS_SET3_MSG_3"));
    // The answer only picks the wording of types 0 and 1; which types are listed is settled by
    // OfferedDocumentTypes.
    const bool feeder = database && database->queryAvaliableForScan(1);
    const std::vector<int> types = database ? OfferedDocumentTypes(*database, operation, nullptr) : std::vector<int>();
    for (const int type : types) {
        QString key;
        switch (type) {
        case 0:
            key = feeder ? QStringLiteral("IDS_PREFERNCE_MSG_22") : QStringLiteral("IDS_ONECLICK_DLG_MSG_15");
            break;
        case 1:
            key = feeder ? QStringLiteral("IDS_PREFERNCE_MSG_15") : QStringLiteral("IDS_ONECLICK_DLG_MSG_13");
            break;
        case 2: key = QStringLiteral("IDS_PREFERNCE_MSG_16"); break;
        default: key = QStringLiteral("IDS_PREFERNCE_MSG_21"); break;
        }
        const int position = typePopup.add(LocalizedString(key));
        // Grows in step with the pop-up so that a position leads back to its type. With types 0,
        // 2, 3 listed, position 1 stands for type 2.
        kindPopIndex2ScanType.push_back(type);
        if (type == record.scanInfo.sheetType)
            typePopup.selected = currentSCPopIndex = position;
    }
    // For type 2 the size pop-up holds film types instead of paper sizes, so its heading changes
    // too.
    sizeTitle.text = LocalizedString(
        record.scanInfo.sheetType == 2 ? QStringLiteral("IDS_SET1_MSG_27") : QStringLiteral("IDS_SET1_MSG_29"));
    mSetResPop(record, sheetType);
    sizeTitle.visible = sizeText.visible = sizePopup.visible = true;
    mSetSizePop(record, sheetType);
}

// Lists the resolutions for one document type and selects the stored one. rezPopList holds the
// plain number for each position, since the pop-up has only the formatted title. Without a
// database the list stays empty and the record is untouched.
void DeviceButtonTab::mSetResPop(core::ScanActionInfo& record, int sheetType)
{
    resolutionPopup.clear();
    rezPopList.clear();
    scanResPopCurrent = -1;
    resolutionPopup.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_82"));
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    if (!database)
        return;
    std::array<int, platform::ModelDescription::kMaxResolutions> buffer {};
    int fallback = 0;
    // The ticked high-speed box swaps in another resolution list, which is why
    // mAct_HiSpeedNetworkChk calls this method again.
    const platform::OSType context = highSpeedListsInUse() ? platform::kContextHighSpeed : platform::kContextPushScan;
    const int count =
        clampCount(database->getResolusionList(0, context, sheetType, buffer, fallback), int(buffer.size()));
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(sheetType)];
    int defaultPosition = 0;
    for (int i = 0; i < count; ++i) {
        const int resolution = buffer[std::size_t(i)];
        const int position = resolutionPopup.add(LocalizedString(QStringLiteral("IDS_ADF1_MSG_16")).arg(resolution));
        rezPopList.push_back(resolution);
        if (resolution == type.resolution && resolutionPopup.selected < 0)
            resolutionPopup.selected = scanResPopCurrent = position;
        if (resolution == fallback)
            defaultPosition = position;
    }
    // A stored resolution that is not on offer is replaced in the record as well, so that record
    // and pop-up agree. With 150 and 300 listed, a default of 300 and 600 stored, position 1 is
    // selected and the record becomes 300. If the default is not listed either, the first entry is
    // taken.
    if (resolutionPopup.selected < 0 && count > 0) {
        resolutionPopup.selected = scanResPopCurrent = defaultPosition;
        type.resolution = rezPopList[std::size_t(defaultPosition)];
    }
}

// Fills the size pop-up in one of two ways. For type 2 it lists three film types and the position
// is the stored filmType; sizePopList stays empty. For other types it lists paper sizes, with the
// code of each position in sizePopList. Unlike mSetResPop it leaves the record alone when the
// stored size is not listed, and then nothing is selected.
void DeviceButtonTab::mSetSizePop(core::ScanActionInfo& record, int sheetType)
{
    sizePopup.clear();
    sizePopList.clear();
    scanSizePopCurrent = -1;
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(sheetType)];
    if (sheetType == 2) {
        sizePopup.toolTip = LocalizedString(QStringLiteral("IDS_READ2_MSG_8"));
        for (const char* key : {"IDS_ONECLICK_DLG_MSG_20", "IDS_ONECLICK_DLG_MSG_18", "IDS_ONECLICK_DLG_MSG_19"})
            sizePopup.add(LocalizedString(QLatin1String(key)));
        if (sizePopup.has(type.filmType))
            sizePopup.selected = scanSizePopCurrent = type.filmType;
        return;
    }
    sizePopup.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_81"));
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    if (!database)
        return;
    std::array<int, platform::ModelDescription::kMaxSizes> buffer {};
    int fallback = 0;
    const int count = clampCount(
        database->getSizeList(0, platform::kContextPushScan, sheetType, buffer, fallback, -1), int(buffer.size()));
    for (int i = 0; i < count; ++i) {
        const int code = buffer[std::size_t(i)];
        // Skipped codes get neither a title nor a place in sizePopList, which keeps both in step.
        // Codes 0, 18, 22 give position 0 for code 0 and position 1 for code 22.
        if (code < 0 || code > kCustomSize || (code >= kFirstSplitSize && code <= kLastSplitSize))
            continue;
        // The custom dimensions and their unit go along so that the title can be made from the
        // values held for this type.
        const QString title = core::mfp_Util_MakeScanSizeTitle(
            code, type.sheetSizeCustom, std::uint8_t(type.customScanSize_filler ? 1 : 0));
        const int position = sizePopup.add(title);
        sizePopList.push_back(code);
        if (code == type.sheetSize && sizePopup.selected < 0)
            sizePopup.selected = scanSizePopCurrent = position;
    }
}

// Tries a chosen size against the PICT limit and the linked application, asks for dimensions if it
// is the custom size, and stores the code last. Until then scanSizePopCurrent keeps the last
// accepted position, which is what a refusal puts back.
void DeviceButtonTab::sizeChosen(int position)
{
    core::ScanActionInfo& record = current();
    const int sheetType = ValidSheetType(record.scanInfo.sheetType);
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(sheetType)];
    if (!sizePopup.has(position))
        return;
    // Film types have no size code, so the position is stored directly and the size checks below
    // are passed over.
    if (sheetType == 2) {
        type.filmType = position;
        sizePopup.selected = scanSizePopCurrent = position;
        return;
    }
    if (position >= int(sizePopList.size()))
        return;
    sizePopup.selected = position;
    if (!mCheckPictLimit(sizePopList[std::size_t(position)], type.resolution, fileTypePopup.selected))
        sizePopup.selected = scanSizePopCurrent;
    // The position put back can be -1 when no listed size was selected before; it must not index
    // sizePopList.
    if (!sizePopup.has(sizePopup.selected))
        return;
    if (!chkAppLink(record.curApplicationID, sizePopList[std::size_t(sizePopup.selected)])) {
        sizePopup.selected = scanSizePopCurrent;
        return;
    }
    if (sizePopList[std::size_t(sizePopup.selected)] == kCustomSize)
        customSizeWindow();
    // customSizeWindow may have put back the earlier position on cancel, and that can be -1, so
    // the selection is tested again before it is stored.
    if (!sizePopup.has(sizePopup.selected))
        return;
    scanSizePopCurrent = sizePopup.selected;
    type.sheetSize = sizePopList[std::size_t(scanSizePopCurrent)];
}

// Stores a chosen resolution if the PICT limit allows it with the stored size. After a refusal the
// earlier position is selected again and its value written back, which changes nothing; if there
// was no earlier position the method leaves the record alone.
void DeviceButtonTab::resolutionChosen(int position)
{
    if (!resolutionPopup.has(position) || position >= int(rezPopList.size()))
        return;
    core::ScanActionInfo& record = current();
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(ValidSheetType(record.scanInfo.sheetType))];
    resolutionPopup.selected = position;
    if (!mCheckPictLimit(type.sheetSize, rezPopList[std::size_t(position)], fileTypePopup.selected))
        resolutionPopup.selected = scanResPopCurrent;
    if (!resolutionPopup.has(resolutionPopup.selected))
        return;
    scanResPopCurrent = resolutionPopup.selected;
    type.resolution = rezPopList[std::size_t(scanResPopCurrent)];
}

// Lets the user type the custom dimensions and writes them to the record. An answer other than 1,
// or no dialog of the expected class, counts as cancel and selects the last accepted size again.
// The size code itself is stored by sizeChosen after this returns.
void DeviceButtonTab::customSizeWindow()
{
    core::ScanActionInfo& record = current();
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(ValidSheetType(record.scanInfo.sheetType))];
    auto* dialog = qobject_cast<scanning::mfpScanSizeDlogDelegate*>(m_session.host.global->sharedScanSizeDlog);
    if (!dialog ||
        dialog->mStartDlogR(m_session.panel, type.customScanSize_filler, &type.sheetSizeCustom,
            type.customScanSize_MaxWidth, type.customScanSize_MaxHeight, type.customScanSize_MiniWidth,
            type.customScanSize_MiniHeight) != 1) {
        sizePopup.selected = scanSizePopCurrent;
        return;
    }
    dialog->mGetScanSize(type.sheetSizeCustom);
    // This field holds the unit of the custom size, 1 for inches and 0 otherwise, and is handed to
    // the dialog the next time it opens.
    type.customScanSize_filler = dialog->mGetScanSizeIsInch() ? 1 : 0;
    // The title of the entry is replaced in place, so the new dimensions show without rebuilding
    // the list and losing the selection.
    if (sizePopup.has(sizePopup.selected))
        sizePopup.items[std::size_t(sizePopup.selected)].title =
            core::mfp_Util_MakeCustomScanSizeTitle(type.sheetSizeCustom, std::uint8_t(type.customScanSize_filler));
}

// Changes the document type, or the film type for the film operation. The new type has its own
// size, resolution and possibly another stored file type, so those are tested against the PICT
// limit and the linked application before the type is kept. A refusal selects the old entry again;
// success rebuilds both halves of the tab.
void DeviceButtonTab::mAct_SCTypePop(int position)
{
    if (!typePopup.has(position) || position == currentSCPopIndex)
        return;
    const int operation = currentOperation();
    core::ScanActionInfo& record = current();
    if (operation == core::kFilmPushOperation) {
        record.scanInfo.typeInfo[std::size_t(ValidSheetType(record.scanInfo.sheetType))].filmType = position;
        typePopup.selected = currentSCPopIndex = position;
        return;
    }
    if (position >= int(kindPopIndex2ScanType.size()))
        return;
    const int newType = ValidSheetType(kindPopIndex2ScanType[std::size_t(position)]);
    int currentKind = -1;
    mGetSupportFiles(record, &currentKind);
    if (record.autoSave && currentKind == kKindPICT) {
        const core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(newType)];
        // The limit is tested with the values stored for the new type, not those now shown. Type 2
        // has a plain bound, so 4799 passes and 4800 is refused.
        const bool allowed = newType == 2
            ? record.scanInfo.typeInfo[2].resolution <= 4799
            : core::mfp_Util_AvailableToSelectPictWithScan(type.sheetSize, type.resolution);
        if (!allowed) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, m_session.panel);
            typePopup.selected = currentSCPopIndex;
            return;
        }
    }
    const int previousType = record.scanInfo.sheetType;
    // Set before the checks because chkAppLink reads the sheet type from the current record. The
    // refusal path at the end must therefore undo it.
    record.scanInfo.sheetType = newType;
    // Feeder types and the others remember their file type in separate fields, so the kind to
    // check is the one that will apply after the change.
    const int slot = IsFeederSheetType(newType) ? record.curSpportFileID_ADF : record.curSpportFileID;
    const int kind = slot >= 0 && slot < core::kNumSupportFiles
        ? FileKindOfCode(record.supportFileTypes[std::size_t(slot)], newType)
        : -1;
    if (chkLinkJpeg(record.curApplicationID, kind) &&
        chkAppLink(record.curApplicationID, record.scanInfo.typeInfo[std::size_t(newType)].sheetSize)) {
        // Has to follow the change of sheetType, since it writes the limits into the typeInfo
        // entry of the type now stored.
        if (highSpeedListsInUse())
            mSetHispeedLimit(record.scanInfo);
        currentSCPopIndex = position;
        mInitScanSetting(operation);
        // The offered file types depend on the sheet type, so the file half of the tab is filled
        // again too.
        mInitOperationSetting(operation);
        return;
    }
    typePopup.selected = currentSCPopIndex;
    // Goes back to the type of the entry still selected, or to the type read before the change
    // when no entry was selected. The std::max keeps a position of -1 from turning into a huge
    // unsigned index in the comparison.
    record.scanInfo.sheetType =
        kindPopIndex2ScanType.size() > std::size_t(std::max(currentSCPopIndex, 0)) && currentSCPopIndex >= 0
        ? kindPopIndex2ScanType[std::size_t(currentSCPopIndex)]
        : previousType;
}

// Opens the full scan dialog that fits the document type: film for type 2, feeder for type 3, the
// general one for the rest. The dialog gets a pointer to the record's own scanInfo. The answer
// stays 0 if the dialog is missing, and then nothing is rebuilt.
void DeviceButtonTab::mAct_SCChangeSetting()
{
    const int operation = currentOperation();
    core::ScanActionInfo& record = current();
    const platform::OSType context = platform::kContextPushScan;
    int currentKind = -1;
    mGetSupportFiles(record, &currentKind);
    // PICT restricts the dialog only when the scan is saved automatically as PICT, the same
    // condition mCheckPictLimit applies.
    const bool pictLimit = record.autoSave && currentKind == kKindPICT;
    const bool hiSpeed = highSpeedListsInUse();
    int answer = 0;
    core::MFPGlobal& global = *m_session.host.global;
    if (record.scanInfo.sheetType == 2) {
        if (auto* dialog = qobject_cast<scanning::mfpScanDlog_FILMDelegate*>(global.sharedScanDlogFILM)) {
            dialog->mSetPictLimit(pictLimit);
            dialog->mSetFromPushScan(true);
            answer = dialog->mStart(2, &record.scanInfo, context, false);
        }
    } else if (record.scanInfo.sheetType == 3) {
        if (auto* dialog = qobject_cast<scanning::mfpScanDlog_ADFDelegate*>(global.sharedScanDlogADF)) {
            dialog->mSetHiSpeed(hiSpeed);
            dialog->mSetPictLimit(pictLimit);
            answer = dialog->mStart(0, &record.scanInfo, context, false, operation);
        }
    } else if (auto* dialog = qobject_cast<scanning::mfpScanDlogDelegate*>(global.sharedScanDlog)) {
        dialog->mSetHiSpeed(hiSpeed);
        dialog->mSetPictLimit(pictLimit);
        dialog->mSetPushscanMode(true);
        if (operation == 1)
            dialog->mSetShowPhotoType(true);
        const int application = record.curApplicationID;
        // The index is tested before it is used on applicationList, because a record may hold -1
        // for no application.
        const bool discLabel = operation == 3 && application >= 0 && application < core::kNumApplications &&
            record.applicationList[std::size_t(application)] == kDiscLabelCreator;
        answer = discLabel ? dialog->mStartForPushScan(0, &record.scanInfo, context, true)
                           : dialog->mStart(0, &record.scanInfo, context, false);
    }
    // An answer of 1 means the settings may have changed, so the pop-ups are read again from the
    // record.
    if (answer == 1)
        mInitScanSetting(operation);
}

// The tick is stored first because mSetResPop asks highSpeedListsInUse which list to load. Loading
// it can also replace the stored resolution if the new list lacks it.
void DeviceButtonTab::mAct_HiSpeedNetworkChk(bool on)
{
    highSpeedCrop.checked = on;
    core::ScanActionInfo& record = current();
    mSetResPop(record, ValidSheetType(record.scanInfo.sheetType));
    mSetHispeedLimit(record.scanInfo);
}

// Takes the number of sharpness and shadow choices and their defaults for the high-speed context
// into the record's current type. The lists themselves are not kept, so one buffer serves both
// queries. Without a database the record keeps its values.
void DeviceButtonTab::mSetHispeedLimit(core::ScanPref& scanPref)
{
    const platform::ModelDescription* database = m_session.host.global->modelDesc;
    if (!database)
        return;
    const int sheetType = ValidSheetType(scanPref.sheetType);
    core::ScanTypeInfo& type = scanPref.typeInfo[std::size_t(sheetType)];
    std::array<int, platform::ModelDescription::kMaxOnOff> buffer {};
    int fallback = 0;
    type.numSharpness = database->getOutlineList(0, platform::kContextHighSpeed, sheetType, buffer, fallback);
    type.sharpness = std::uint8_t(fallback);
    // Cleared so that the sharpness default cannot carry over into the shadow value.
    fallback = 0;
    type.numShadows = database->getShadowList(0, platform::kContextHighSpeed, sheetType, buffer, fallback);
    type.shadow = std::uint8_t(fallback);
}

} // namespace preferences
