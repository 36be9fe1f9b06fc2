/*
 * Loads a picture's thumbnail in the background and announces the outcome. A factory creates the
 * object and passes it to start, which registers it and issues the request. The answer comes back
 * to dataPrepared, which stores the thumbnail or marks the file invalid, lets a subclass adjust
 * the result and then posts the notification.
 */
#include "pdfedit/grid/QECImageFile.h"

#include "pdfedit/grid/QECObjectRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ingesta/QECFileManager.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace pdfedit {

QECImageFile::QECImageFile(QString path)
    : m_path(std::move(path))
{
}

QECImageFile::~QECImageFile()
{
    // The request's callback holds a bare pointer to this object, so it must be withdrawn before
    // the object is gone.
    platform::QECFileManager::defaultManager().unregisterObject(this);
    QECObjectRegistry::shared().remove(m_identity);
}

std::shared_ptr<QECImageFile> QECImageFile::imageFileAtPath(const QString& path)
{
    if (!isImageFileAtPath(path))
        return nullptr;
    std::shared_ptr<QECImageFile> file(new QECImageFile(path));
    start(file);
    return file;
}

bool QECImageFile::isImageFileAtPath(const QString& path)
{
    return platform::QECFileManager::isSupportedFile(path);
}

// Kept out of the constructor because the registry needs the shared pointer, and because a virtual
// call made there would not reach a subclass's requestData.
void QECImageFile::start(const std::shared_ptr<QECImageFile>& file)
{
    file->m_identity = QECObjectRegistry::shared().add(file);
    file->requestData();
}

void QECImageFile::requestData()
{
    requestPictureData();
}

void QECImageFile::requestPictureData()
{
    // The manager sends nothing once the destructor has unregistered us.
    platform::QECFileManager::defaultManager().requireData(
        this, [this](const QVariantMap& data) { dataPrepared(data); }, m_path);
}

QString QECImageFile::name() const
{
    return QFileInfo(m_path).fileName();
}

QImage QECImageFile::thumbnail()
{
    // Also discards a thumbnail that setThumbnail stored after the file was marked invalid.
    if (m_invalid)
        m_thumbnail = QImage();
    return m_thumbnail;
}

void QECImageFile::markInvalid()
{
    m_invalid = true;
    m_thumbnail = QImage();
}

void QECImageFile::dataPrepared(const QVariantMap& data)
{
    // An answer without a result reads as -1 and counts as a failure.
    if (data.value(QStringLiteral("result"), -1).toInt() != 0) {
        markInvalid();
    } else {
        const QImage thumbnail = data.value(QStringLiteral("thumbnail")).value<QImage>();
        // A successful answer without a picture keeps the thumbnail held so far and does not make
        // the file invalid.
        if (!thumbnail.isNull())
            m_thumbnail = thumbnail;
    }
    // Runs before the post, so that observers see the thumbnail as the subclass left it.
    didPrepare();
    platform::NotificationCenter::defaultCenter().post(kQECImageFilePrepared, this);
}

QString QECImageFile::ellipsedName(const QFont& font, qreal width) const
{
    if (width <= 0)
        return QString();
    const QString name = QString::fromUtf8(this->name().toUtf8());
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QString dots = QStringLiteral("...");
    QString shortened = name;
    // Drops one character at a time from the end. If each character and dot is 6 wide and the
    // width is 30, "abcdefgh" ends as "ab...". When not even one character fits, the dots are
    // returned although they may be wider than the space.
    while (!shortened.isEmpty()) {
        shortened.chop(1);
        const QString candidate = shortened + dots;
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return dots;
}

QImage QECImageFile::draggingImage(const QSizeF& size)
{
    m_draggingImage = QImage();
    const QImage thumb = thumbnail();
    if (thumb.isNull() || size.isEmpty())
        return QImage();
    // The larger ratio decides, so both sides fit: 120 x 80 into 60 x 60 gives scale 2 and 60 x
    // 40. Smaller thumbnails are enlarged. The lower bound of 1 keeps a very thin picture from
    // ending up with an empty side.
    const qreal scale = std::max(thumb.height() / size.height(), thumb.width() / size.width());
    const QSize fitted(std::max(1, int(thumb.width() / scale)), std::max(1, int(thumb.height() / scale)));
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(0.7);
    painter.drawImage(QRect(QPoint(0, 0), fitted), thumb);
    painter.end();
    m_draggingImage = image;
    return m_draggingImage;
}

} // namespace pdfedit
