#pragma once

#include <QString>

namespace platform {
struct PicData;
}

namespace pdfedit {

// What a correction run asks of the picture view and the image list (the tray).
// Saved copies are reported by MendoraControler::copySaved.
class MendoraNeighbours {
public:
    virtual ~MendoraNeighbours() = default;
    // Whether a checked picture can be corrected: no PDF, a known depth above 1 bit.
    virtual bool isColorCorrectAvailableByPicData(platform::PicData& record) = 0;
    // The picture selected in the tray; empty when none is.
    virtual QString selectedTrayPicture() const = 0;
};

} // namespace pdfedit
