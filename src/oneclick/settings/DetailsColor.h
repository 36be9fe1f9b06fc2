#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"
#include "scanning/ModelLists.h"
#include "uikit/PanelControls.h"

namespace platform {
class ModelDescription;
} // namespace platform

// The colour part that both one-click details dialogs add to their scan
// dialogs: the colour list, its pop-up, and the boxes the two-level mode
// takes away.
namespace oneclick {

// The two-level colour mode: no moire reduction, sharpness or show-through prevention.
inline constexpr int kTwoLevelColor = 2;

scanning::ListAnswer AskColorList(
    const platform::ModelDescription* model, int scanMode, platform::OSType sig, int sheetType, int oneClickKind);

// Refills the pop-up with the listed codes that have a label (0, 1, 2) and
// selects `current`.
void FillColorPop(uikit::PopupState& popup, const scanning::ListAnswer& colors, int current);

// Colour 2 unchecks and disables the three boxes; any other colour enables
// each box whose list offers a choice (the values stay).
void ApplyColorToBoxes(int color, const core::ScanTypeInfo& info, uikit::CheckControl& moire,
    uikit::CheckControl& sharpness, uikit::CheckControl& prevent);

// The user's pick in the colour pop-up: selects it, stores its code in
// `info` and applies it to the three boxes. An index outside the list is ignored.
void PickColor(uikit::PopupState& popup, int index, core::ScanTypeInfo& info, uikit::CheckControl& moire,
    uikit::CheckControl& sharpness, uikit::CheckControl& prevent);

// Type 8 (automatic) takes the colour, size and resolution choices away and greys their titles.
void EnableTypeChoices(uikit::PopupState& color, uikit::PopupState& size, uikit::PopupState& resolution,
    uikit::TextControl& colorTitle, uikit::TextControl& sizeTitle, uikit::TextControl& resolutionTitle, bool on);

} // namespace oneclick
