#pragma once

#include "platform/fundora/MFPEXIFManager.h"

#include <QString>
#include <vector>

namespace pictureview::save {

// The EXIF records of the pages of the current save, mail or application
// job, one per scanned page in scan order (the item ID is the page's index),
// and the record the next JPEG writer takes. The current record is held by
// index, so emptying or shrinking the list never leaves it dangling.
class MFPExifListManager {
public:
    static MFPExifListManager& sharedMFPExifListManager();

    // A new record for the scanned file at `path`: the current printer's
    // model, this program's name and version, now as scan date, the file's
    // pixel size and resolution.
    void addExifDataAtPath(const QString& path, bool isGray, bool isFilm);
    void removeAllData();
    void removeDataAtItemID(int index);
    int exifDataNum() const { return static_cast<int>(m_records.size()); }
    // The records themselves; the EXIF settings dialog edits them in place.
    std::vector<platform::MFPEXIFManager>& exifDateList() { return m_records; }
    platform::MFPEXIFManager* exifDataAtItemID(int index);
    // Any index outside the list makes no record current.
    void setCurrentExifDataAtItemID(int index) { m_current = index; }
    platform::MFPEXIFManager* currentExifData() { return exifDataAtItemID(m_current); }

private:
    std::vector<platform::MFPEXIFManager> m_records;
    int m_current = -1;
};

} // namespace pictureview::save
