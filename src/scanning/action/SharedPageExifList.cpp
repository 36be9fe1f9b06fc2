/*
 * Forwards a scan action's EXIF calls to the shared list manager and hands the current record to
 * CEmitra as user data. Because the state is shared, a record has to be made current before its
 * size is set or its data applied.
 */
#include "scanning/action/SharedPageExifList.h"

#include "pictureview/save/MFPExifListManager.h"
#include "platform/emitra/CEmitra.h"

namespace scanning::action {

namespace {

pictureview::save::MFPExifListManager& List()
{
    return pictureview::save::MFPExifListManager::sharedMFPExifListManager();
}

} // namespace

void SharedPageExifList::removeAllData()
{
    List().removeAllData();
}

void SharedPageExifList::addExifDataAtPath(const QString& path, bool isGray, bool isFilm)
{
    List().addExifDataAtPath(path, isGray, isFilm);
}

void SharedPageExifList::setCurrentExifDataAtItemID(int index)
{
    List().setCurrentExifDataAtItemID(index);
}

bool SharedPageExifList::hasCurrentExifData() const
{
    return List().currentExifData() != nullptr;
}

// Without a current record the size is dropped silently.
void SharedPageExifList::setCurrentImageSize(int width, int height)
{
    if (platform::MFPEXIFManager* record = List().currentExifData())
        record->setImageSize(QSizeF(width, height));
}

// With no current record this clears the user data, so data set for an earlier page does not
// linger.
void SharedPageExifList::applyCurrentUserData()
{
    const platform::MFPEXIFManager* record = List().currentExifData();
    platform::CEmitra::SetUserData(record ? std::optional(record->createUserData()) : std::nullopt);
}

void SharedPageExifList::disposeUserData()
{
    platform::CEmitra::SetUserData(std::nullopt);
}

} // namespace scanning::action
