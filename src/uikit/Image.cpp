/*
 * Loads, caches, draws and converts pictures that are either SVG documents or pixel images.
 * named() finds a file in the resource folder once and shares the result through a cache guarded
 * by a mutex; fromQImage() wraps pixels without caching them. Sizes and source rectangles are in
 * points, and the raster's device pixel ratio links them to pixels. rendered(), copy() and
 * grayscale() all produce pixels, the first two by way of draw() unless the raster can be returned
 * as it is.
 */
#include "uikit/Image.h"

#include "platform/foundation/ResourcePaths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QScreen>
#include <QSvgRenderer>
#include <cmath>
#include <optional>

namespace uikit {

// Holds either svg or a non-null raster, and draw() chooses by whether svg is set. size is in
// points, so the raster has size times its device pixel ratio in pixels.
struct Image::Data {
    QString name;
    QSizeF size;
    std::shared_ptr<QSvgRenderer> svg; // the renderer draws through a non-const call
    QImage raster;
};

namespace {

struct Cache {
    QMutex mutex;
    // A null entry records a name that could not be loaded, so the disk is not searched again for
    // it.
    QHash<QString, std::shared_ptr<const Image::Data>> byName;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Refuses separators and a leading dot, which rules out subfolders and "..": the name is appended
// to the images folder as it stands.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.');
}

// `source` of `image` drawn into `target` of a transparent picture `pixels` large, which is then
// marked as holding `scale` device pixels per point.
QImage paintedPixels(const Image& image, const QSize& pixels, const QRectF& target, const QRectF& source, qreal scale)
{
    // A new QImage has undefined contents, so it is cleared before the picture is blended in.
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        image.draw(painter, target, source);
    }
    // Set only after painting: a painter on a picture with ratio 2 would double its coordinates,
    // while target is already in pixels.
    result.setDevicePixelRatio(scale);
    return result;
}

} // namespace

Image Image::named(const QString& name)
{
    if (!isPlainName(name))
        return {};
    Cache& state = cache();
    // Held through the loading as well, so that two threads asking for the same name read the file
    // once.
    QMutexLocker lock(&state.mutex);
    if (auto it = state.byName.constFind(name); it != state.byName.cend())
        return *it ? Image(*it) : Image();

    const QString folder = QString::fromStdString((platform::ResourceDir() / "images").string());
    // baseName() ends at the first dot. "Play.png" gives the stem "Play" and tries Play.svg before
    // Play.png, so a vector file wins even when the name asks for a PNG.
    const QString stem = QFileInfo(name).completeSuffix().isEmpty() ? name : QFileInfo(name).baseName();
    std::shared_ptr<Data> data;
    for (const QString& candidate : {stem + ".svg", stem + ".png", name}) {
        const QString path = folder + u'/' + candidate;
        if (!QFileInfo(path).isFile())
            continue;
        auto loaded = std::make_shared<Data>();
        loaded->name = name;
        if (candidate.endsWith(".svg")) {
            auto renderer = std::make_shared<QSvgRenderer>(path);
            // A file that exists but cannot be read does not end the search; the next candidate is
            // tried.
            if (!renderer->isValid())
                continue;
            loaded->size = renderer->defaultSize();
            loaded->svg = std::move(renderer);
        } else {
            QImage image(path);
            if (image.isNull())
                continue;
            loaded->raster = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            loaded->size = image.size();
        }
        data = std::move(loaded);
        break;
    }
    // Failures are stored too, as a null pointer, and last until clearCache().
    state.byName.insert(name, data);
    return data ? Image(data) : Image();
}

void Image::clearCache()
{
    Cache& state = cache();
    QMutexLocker lock(&state.mutex);
    // Images already handed out keep their data through their shared pointer; only later calls of
    // named() read the files again.
    state.byName.clear();
}

Image Image::fromQImage(const QImage& image, const QString& name)
{
    if (image.isNull())
        return {};
    auto data = std::make_shared<Data>();
    data->name = name;
    data->raster = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data->raster.setDevicePixelRatio(image.devicePixelRatio());
    // A picture of 200 x 100 pixels with ratio 2 measures 100 x 50 points.
    data->size = QSizeF(image.size()) / image.devicePixelRatio();
    return Image(data);
}

qreal Image::rasterScale()
{
    qreal scale = 1.0;
    for (const QScreen* screen : QGuiApplication::screens())
        scale = std::max(scale, screen->devicePixelRatio());
    // Rounded up so that pixels are never too few for a fractional screen: 1.25 gives 2. Without a
    // screen the result is 1.
    return std::ceil(scale);
}

QString Image::name() const
{
    return m_data ? m_data->name : QString();
}

QSizeF Image::size() const
{
    return m_data ? m_data->size : QSizeF(0, 0);
}

void Image::draw(QPainter& painter, const QRectF& target, const QRectF& sourceRect, qreal opacity,
    QPainter::CompositionMode mode) const
{
    if (!m_data || target.width() <= 0 || target.height() <= 0)
        return;
    // An empty source means the whole image, so callers that compute a source must sort out empty
    // ones themselves.
    const QRectF source = sourceRect.isEmpty() ? QRectF(QPointF(0, 0), m_data->size) : sourceRect;
    if (source.width() <= 0 || source.height() <= 0)
        return;
    painter.save();
    // Multiplied with the painter's own opacity, so a fade set by the caller still counts: 0.5 and
    // 0.5 give 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setCompositionMode(mode);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_data->svg) {
        // Render the whole document so that `source` lands on `target`, clipped to it.
        const qreal sx = target.width() / source.width();
        const qreal sy = target.height() / source.height();
        // For a document of 100 x 100, the right half (50, 0, 50, 100) drawn into (0, 0, 25, 50)
        // has scale 0.5, so the whole is placed at (-25, 0) with size 50 x 50.
        const QRectF whole(target.x() - source.x() * sx, target.y() - source.y() * sy, m_data->size.width() * sx,
            m_data->size.height() * sy);
        // Cuts off the parts of the document outside source; intersecting keeps the caller's clip
        // in force.
        painter.setClipRect(target, Qt::IntersectClip);
        m_data->svg->render(&painter, whole);
    } else {
        const qreal ratio = m_data->raster.devicePixelRatio();
        // The source comes in points, but drawImage() reads it in the raster's pixels.
        const QRectF pixels(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio);
        painter.drawImage(target, m_data->raster, pixels);
    }
    painter.restore();
}

QImage Image::rendered(qreal scale) const
{
    if (!m_data)
        return {};
    const QSizeF target = m_data->size * scale;
    // Rounded up so that a fractional edge is not cut off: 10.5 pixels need 11. The picture is
    // still drawn 10.5 wide, leaving the last column partly covered.
    const QSize pixels(std::max(1, int(std::ceil(target.width()))), std::max(1, int(std::ceil(target.height()))));
    // A raster picture asked for at its own scale already is those pixels: no need to draw it
    // again (hit tests ask for the same frame at every pointer move).
    const QImage& raster = m_data->raster;
    if (!m_data->svg && raster.width() == target.width() && raster.height() == target.height() &&
        raster.devicePixelRatio() == scale)
        return raster;
    return paintedPixels(*this, pixels, QRectF(QPointF(0, 0), target), QRectF(), scale);
}

Image Image::copy(const QRectF& source) const
{
    if (!m_data || source.width() <= 0 || source.height() <= 0)
        return {};
    const qreal scale = rasterScale();
    // Rounded to whole pixels, and the source is stretched to fill them, so no edge is partly
    // covered. At scale 2 a width of 10.3 points becomes 21 pixels, and the copy then measures
    // 10.5 points.
    const QSize pixels(
        std::max(1, int(std::round(source.width() * scale))), std::max(1, int(std::round(source.height() * scale))));
    return fromQImage(paintedPixels(*this, pixels, QRectF(QPointF(0, 0), QSizeF(pixels)), source, scale), m_data->name);
}

QImage grayscaleCopy(const QImage& source, int bitsPerSample)
{
    if (source.isNull())
        return {};
    // The greyscale formats hold no alpha, so the colours are put on opaque white first and the
    // result has no transparency left.
    QImage ground(source.size(), QImage::Format_ARGB32_Premultiplied);
    ground.fill(Qt::white);
    {
        QPainter painter(&ground);
        painter.drawImage(QPoint(0, 0), source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Chooses only the format passed through; the picture returned has 8 bits per channel either
    // way.
    const auto greyFormat = bitsPerSample > 8 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    QImage grey = ground.convertToFormat(greyFormat).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The ground was made with ratio 1, so the source's ratio is put back to keep the size in
    // points.
    grey.setDevicePixelRatio(source.devicePixelRatio());
    return grey;
}

Image grayscale(const Image& source, int bitsPerSample)
{
    if (source.isNull())
        return {};
    // Rendered first because an SVG has no pixels to convert; the result is a raster image even
    // then, under the same name.
    return Image::fromQImage(grayscaleCopy(source.rendered(Image::rasterScale()), bitsPerSample), source.name());
}

} // namespace uikit
