/*
 * Builds the lists a user can pick from when setting up a scan task and writes each pick back into
 * the task through the dialog. The task record is the one source of truth: a choice goes into it
 * first, then rebuild() reads it back to refill the lists and mark the selected items. List
 * contents come from the model database, queried by scan mode, task kind and document type, so
 * choosing another type can change the other lists. initDialog() must run before the lists are
 * used, and again after a change of task or database.
 */
#include "oneclick/settings/ScanSettingViewMgr.h"

#include "core/alerts/Alerts.h"
#include "core/settings/Titles.h"
#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ModelLists.h"

#include <array>

namespace oneclick::settings {

namespace {

// Runs one database query into a fixed buffer of N codes. The model's default is handed over even
// when the list comes back empty, so callers check for an empty result before using it.
template <std::size_t N, typename Query> std::vector<int> listOf(Query query, int* defaultCode = nullptr)
{
    std::array<int, N> buffer {};
    int modelDefault = 0;
    const int count = query(std::span<int>(buffer), modelDefault);
    if (defaultCode)
        *defaultCode = modelDefault;
    // The reported count is held to the buffer: 30 with N = 23 copies 23 codes, and a negative
    // count gives an empty list.
    return {buffer.begin(), buffer.begin() + std::clamp(count, 0, int(N))};
}

} // namespace

// The dialog and the size asker are kept by reference and must outlive this object. The database
// may be null; the lists stay empty until initDialog().
ScanSettingViewMgr::ScanSettingViewMgr(
    OneclickSettingController& dialog, const platform::ModelDescription* database, CustomSizeAsker& customSize)
    : m_dialog(dialog)
    , m_database(database)
    , m_customSize(customSize)
{
}

int ScanSettingViewMgr::scanMode() const
{
    // Film tasks query the database in mode 2, every other kind in mode 0.
    return m_dialog.getKindID() == kKindFilm ? 2 : 0;
}

void ScanSettingViewMgr::initDialog()
{
    const core::ScanTypeInfo& type = m_dialog.currentType();
    // When no position matches the stored brightness and threshold, the previous position is kept.
    // It is then written back so that the task and this object agree.
    m_brightness = BrightnessPosition(type.color, type.brightness, type.threshold).value_or(m_brightness);
    m_dialog.setBrightnessPosition(m_brightness);
    rebuild();
}

void ScanSettingViewMgr::rebuild()
{
    const int kind = m_dialog.getKindID();
    const int mode = scanMode();
    const platform::OSType sig = platform::kContextOneClick;
    const core::ScanPref& scan = m_dialog.current().scanInfo;
    const core::ScanTypeInfo& type = m_dialog.currentType();
    const int sheetType = scan.sheetType;
    // Emptied before the database is checked: without a database these four lists stay empty,
    // while the zoom list below is still filled because it depends only on the document type.
    m_types = {};
    m_colors = {};
    m_sizes = {};
    m_resolutions = {};
    std::vector<int> types, colors, sizes, resolutions;
    if (m_database) {
        const auto* db = m_database;
        types = listOf<kMaxTypeItems>([&](std::span<int> b, int& d) { return db->getTypeList(mode, sig, b, d, kind); });
        colors = listOf<kMaxColorItems>(
            [&](std::span<int> b, int& d) { return db->getColorModeList(mode, sig, sheetType, b, d, kind); });
        sizes = listOf<kMaxSizeItems>(
            [&](std::span<int> b, int& d) { return db->getSizeList(mode, sig, sheetType, b, d, kind); });
        resolutions = listOf<kMaxResolutionItems>(
            [&](std::span<int> b, int& d) { return db->getResolusionList(mode, sig, sheetType, b, d, kind); });
    }
    for (int code : types)
        m_types.add(platform::LocalizedString(SheetTypeLabelKey(code)), code);
    for (int code : colors)
        m_colors.add(platform::LocalizedString(ColorLabelKey(code)), code);
    // Film types get a single size entry that carries the task's present size code, so the lookup
    // below finds it and the item shows as selected.
    if (IsFilmSheetType(sheetType)) {
        m_sizes.add(platform::LocalizedString("IDS_ONECLICK_DLG_MSG_36"), type.sheetSize);
    } else {
        // The custom size is titled from the stored rectangle and unit, which is why a new
        // rectangle must be in the task before the lists are rebuilt.
        for (int code : sizes)
            m_sizes.add(code == core::kLastSheetSize ? core::mfp_Util_MakeCustomScanSizeTitle(type.sheetSizeCustom,
                                                           std::uint8_t(type.customScanSize_filler))
                                                     : platform::LocalizedString(SheetSizeLabelKey(code)),
                code);
    }
    const QString dpi = platform::LocalizedString("IDS_ADF1_MSG_16");
    // A translation without a %1 placeholder would lose the number, so the bare figure is shown
    // instead, for example 300.
    for (int code : resolutions)
        m_resolutions.add(dpi.contains(QLatin1String("%1")) ? dpi.arg(code) : QString::number(code), code);
    // Selection is looked up by code and not by position, since positions shift when the model or
    // the document type changes the lists.
    m_types.selected = m_types.indexOf(sheetType);
    m_colors.selected = m_colors.indexOf(type.color);
    m_sizes.selected = m_sizes.indexOf(type.sheetSize);
    m_resolutions.selected = m_resolutions.indexOf(type.resolution);

    m_zooms = {};
    const QStringList zoomKeys = ZoomItemKeys(sheetType);
    for (int i = 0; i < int(zoomKeys.size()); ++i) {
        QString label = platform::LocalizedString(zoomKeys[i]);
        if (i == kCustomZoomItem)
            label = label.contains(QLatin1String("%1")) ? label.arg(scan.copyZoomCustom)
                                                        : QString::number(scan.copyZoomCustom);
        m_zooms.add(label, i);
    }
    // A stored zoom outside this type's items falls back to the first one; with 5 items, 4 is kept
    // while 5 or -1 becomes 0.
    m_zooms.selected = type.copyZoom >= 0 && type.copyZoom < int(zoomKeys.size()) ? type.copyZoom : 0;
}

void ScanSettingViewMgr::setDefaults()
{
    if (m_database) {
        const int kind = m_dialog.getKindID();
        const int mode = scanMode();
        int defaultType = 0;
        const std::vector<int> types = listOf<kMaxTypeItems>(
            [&](std::span<int> b, int& d) {
                return m_database->getTypeList(mode, platform::kContextOneClick, b, d, kind);
            },
            &defaultType);
        // The setters work on the task's current type, so each type is made current in turn. The
        // default type is left to the end so that it stays chosen: with types 0, 1, 4 and default
        // 1 the order is 0, 4, 1. Codes outside the task's type table are skipped.
        for (int type : types) {
            if (type == defaultType || type < 0 || type >= core::kNumSheetTypes)
                continue;
            m_dialog.setSheetType(type);
            setDefaultSetting();
            takeListDefaults();
        }
        if (!types.empty())
            m_dialog.setSheetType(defaultType);
    }
    // Handles the default type, or just the current type when there is no database or its list is
    // empty.
    setDefaultSetting();
    takeListDefaults();
    // Position 3 is the middle of 0 to 6. It goes in after setDefaultSetting() so that it replaces
    // the raw brightness and threshold for the type left current.
    chooseBrightness(3);
    rebuild();
}

// Resets the current type's options that have no list of their own; takeListDefaults() does size,
// resolution and colour. Both act on whichever type the dialog holds as current, so setSheetType()
// has to come first.
void ScanSettingViewMgr::setDefaultSetting()
{
    const int kind = m_dialog.getKindID();
    const int mode = scanMode();
    const int sheetType = m_dialog.current().scanInfo.sheetType;
    const platform::OSType sig = platform::kContextOneClick;
    bool uiscan = false;
    // The button list matters just for a PDF task on the seven-button panel; in other cases the
    // flag is reset to false without asking the model.
    if (m_database && m_dialog.isPDF() && m_dialog.pushScanButtonNum() == kSevenPanelButtons) {
        std::array<int, 8> buttons {};
        int defaultButton = 0;
        if (m_database->getKxButtonList(buttons, defaultButton, kind) > 0)
            uiscan = defaultButton != 0;
    }
    m_dialog.setUIScan(uiscan);
    m_dialog.setZoomInfo(4);
    m_dialog.setCustomZoom(100);
    core::ScanTypeInfo& type = m_dialog.currentType();
    scanning::ReadDefaultCustomSize(m_database, type);
    using scanning::ListKind;
    // Without a database the counts and values of these switches keep what they had.
    const auto onOff = [&](ListKind list, std::int32_t& count, std::uint8_t& value) {
        int defaultValue = 0;
        if (m_database)
            scanning::AskOnOff(m_database, list, mode, sig, sheetType, kind, true, count, value, defaultValue);
    };
    onOff(ListKind::Moire, type.numMoires, type.moire);
    onOff(ListKind::Outline, type.numSharpness, type.sharpness);
    onOff(ListKind::Preview, type.numPreviews, type.preview);
    onOff(ListKind::DirectionDetection, type.numDirectionDetections, type.directionDetection);
    onOff(ListKind::TiltCorrection, type.numTiltCorrections, type.tiltCorrection);
    onOff(ListKind::Shadow, type.numShadows, type.shadow);
    onOff(ListKind::PreventShowThrough, type.numPrevents, type.prevent);
    type.feederDirection = 0;
    type.bindDirection = 0;
    // The model's brightness: the middle of the scale for Copy and Print.
    type.brightness = 0;
    type.threshold = 72;
}

void ScanSettingViewMgr::takeListDefaults()
{
    if (!m_database)
        return;
    const int kind = m_dialog.getKindID();
    const int mode = scanMode();
    const int sheetType = m_dialog.current().scanInfo.sheetType;
    const platform::OSType sig = platform::kContextOneClick;
    const auto* db = m_database;
    int value = 0;
    // An empty list means the model offers nothing to choose, so the task's present value is kept
    // instead of taking a meaningless default. The same holds for resolution and colour below.
    if (!listOf<kMaxSizeItems>(
            [&](std::span<int> b, int& d) { return db->getSizeList(mode, sig, sheetType, b, d, kind); }, &value)
             .empty())
        m_dialog.setSheetSize(value);
    if (!listOf<kMaxResolutionItems>(
            [&](std::span<int> b, int& d) { return db->getResolusionList(mode, sig, sheetType, b, d, kind); }, &value)
             .empty())
        m_dialog.setRezType(value);
    if (!listOf<kMaxColorItems>(
            [&](std::span<int> b, int& d) { return db->getColorModeList(mode, sig, sheetType, b, d, kind); }, &value)
             .empty())
        m_dialog.setColorMode(value);
}

bool ScanSettingViewMgr::pictLimit() const
{
    const core::ScanPref& scan = m_dialog.current().scanInfo;
    // The type index is clamped to the table's 0 to 8 before it is used.
    const core::ScanTypeInfo& type = scan.typeInfo[std::size_t(std::clamp(scan.sheetType, 0, 8))];
    return PictRefused(IsFilmSheetType(scan.sheetType), type.sheetSize, type.resolution);
}

bool ScanSettingViewMgr::chooseType(int item)
{
    if (item < 0 || item >= m_types.count())
        return false;
    m_dialog.setSheetType(m_types.code(item));
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseColor(int item)
{
    if (item < 0 || item >= m_colors.count())
        return false;
    m_dialog.setColorMode(m_colors.code(item));
    core::ScanTypeInfo& type = m_dialog.currentType();
    // Colour mode 2 switches off moire, sharpness and show-through prevention before the rebuild.
    if (type.color == 2)
        type.moire = type.sharpness = type.prevent = 0;
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseSize(int item, QWidget* alertWindow)
{
    // The film size entry is for display, so picking it changes nothing.
    if (IsFilmSheetType(m_dialog.current().scanInfo.sheetType) || item < 0 || item >= m_sizes.count())
        return false;
    const int size = m_sizes.code(item);
    const core::ScanTypeInfo& type = m_dialog.currentType();
    // The new size is tested with the resolution already set, before anything is written;
    // chooseResolution() tests the other way round, so neither order of choosing slips past the
    // PICT rule.
    if (m_selectPict && PictRefused(false, size, type.resolution)) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, alertWindow);
        return false;
    }
    if (size == core::kLastSheetSize) {
        const std::optional<CustomScanSize> custom = m_customSize.askCustomSize(type, alertWindow);
        if (!custom)
            return false; // cancelled: the previous size stays
        core::ScanTypeInfo& edited = m_dialog.currentType();
        edited.sheetSizeCustom = custom->rect;
        edited.customScanSize_filler = custom->inches ? 1 : 0;
    }
    m_dialog.setSheetSize(size);
    core::ScanTypeInfo& changed = m_dialog.currentType();
    // Sizes 0 and 1 and the stitched sizes drop the shadow option; stitched sizes also drop tilt
    // correction and direction detection.
    if (size == 0 || size == 1 || StitchSizeFor(size))
        changed.shadow = 0;
    if (StitchSizeFor(size))
        changed.tiltCorrection = changed.directionDetection = 0;
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseResolution(int item, QWidget* alertWindow)
{
    if (item < 0 || item >= m_resolutions.count())
        return false;
    const int resolution = m_resolutions.code(item);
    const core::ScanPref& scan = m_dialog.current().scanInfo;
    if (m_selectPict && PictRefused(IsFilmSheetType(scan.sheetType), m_dialog.currentType().sheetSize, resolution)) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, alertWindow);
        return false;
    }
    m_dialog.setRezType(resolution);
    rebuild();
    return true;
}

void ScanSettingViewMgr::chooseZoom(int item)
{
    if (item >= 0 && item < m_zooms.count())
        m_dialog.setZoomInfo(item);
    // Runs even for an item out of range, so the list shows the stored zoom again.
    rebuild();
}

void ScanSettingViewMgr::chooseCustomZoom(int percent)
{
    if (percent == 0)
        return; // cancelled: the previous zoom stays
    m_dialog.setCustomZoom(percent);
    m_dialog.setZoomInfo(kCustomZoomItem);
    rebuild();
}

void ScanSettingViewMgr::chooseBrightness(int position)
{
    // A position such as 9 becomes 6. No rebuild follows because no list depends on brightness.
    m_brightness = std::clamp(position, 0, 6);
    m_dialog.setBrightnessPosition(m_brightness);
}

} // namespace oneclick::settings
