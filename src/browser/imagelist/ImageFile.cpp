/*
 * Implements one strip entry, which reads its picture on demand, holds a bounded thumbnail and
 * hands selecting and opening to the installed manager link. The recorded size comes from the
 * creating image or from a successful image() read, and tips() builds its text from that size on
 * first need. picNum() leads back from the entry to its record in the current strip's list,
 * matching by path.
 */
#include "browser/imagelist/ImageFile.h"

#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListGeometry.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListView.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"

#include <QImageReader>
#include <QPainter>

namespace browser {

QString ImageListSizeTip(const QSizeF& size)
{
    return platform::LocalizedString(QStringLiteral("IDS_SCAN2_MSG_8"))
        .arg(QString::number(int(size.width())), QString::number(int(size.height())));
}

std::unique_ptr<ImageFile> ImageFile::createImageFile(
    const QImage& image, const QString& path, int pdfType, const QString& tips)
{
    auto entry = std::make_unique<ImageFile>(path);
    entry->_pdfType = pdfType;
    if (!image.isNull()) {
        entry->_thumb = image;
        entry->_size = image.size();
    }
    if (!tips.isNull())
        entry->_tips = tips;
    return entry;
}

std::unique_ptr<ImageFile> ImageFile::createImageFileWithPath(const QString& path)
{
    return std::make_unique<ImageFile>(path);
}

QImage ImageFile::image()
{
    QImageReader reader(_path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    // A failed read leaves the size recorded earlier in place.
    if (!picture.isNull())
        _size = picture.size();
    return picture;
}

QString ImageFile::tips()
{
    // The test is for null, not empty, so an empty tip set by a caller is kept. Once built, the
    // text stays even if image() later records another size.
    if (_tips.isNull())
        _tips = ImageListSizeTip(_size);
    return _tips;
}

void ImageFile::setThumb(const QImage& image)
{
    // A 4000 x 3000 picture gives 128 x 96. A null image gives a 1 x 1 transparent thumbnail, so
    // thumb() is no longer null afterwards.
    const QSizeF size = ImageFileThumbSize(image.size());
    QImage scaled(int(size.width()), int(size.height()), QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), size), image);
    }
    _thumb = scaled;
}

void ImageFile::select()
{
    ImageListManagerLink::shared().mAct_SelectListView(*this);
}

void ImageFile::edit()
{
    ImageListManagerLink::shared().mAct_DetailFromImageListView(*this);
}

long ImageFile::picNum() const
{
    ImageListView* strip = ImageListView::sharedImageListView();
    platform::Listora* list = strip ? strip->listora() : nullptr;
    if (!list || !list->getPicDataH())
        return -1;
    // The lock is held for as long as the record pointer is in use.
    const platform::ListoraLock lock(list);
    const platform::PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        if (records[i].pathNSStr == _path)
            return i;
    }
    return -1;
}

} // namespace browser
