#include "oneclick/settings/ScanSettingViewMgr.h"

#include "core/alerts/Alerts.h"
#include "core/settings/Titles.h"
#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/OneclickSettingController.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"

#include <array>

namespace oneclick::settings {

namespace {

template <std::size_t N, typename Query> std::vector<int> listOf(Query query)
{
    std::array<int, N> buffer {};
    int defaultCode = 0;
    const int count = query(std::span<int>(buffer), defaultCode);
    return {buffer.begin(), buffer.begin() + std::clamp(count, 0, int(N))};
}

void select(CodePopup& popup, int code)
{
    popup.selected = -1;
    for (std::size_t i = 0; i < popup.codes.size(); ++i) {
        if (popup.codes[i] == code)
            popup.selected = int(i);
    }
}

} // namespace

ScanSettingViewMgr::ScanSettingViewMgr(OneclickSettingController& dialog, const platform::ModelDescription* database)
    : m_dialog(dialog)
    , m_database(database)
{
}

int ScanSettingViewMgr::scanMode() const
{
    return m_dialog.getKindID() == kKindFilm ? 2 : 0;
}

void ScanSettingViewMgr::initDialog()
{
    const core::ScanTypeInfo& type = m_dialog.currentType();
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
    m_types = {};
    m_colors = {};
    m_sizes = {};
    m_resolutions = {};
    if (m_database) {
        const auto* db = m_database;
        m_types.codes =
            listOf<kMaxTypeItems>([&](std::span<int> b, int& d) { return db->getTypeList(mode, sig, b, d, kind); });
        m_colors.codes = listOf<kMaxColorItems>(
            [&](std::span<int> b, int& d) { return db->getColorModeList(mode, sig, sheetType, b, d, kind); });
        m_sizes.codes = listOf<kMaxSizeItems>(
            [&](std::span<int> b, int& d) { return db->getSizeList(mode, sig, sheetType, b, d, kind); });
        m_resolutions.codes = listOf<kMaxResolutionItems>(
            [&](std::span<int> b, int& d) { return db->getResolusionList(mode, sig, sheetType, b, d, kind); });
    }
    for (int code : m_types.codes)
        m_types.labels.append(platform::LocalizedString(SheetTypeLabelKey(code)));
    for (int code : m_colors.codes)
        m_colors.labels.append(platform::LocalizedString(ColorLabelKey(code)));
    if (IsFilmSheetType(sheetType)) {
        m_sizes.codes = {type.sheetSize};
        m_sizes.labels = {platform::LocalizedString("IDS_ONECLICK_DLG_MSG_36")};
    } else {
        for (int code : m_sizes.codes)
            m_sizes.labels.append(code == core::kLastSheetSize
                    ? core::mfp_Util_MakeCustomScanSizeTitle(
                          type.sheetSizeCustom, std::uint8_t(type.customScanSize_filler))
                    : platform::LocalizedString(SheetSizeLabelKey(code)));
    }
    const QString dpi = platform::LocalizedString("IDS_ADF1_MSG_16");
    for (int code : m_resolutions.codes)
        m_resolutions.labels.append(dpi.contains(QLatin1String("%1")) ? dpi.arg(code) : QString::number(code));
    select(m_types, sheetType);
    select(m_colors, type.color);
    select(m_sizes, type.sheetSize);
    select(m_resolutions, type.resolution);

    m_zooms = {};
    const QStringList zoomKeys = ZoomItemKeys(sheetType);
    for (int i = 0; i < int(zoomKeys.size()); ++i) {
        m_zooms.codes.push_back(i);
        QString label = platform::LocalizedString(zoomKeys[i]);
        if (i == kCustomZoomItem)
            label = label.contains(QLatin1String("%1")) ? label.arg(scan.copyZoomCustom)
                                                        : QString::number(scan.copyZoomCustom);
        m_zooms.labels.append(label);
    }
    m_zooms.selected = type.copyZoom >= 0 && type.copyZoom < int(zoomKeys.size()) ? type.copyZoom : 0;
}

bool ScanSettingViewMgr::pictLimit() const
{
    const core::ScanPref& scan = m_dialog.current().scanInfo;
    const core::ScanTypeInfo& type = scan.typeInfo[std::size_t(std::clamp(scan.sheetType, 0, 8))];
    return PictRefused(IsFilmSheetType(scan.sheetType), type.sheetSize, type.resolution);
}

bool ScanSettingViewMgr::chooseType(int item)
{
    if (item < 0 || item >= int(m_types.codes.size()))
        return false;
    m_dialog.setSheetType(m_types.codes[std::size_t(item)]);
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseColor(int item)
{
    if (item < 0 || item >= int(m_colors.codes.size()))
        return false;
    m_dialog.setColorMode(m_colors.codes[std::size_t(item)]);
    core::ScanTypeInfo& type = m_dialog.currentType();
    if (type.color == 2)
        type.moire = type.sharpness = type.prevent = 0;
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseSize(int item, QWidget* alertWindow)
{
    if (IsFilmSheetType(m_dialog.current().scanInfo.sheetType) || item < 0 || item >= int(m_sizes.codes.size()))
        return false;
    const int size = m_sizes.codes[std::size_t(item)];
    const core::ScanTypeInfo& type = m_dialog.currentType();
    if (m_selectPict && PictRefused(false, size, type.resolution)) {
        core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_ERROR13_MSG_2"), {}, alertWindow);
        return false;
    }
    m_dialog.setSheetSize(size);
    core::ScanTypeInfo& changed = m_dialog.currentType();
    if (size == 0 || size == 1 || StitchSizeFor(size))
        changed.shadow = 0;
    if (StitchSizeFor(size))
        changed.tiltCorrection = changed.directionDetection = 0;
    rebuild();
    return true;
}

bool ScanSettingViewMgr::chooseResolution(int item, QWidget* alertWindow)
{
    if (item < 0 || item >= int(m_resolutions.codes.size()))
        return false;
    const int resolution = m_resolutions.codes[std::size_t(item)];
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
    if (item >= 0 && item < int(m_zooms.codes.size()))
        m_dialog.setZoomInfo(item);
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
    m_brightness = std::clamp(position, 0, 6);
    m_dialog.setBrightnessPosition(m_brightness);
}

} // namespace oneclick::settings
