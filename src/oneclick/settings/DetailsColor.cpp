/*
 * Fills the colour pop-up of the one-click details dialogs and keeps three correction boxes in
 * step with the chosen colour. AskColorList gets the codes from the printer model, FillColorPop
 * turns them into labelled entries, and PickColor stores the user's choice and passes it to
 * ApplyColorToBoxes. The pop-up's own codes are what count after filling, because codes without a
 * label are left out.
 */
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
    // Without a model the answer stays as constructed.
    if (!model)
        return answer;
    std::array<int, platform::ModelDescription::kMaxColors> buffer {};
    answer.count = model->getColorModeList(scanMode, sig, sheetType, buffer, answer.defaultValue, oneClickKind);
    // The reported count may exceed the buffer or be negative; only entries that exist in the
    // buffer are copied.
    const int filled = std::clamp(answer.count, 0, static_cast<int>(buffer.size()));
    answer.items.assign(buffer.begin(), buffer.begin() + filled);
    answer.count = std::min(answer.count, static_cast<int>(buffer.size()));
    return answer;
}

void FillColorPop(uikit::PopupState& popup, const scanning::ListAnswer& colors, int current)
{
    popup.clear();
    for (int code : colors.items) {
        const QString key = ColorLabelKey(code);
        if (!key.isEmpty())
            popup.add(platform::LocalizedString(key), code);
    }
    // Looked up after filling, by code and not by list position: with an unlabelled code skipped,
    // the two positions differ.
    popup.selected = popup.indexOf(current);
}

void ApplyColorToBoxes(int color, const core::ScanTypeInfo& info, uikit::CheckControl& moire,
    uikit::CheckControl& sharpness, uikit::CheckControl& prevent)
{
    if (color == kTwoLevelColor) {
        for (uikit::CheckControl* box : {&moire, &sharpness, &prevent}) {
            box->on = false;
            box->enabled = false;
        }
        return;
    }
    // A list with one entry offers no choice, so its box stays disabled. Leaving the two-level
    // colour enables boxes again but does not restore the checks it removed.
    moire.enabled = info.numMoires > 1;
    sharpness.enabled = info.numSharpness > 1;
    prevent.enabled = info.numPrevents > 1;
}

void PickColor(uikit::PopupState& popup, int index, core::ScanTypeInfo& info, uikit::CheckControl& moire,
    uikit::CheckControl& sharpness, uikit::CheckControl& prevent)
{
    if (index < 0 || index >= popup.count())
        return;
    popup.selected = index;
    // The code is stored before the boxes are updated, so both work from the same colour.
    info.color = popup.code(index);
    ApplyColorToBoxes(info.color, info, moire, sharpness, prevent);
}

void EnableTypeChoices(uikit::PopupState& color, uikit::PopupState& size, uikit::PopupState& resolution,
    uikit::TextControl& colorTitle, uikit::TextControl& sizeTitle, uikit::TextControl& resolutionTitle, bool on)
{
    for (uikit::PopupState* pop : {&color, &size, &resolution})
        pop->enabled = on;
    for (uikit::TextControl* title : {&colorTitle, &sizeTitle, &resolutionTitle})
        title->enabledLook = on;
}

} // namespace oneclick
