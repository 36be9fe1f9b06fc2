#include "pdfedit/grid/QECImagePage.h"

#include "platform/foliamend/FoliaUtility.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/QECFileManager.h"

#include <QMetaObject>
#include <QMutex>
#include <algorithm>

namespace pdfedit {

namespace {

// Renders the page on the GUI thread, where the PDF layer runs, while the
// manager's worker that asked waits. The page is rendered straight at the
// thumbnail's size: a larger rendering scaled down afterwards costs several
// times as long for the same picture. One page at a time: requests of two
// workers together would be rendered in one pass of the event loop, and the
// window would not be redrawn in between.
void makeThumbnail(const QString& path, int pageNo, QVariantMap& data)
{
    static QMutex oneAtATime;
    const QMutexLocker locker(&oneAtATime);
    QMetaObject::invokeMethod(
        &platform::QECFileManager::defaultManager(),
        [&] {
            QImage rendering;
            platform::NSImageImporter::getNSImageFromPDFFSSpec(
                platform::FSSpec::fromPath(path), rendering, pageNo, QECImagePage::kThumbnailLimit);
            data = QECImagePage::previewFromRendering(rendering);
        },
        Qt::BlockingQueuedConnection);
}

} // namespace

QECImagePage::QECImagePage(const QString& path, int pageNo)
    : QECImageFile(path)
    , m_pageNo(pageNo)
{
}

std::shared_ptr<QECImagePage> QECImagePage::imagePageAtPath(const QString& path, int pdfPageNo)
{
    std::shared_ptr<QECImagePage> page(new QECImagePage(path, pdfPageNo));
    start(page);
    return page;
}

bool QECImagePage::isPDFPath(const QString& path)
{
    return path.toLower().endsWith(QStringLiteral(".pdf"));
}

QVariantMap QECImagePage::previewFromRendering(const QImage& rendering)
{
    QVariantMap data;
    if (rendering.isNull()) {
        data.insert(QStringLiteral("result"), -43);
        return data;
    }
    QImage thumbnail = rendering;
    if (std::max(thumbnail.width(), thumbnail.height()) > kThumbnailLimit)
        thumbnail = platform::NSImageImporter::scaleDownImageWithQuality(thumbnail, kThumbnailLimit);
    data.insert(QStringLiteral("thumbnail"), thumbnail);
    data.insert(QStringLiteral("width"), thumbnail.width());
    data.insert(QStringLiteral("height"), thumbnail.height());
    data.insert(QStringLiteral("result"), 0);
    return data;
}

void QECImagePage::requestData()
{
    if (!isPDFPath(path())) {
        requestPictureData();
        return;
    }
    const QString file = path();
    const int pageNo = m_pageNo;
    platform::QECFileManager::defaultManager().requireData(
        this, [this](const QVariantMap& data) { pdfDataPrepared(data); },
        [file, pageNo](QVariantMap& data) { makeThumbnail(file, pageNo, data); }, pageNoString(pageNo));
}

void QECImagePage::didPrepare()
{
    // The user may have turned the page while its thumbnail was being made.
    const QImage thumb = thumbnail();
    if (!thumb.isNull() && m_angle != 0)
        setThumbnail(platform::NSImage::rotateImage(thumb, m_angle));
}

void QECImagePage::setRotate(bool right)
{
    const float step = right ? -90.f : 90.f;
    const QImage thumb = thumbnail();
    if (!thumb.isNull())
        setThumbnail(platform::NSImage::rotateImage(thumb, step));
    m_angle += step;
    if (m_angle == -270.f)
        m_angle = 90.f;
    else if (m_angle == 270.f)
        m_angle = -90.f;
}

QImage QECImagePage::image()
{
    QImage picture = m_pageNo == -1 ? platform::NSImage::imageAtPath(path().toStdString(), -1, nullptr)
                                    : platform::FoliaUtility::loadImage(path(), m_pageNo, false);
    if (picture.isNull()) {
        markInvalid();
        return QImage();
    }
    return m_angle != 0 ? platform::NSImage::rotateImage(picture, m_angle) : picture;
}

} // namespace pdfedit
