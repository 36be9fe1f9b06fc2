#pragma once

#include "scanning/media/MediaModeNeighbours.h"

namespace core {

// The browser's image list as the media and scanning controllers read it.
class ProgramMediaImageList final : public scanning::media::MediaImageList {
public:
    QString selectedPath() override;
    int hilitedIndex() override;
    bool openDetail(const QString& path) override;
    void validateAllImages() override;
};

} // namespace core
