#pragma once

#include "platform/fundora/MFPEXIFManager.h"

#include <QVariant>
#include <vector>

namespace dialogs {

// The editable EXIF items of a record (title to user comment and their
// enabled flags) copied onto another record; the scan's own values stay.
void CopyEditableExifItems(const platform::MFPEXIFManager& from, platform::MFPEXIFManager& to);

// The last used EXIF settings as stored under "ExifSetting".
QString ExifSettingKey();
QVariantMap ExifSettingToStored(const platform::MFPEXIFManager& record);
// Each key present sets its item; "UseItem" sets the ten enabled flags only
// when it holds ten of them. Anything else keeps the record's values.
void ExifSettingFromStored(const QVariant& stored, platform::MFPEXIFManager& record);

// One opening of the EXIF settings: a working record per file holding what
// the controls show, the take-over state per file, and where Apply writes.
class ExifSettingSession {
public:
    // `list` is the EXIF list's records; `fileList` the item ID of each file
    // (empty: 0 to count-1).
    ExifSettingSession(std::vector<platform::MFPEXIFManager>& list, std::vector<int> fileList, int fileCount);

    int fileCount() const { return int(m_working.size()); }
    platform::MFPEXIFManager& working(int file) { return m_working[std::size_t(file)]; }
    // The list record of a file, or none when its item ID is outside the list.
    platform::MFPEXIFManager* listRecord(int file);
    bool takeOver(int file) const { return m_takeOver[std::size_t(file)]; }
    void setTakeOver(int file, bool on) { m_takeOver[std::size_t(file)] = on; }
    // Writes every file's working items into its list record.
    void apply();

private:
    std::vector<platform::MFPEXIFManager>& m_list;
    std::vector<int> m_fileList;
    std::vector<platform::MFPEXIFManager> m_working;
    std::vector<bool> m_takeOver;
};

} // namespace dialogs
