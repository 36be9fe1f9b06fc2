#pragma once

#include "dialogs/DialogHost.h"

#include <functional>
#include <memory>
#include <optional>

// The save-as-PDF dialog's panel, built in code: the kind, name and folder
// controls of the save dialogs above the page strip.
namespace dialogs {

class mfpSavePDFDlog;

// The one-click save dialog's row under the strip: turn the selected page
// left or right, and the pages' EXIF settings.
struct PageTools {
    std::function<void()> rotateLeft;
    std::function<void()> rotateRight;
    std::function<void()> openExif;
    std::function<bool()> exifEnabled;
};

std::unique_ptr<DialogHost> MakeSavePDFPanel(mfpSavePDFDlog& dialog, std::optional<PageTools> tools = std::nullopt);

} // namespace dialogs
