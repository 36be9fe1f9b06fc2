#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <list>

namespace pictureview {

// The row images last written or read, kept in memory in front of their
// files in "LINECACHE" so that a repaint does not decode them again. An
// entry is named by its file; the grid forgets it whenever it removes the
// file. The least recently used entries go once `byteBudget` is passed; the
// most recent one always stays.
class PicGridRowImages {
public:
    explicit PicGridRowImages(qsizetype byteBudget = qsizetype(32) << 20);

    // The image of `path`: from memory, else read from the file and kept;
    // null when the file cannot be read.
    QImage read(const QString& path);
    // `image` was just written to `path`.
    void keep(const QString& path, const QImage& image);
    void forget(const QString& path);
    void clear();

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        QString path;
        QImage image;
    };
    void trim();

    std::list<Entry> m_entries; // the most recently used first
    qsizetype m_bytes = 0;
    qsizetype m_budget;
};

} // namespace pictureview
