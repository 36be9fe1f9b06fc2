#pragma once

#include "platform/acquira/ScanEvents.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QImage>
#include <functional>

namespace scanning::merge {

// The controller that opened a stitch window, as its scanning object reaches
// it: the document and photo controller or a one-click run. Each opener
// fills this in when it opens the window.
struct MergeOpener {
    // The opener's scan callback and the context it expects; the window's
    // passes report their pages and their end through it.
    platform::ScanCallbackProc scanCallback = nullptr;
    void* scanContext = nullptr;
    // The opener's scanner; the program's scanner object when left empty.
    std::function<int(int highSpeedCrop)> openScanner;
    std::function<platform::OSErr(platform::ScanCallbackProc, void*)> scan;
    std::function<void()> closeScanner;
    // Takes the merged page: its scaled-down picture, the image ID and the file.
    std::function<void(const QImage* image, int imageID, const platform::FSSpec& spec)> setScannedImage;
    // Ends the opener's run: 0 when the stitch was finished, 1 when it was given up.
    std::function<void(int code)> afterLaunchingRaxel;
};

} // namespace scanning::merge
