#pragma once

#include "scanning/action/PageExifList.h"

namespace scanning::action {

// The program's one EXIF list (the picture-view writers read it too) as a
// scan action sees it.
class SharedPageExifList final : public PageExifList {
public:
    void removeAllData() override;
    void addExifDataAtPath(const QString& path, bool isGray, bool isFilm) override;
    void setCurrentExifDataAtItemID(int index) override;
    bool hasCurrentExifData() const override;
    void setCurrentImageSize(int width, int height) override;
    void applyCurrentUserData() override;
    void disposeUserData() override;
};

} // namespace scanning::action
