#pragma once

#include "browser/imagelist/ImageFile.h"
#include "platform/listora/Listora.h"

#include <QSet>
#include <memory>
#include <vector>

namespace browser {

// The entries of one strip, kept twice in one order: as ImageFile objects for
// the display and as whole picture records in the strip's own picture list,
// on which the picture-view manager runs its actions. Every change goes
// through here and edits both at the same place, so entry i and record i
// always name the same file, and a path is listed at most once.
class ImageListEntries {
public:
    // The list is bound to `view` (its parent view) and is not made current.
    explicit ImageListEntries(void* view);
    ~ImageListEntries();
    ImageListEntries(const ImageListEntries&) = delete;
    ImageListEntries& operator=(const ImageListEntries&) = delete;

    int count() const { return int(m_entries.size()); }
    ImageFile& at(int index) const { return *m_entries[std::size_t(index)]; }
    bool contains(const QString& path) const { return m_paths.contains(path); }
    int indexOfPath(const QString& path) const;
    int indexOf(const ImageFile& entry) const;

    // Inserts the entry and a copy of the record (with the entry's path) at
    // `index`, or appends for -1 or an index past the end. Null, and nothing
    // added, when the path is listed already.
    ImageFile* insert(int index, std::unique_ptr<ImageFile> entry, const platform::PicData& record);
    void removeAt(int index);
    void clear();
    // The record of `path` becomes a copy of `record`; NO when none has that path.
    bool updateRecord(const QString& path, const platform::PicData& record);

    platform::Listora& listora() const { return *m_list; }

private:
    std::vector<std::unique_ptr<ImageFile>> m_entries;
    QSet<QString> m_paths;
    std::unique_ptr<platform::Listora> m_list;
};

} // namespace browser
