#pragma once

#include <functional>

class QWidget;

namespace pictureview {
class PicGridModel;
}

// The two size checks the save dialog runs before it accepts a kind with a
// size limit: the picture view's, over the checked pictures, and the
// application core's, over the files scanned through the scanner driver's
// dialog. The program registers both at start; unregistered (in tests),
// every check passes. Each registered function shows its own alert over
// `dialog`.
namespace dialogs {

// mfpPicViewManage::mValidateImageSize (grid, SaveFileKind, window, out flag
// or null, out flag or null) -> whether every checked picture fits the kind.
using ValidateImageSizeService = std::function<bool(
    pictureview::PicGridModel* grid, int fileKind, QWidget* dialog, char* pdfHighCompression, char* pdfDetailSetting)>;
// mfpAppDelegate::mLaunchRaxelCheckImage (SaveFileKind, window) -> whether
// every registered scanned file fits the kind.
using LaunchRaxelCheckImageService = std::function<bool(int fileKind, QWidget* dialog)>;

void SetValidateImageSizeService(ValidateImageSizeService service);
void SetLaunchRaxelCheckImageService(LaunchRaxelCheckImageService service);

bool mValidateImageSize(
    pictureview::PicGridModel* grid, int fileKind, QWidget* dialog, char* pdfHighCompression, char* pdfDetailSetting);
bool mLaunchRaxelCheckImage(int fileKind, QWidget* dialog);

} // namespace dialogs
