#pragma once

#include "core/links/InstalledNeighbour.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/ingesta/ImageGeometry.h"

#include <cstdint>
#include <vector>

namespace pictureview {

// Prepares the pages handed to photo and album printing in the scan modes:
// the hand-off file in the work folder's "QPX" subfolder, with the grid's
// unsaved trimming, quarter turns and mirrors applied. The save engine of
// the picture-view manager does it unless another preparer is installed.
class HandOffFiles : public core::InstalledNeighbour<HandOffFiles> {
public:
    virtual ~HandOffFiles() = default;
    // `trimRatio` null: no trimming. `supportTypes` empty: keep the type.
    virtual bool mSetupAESendFile2(const platform::FSSpec& source, platform::FSSpec& forSendFile,
        const platform::TrimRatio* trimRatio, std::int32_t rotateKind, bool reverseH, bool reverseV,
        const std::vector<platform::OSType>& supportTypes) = 0;
};

} // namespace pictureview
