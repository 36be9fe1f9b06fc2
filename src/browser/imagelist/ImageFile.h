#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

namespace browser {

// One entry of an image list strip: a picture file, its thumbnail (null
// until loaded), the picture's size as last recorded, its tool tip and
// whether it is a PDF (0 no, 1 one page, 2 several pages).
class ImageFile {
public:
    ImageFile() = default;
    explicit ImageFile(const QString& path)
        : _path(path)
    {
    }
    virtual ~ImageFile() = default;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Keeps `image` as the thumbnail as it is (no scaling) and records its
    // size; a tool tip is kept when one is given.
    static std::unique_ptr<ImageFile> createImageFile(
        const QImage& image, const QString& path, int pdfType, const QString& tips);
    static std::unique_ptr<ImageFile> createImageFileWithPath(const QString& path);

    // The whole picture read from the file; records its size. Null when unreadable.
    QImage image();
    const QImage& thumb() const { return _thumb; }
    const QString& path() const { return _path; }
    QSizeF size() const { return _size; }

    // The tool tip; built once from the recorded size when there is none.
    QString tips();
    bool hasTips() const { return !_tips.isNull(); }
    void setTips(const QString& tips) { _tips = tips; }

    // A copy scaled to at most 128 x 128 replaces the thumbnail; the recorded size stays.
    virtual void setThumb(const QImage& image);
    virtual int pdfType() const { return _pdfType; }
    virtual void setPdfType(int type) { _pdfType = type; }
    bool isPDF() const { return pdfType() > 0; }
    bool isMultiPDF() const { return pdfType() > 1; }

    // Shows the entry as the picture-view manager's selection.
    void select();
    // Opens the detail window on the strip's own list at this entry.
    void edit();
    // Index of the first record of the current strip's list with this path; -1 none.
    long picNum() const;

private:
    QString _path;
    QImage _thumb;
    QSizeF _size;
    QString _tips;
    int _pdfType = 0;
};

// The tool tip of a picture: its width and height in whole pixels.
QString ImageListSizeTip(const QSizeF& size);

} // namespace browser
