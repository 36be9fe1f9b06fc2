#include "oneclick/settings/DetailsColor.h"

#include "oneclick/ScanPaneRules.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"

#include <algorithm>
#include <array>

namespace oneclick {

scanning::ListAnswer AskColorList(
    const platform::ModelDescription* model, int scanMode, platform::OSType sig, int sheetType, int oneClickKind)
{
    scanning::ListAnswer answer;
    if (!model)
        return answer;
    std::array<int, platform::ModelDescription::kMaxColors> buffer {};
    answer.count = model->getColorModeList(scanMode, sig, sheetType, buffer, answer.defaultValue, oneClickKind);
    const int filled = std::clamp(answer.count, 0, static_cast<int>(buffer.size()));
    answer.items.assign(buffer.begin(), buffer.begin() + filled);
    answer.count = std::min(answer.count, static_cast<int>(buffer.size()));
    return answer;
}

void FillColorPop(scanning::PopupControl& popup, const scanning::ListAnswer& colors, int current)
{
    popup.clear();
    for (int code : colors.items) {
        const QString key = ColorLabelKey(code);
        if (!key.isEmpty())
            popup.add(platform::LocalizedString(key), code);
    }
    popup.selected = popup.indexOf(current);
}

void ApplyColorToBoxes(int color, const core::ScanTypeInfo& info, scanning::CheckControl& moire,
    scanning::CheckControl& sharpness, scanning::CheckControl& prevent)
{
    if (color == kTwoLevelColor) {
        for (scanning::CheckControl* box : {&moire, &sharpness, &prevent}) {
            box->on = false;
            box->enabled = false;
        }
        return;
    }
    moire.enabled = info.numMoires > 1;
    sharpness.enabled = info.numSharpness > 1;
    prevent.enabled = info.numPrevents > 1;
}

void PickColor(scanning::PopupControl& popup, int index, core::ScanTypeInfo& info, scanning::CheckControl& moire,
    scanning::CheckControl& sharpness, scanning::CheckControl& prevent)
{
    if (index < 0 || index >= popup.count())
        return;
    popup.selected = index;
    info.color = popup.codes[static_cast<std::size_t>(index)];
    ApplyColorToBoxes(info.color, info, moire, sharpness, prevent);
}

void EnableTypeChoices(scanning::PopupControl& color, scanning::PopupControl& size, scanning::PopupControl& resolution,
    scanning::TextControl& colorTitle, scanning::TextControl& sizeTitle, scanning::TextControl& resolutionTitle,
    bool on)
{
    for (scanning::PopupControl* pop : {&color, &size, &resolution})
        pop->enabled = on;
    for (scanning::TextControl* title : {&colorTitle, &sizeTitle, &resolutionTitle})
        title->enabledLook = on;
}

} // namespace oneclick
