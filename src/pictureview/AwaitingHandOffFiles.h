#pragma once

#include "pictureview/AwaitingNeighbourSlot.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/ingesta/ImageGeometry.h"

#include <cstdint>
#include <vector>

namespace pictureview {

// Placeholder awaiting the picture-view manager's hand-off files (the
// variant that writes into the work folder's "QPX" subfolder, applying the
// grid's unsaved trimming, quarter turns and mirrors). The placeholder
// prepares nothing and answers NO, so the picture is skipped.
class HandOffFiles : public InstalledNeighbour<HandOffFiles> {
public:
    virtual ~HandOffFiles() = default;
    // `trimRatio` null: no trimming. `supportTypes` empty: keep the type.
    virtual bool mSetupAESendFile2(const platform::FSSpec& /*source*/, platform::FSSpec& /*forSendFile*/,
        const platform::TrimRatio* /*trimRatio*/, std::int32_t /*rotateKind*/, bool /*reverseH*/, bool /*reverseV*/,
        const std::vector<platform::OSType>& /*supportTypes*/)
    {
        return false;
    }
};

} // namespace pictureview
