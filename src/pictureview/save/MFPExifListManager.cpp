/*
 * Builds one EXIF record per scanned page and hands records out by index, with bounds checks, from
 * a single shared list.
 */
#include "pictureview/save/MFPExifListManager.h"

#include "core/settings/MFPGlobal.h"
#include "platform/ingesta/ImageInfo.h"

#include <QDateTime>
#include <cmath>

namespace pictureview::save {

MFPExifListManager& MFPExifListManager::sharedMFPExifListManager()
{
    static MFPExifListManager list;
    return list;
}

void MFPExifListManager::addExifDataAtPath(const QString& path, bool isGray, bool isFilm)
{
    platform::MFPEXIFManager record;
    // The camera model of a scan is the printer that scanned it.
    record.setModelName(core::gMFPGlobal.currentModelName.toQString());
    record.setScanDate(QDateTime::currentDateTime());
    record.setGrayColor(isGray);
    platform::ingesta::ImageInfo info;
    // An unreadable file still gets its record, only without size and resolution, so indexes keep
    // matching the pages.
    if (platform::ingesta::ReadImageInfo(path.toStdString(), info) == platform::noErr) {
        record.setImageSize(QSizeF(double(info.width), double(info.height)));
        // Fractions are cut, not rounded: 299.9 becomes 299.
        record.setResolution(int(std::trunc(info.xResolution)), int(std::trunc(info.yResolution)));
    }
    record.setPenetration(isFilm);
    m_records.push_back(std::move(record));
}

void MFPExifListManager::removeAllData()
{
    m_records.clear();
    // An index kept from the old job would make a record of the next one current.
    m_current = -1;
}

void MFPExifListManager::removeDataAtItemID(int index)
{
    if (index >= 0 && index < exifDataNum())
        m_records.erase(m_records.begin() + index);
}

platform::MFPEXIFManager* MFPExifListManager::exifDataAtItemID(int index)
{
    // The pointer leads into the vector, so adding or removing records can invalidate it.
    return index >= 0 && index < exifDataNum() ? &m_records[std::size_t(index)] : nullptr;
}

} // namespace pictureview::save
