#pragma once

#include <QString>

namespace scanning::action {

// What a scan action calls of the EXIF records of its pages: filled before
// the save, mail or application step, one record per page in scan order;
// the JPEG writer takes the current record.
class PageExifList {
public:
    virtual ~PageExifList() = default;
    virtual void removeAllData() = 0;
    virtual void addExifDataAtPath(const QString& path, bool isGray, bool isFilm) = 0;
    virtual void setCurrentExifDataAtItemID(int index) = 0;
    virtual bool hasCurrentExifData() const = 0;
    // setImageSize: of the current record.
    virtual void setCurrentImageSize(int width, int height) = 0;
    // The current record's EXIF handed to the export framework for the next
    // JPEG (none without a current record), and taken back after it.
    virtual void applyCurrentUserData() = 0;
    virtual void disposeUserData() = 0;
};

} // namespace scanning::action
