#pragma once

#include <QString>

// Placeholder awaiting the EXIF settings: what the scan action calls of the
// EXIF list of the scanned pages. Until it lands the list keeps nothing and
// has no current record.

namespace scanning::action {

// The EXIF list of the scanned pages (MFPExifListManager). The current
// record's pixel size is what the JPEG writer stores.
class MFPExifListManager {
public:
    virtual ~MFPExifListManager() = default;
    virtual void removeAllData() { }
    virtual void addExifDataAtPath(const QString& /*path*/, bool /*isGray*/, bool /*isFilm*/) { }
    virtual void setCurrentExifDataAtItemID(int /*index*/) { }
    virtual bool hasCurrentExifData() const { return false; }
    // setImageSize: of the current record.
    virtual void setCurrentImageSize(int /*width*/, int /*height*/) { }
    // createUserData of the current record, handed to the export framework's
    // SetUserData (none without a current record).
    virtual void applyCurrentUserData() { }
    virtual void disposeUserData() { }
};

} // namespace scanning::action
