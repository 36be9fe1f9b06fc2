/*
 * Keeps a strip's entry objects, its path set and its picture list in step. Insertion, removal and
 * clearing change all three together, and the path set both refuses duplicates and answers quickly
 * when a path is absent. Because paths are unique, an index found among the entries is also valid
 * for the records.
 */
#include "browser/imagelist/ImageListEntries.h"

namespace browser {

ImageListEntries::ImageListEntries(void* view)
{
    // Making a list does not change which list is current.
    platform::Listora* current = platform::Listora::currentListora();
    platform::OSErr error = platform::noErr;
    m_list = std::make_unique<platform::Listora>(0, &error, view);
    platform::Listora::setCurrentListora(current);
}

ImageListEntries::~ImageListEntries()
{
    // The current list is held as a plain pointer, so it must be reset before m_list is destroyed
    // with this object.
    if (platform::Listora::currentListora() == m_list.get())
        platform::Listora::setCurrentListora(nullptr);
}

int ImageListEntries::indexOfPath(const QString& path) const
{
    if (!m_paths.contains(path))
        return -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->path() == path)
            return int(i);
    }
    return -1;
}

int ImageListEntries::indexOf(const ImageFile& entry) const
{
    // Compares addresses, so another ImageFile with the same path is not found.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].get() == &entry)
            return int(i);
    }
    return -1;
}

ImageFile* ImageListEntries::insert(int index, std::unique_ptr<ImageFile> entry, const platform::PicData& record)
{
    if (!entry || m_paths.contains(entry->path()))
        return nullptr;
    platform::PicData copy = record;
    copy.pathNSStr = entry->path();
    // The pointer is taken before the entry is moved into the vector, which owns it from then on.
    ImageFile* added = entry.get();
    m_paths.insert(entry->path());
    // With three entries, -1 and 3 both append, while 1 puts the entry before the present second
    // one.
    if (index < 0 || index >= count()) {
        m_entries.push_back(std::move(entry));
        m_list->addData(copy);
    } else {
        m_entries.insert(m_entries.begin() + index, std::move(entry));
        m_list->insertData(copy, index);
    }
    return added;
}

void ImageListEntries::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    // A copy of the path is needed, since erasing the entry destroys the original.
    const QString path = m_entries[std::size_t(index)]->path();
    // Paths are unique, so the first record with the path is record `index`.
    m_list->deleteData(path);
    m_paths.remove(path);
    m_entries.erase(m_entries.begin() + index);
}

void ImageListEntries::clear()
{
    m_entries.clear();
    m_paths.clear();
    m_list->deleteAll();
}

bool ImageListEntries::updateRecord(const QString& path, const platform::PicData& record)
{
    const int index = indexOfPath(path);
    if (index < 0 || !m_list->getPicDataH())
        return false;
    // The record is reached by pointer, so the list stays locked until the assignments are done.
    const platform::ListoraLock lock(m_list.get());
    platform::PicData& stored = m_list->getPicDataH()[index];
    stored = record;
    // The strip's record keeps naming its entry's file.
    stored.pathNSStr = path;
    return true;
}

} // namespace browser
