/*
 * Holds two replaceable callbacks and forwards the save and mail dialogs' size checks to them,
 * answering true while a callback is empty.
 */
#include "dialogs/SizeCheckServices.h"

namespace dialogs {
namespace {

ValidateImageSizeService& validateImageSize()
{
    // Built on the first call, so a setter may run at any point of start-up without depending on
    // the order in which globals are initialised.
    static ValidateImageSizeService service;
    return service;
}

LaunchRaxelCheckImageService& launchRaxelCheckImage()
{
    static LaunchRaxelCheckImageService service;
    return service;
}

} // namespace

void SetValidateImageSizeService(ValidateImageSizeService service)
{
    validateImageSize() = std::move(service);
}

void SetLaunchRaxelCheckImageService(LaunchRaxelCheckImageService service)
{
    launchRaxelCheckImage() = std::move(service);
}

bool mValidateImageSize(
    pictureview::PicGridModel* grid, int fileKind, QWidget* dialog, char* pdfHighCompression, char* pdfDetailSetting)
{
    // Both flags are preset to 1 before the callback runs, so a caller reads 1 when no callback is
    // registered or when it leaves them alone. Either pointer may be null.
    if (pdfHighCompression)
        *pdfHighCompression = 1;
    if (pdfDetailSetting)
        *pdfDetailSetting = 1;
    return !validateImageSize() || validateImageSize()(grid, fileKind, dialog, pdfHighCompression, pdfDetailSetting);
}

bool mLaunchRaxelCheckImage(int fileKind, QWidget* dialog)
{
    return !launchRaxelCheckImage() || launchRaxelCheckImage()(fileKind, dialog);
}

} // namespace dialogs
