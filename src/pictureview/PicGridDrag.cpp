/*
 * Makes the picture and the data that a drag out of the grid carries, and reads the item IDs back
 * at the drop. mMakeDragMimeData writes a count followed by that many 32-bit IDs and mDragItemIDs
 * reads the same layout, so the two must change together.
 */
#include "pictureview/PicGridDrag.h"

#include <QDataStream>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <cmath>

namespace pictureview {

QImage mMakeDragImage(const QImage& picture, const QSizeF& size, int count)
{
    const int width = int(std::lround(size.width()));
    const int height = int(std::lround(size.height()));
    // At least one pixel each way, since a painter cannot work on an empty image. The true size is
    // tested again before it is used as a divisor.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!picture.isNull() && width > 0 && height > 0) {
        // The larger ratio makes both sides fit. A 400 x 200 picture in a 100 x 100 image has
        // ratios 4 and 2; dividing by 4 gives 100 x 50, placed 25 from the top.
        const double factor = std::max(double(picture.width()) / width, double(picture.height()) / height);
        const double w = std::round(picture.width() / factor);
        const double h = std::round(picture.height() / factor);
        const QRectF target(std::round((width - w) / 2), std::round((height - h) / 2), w, h);
        painter.setOpacity(0.7);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        painter.setOpacity(1.0);
    }
    if (count > 1) {
        // 30 x 30 points, 32 left of the right edge, 2 above the bottom edge.
        const QRectF disk(width - 32, height - 2 - 30, 30, 30);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(255, 0, 0, 128));
        painter.drawEllipse(disk);
        painter.drawText(disk, Qt::AlignCenter, QString::number(count));
    }
    return image;
}

QMimeData* mMakeDragMimeData(const std::vector<platform::PicData>& records)
{
    QByteArray ids;
    QDataStream stream(&ids, QIODevice::WriteOnly);
    stream << qint32(records.size());
    QList<QUrl> files;
    for (const platform::PicData& record : records) {
        // The ID is written even when the record has no file on disk, so the count above holds
        // while the URL list may be shorter.
        stream << qint32(record.itemID);
        if (!record.pathNSStr.isEmpty() && QFileInfo(record.pathNSStr).isFile())
            files.push_back(QUrl::fromLocalFile(record.pathNSStr));
    }
    // Has no owner yet; the caller must hand it to a drag or delete it.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPicDragMimeType), ids);
    if (!files.isEmpty())
        data->setUrls(files);
    return data;
}

std::vector<std::int32_t> mDragItemIDs(const QMimeData* data)
{
    const QString type = QString::fromLatin1(kPicDragMimeType);
    if (!data || !data->hasFormat(type))
        return {};
    const QByteArray bytes = data->data(type);
    QDataStream stream(bytes);
    qint32 count = 0;
    // Three IDs need 12 bytes after the 4 of the count, so at least 16 in all. The check comes
    // before reserve, which would otherwise allocate whatever the count says, and multiplies in 64
    // bits so that a huge count cannot wrap.
    stream >> count;
    // Each ID takes four bytes: a count the data cannot hold is refused.
    if (stream.status() != QDataStream::Ok || count < 0 || qint64(count) * 4 > bytes.size() - 4)
        return {};
    std::vector<std::int32_t> ids;
    ids.reserve(std::size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        qint32 id = 0;
        stream >> id;
        ids.push_back(id);
    }
    if (stream.status() != QDataStream::Ok)
        return {};
    return ids;
}

} // namespace pictureview
