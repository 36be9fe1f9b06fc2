#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

namespace uikit {

// A named picture of the program, drawn at any size: SVG files render sharp at
// every scale (HiDPI included), raster pictures (frames cut from a strip, grey
// copies) keep their pixels and their device pixel ratio. Copies share the
// picture; nothing draws into a picture once made.
class Image {
public:
    Image() = default;

    // <resources>/images/<name>.svg, else <name>.png. A name given with an
    // extension ("Back01.tif") is looked up under its stem. Null when missing.
    static Image named(const QString& name);
    static bool exists(const QString& name) { return !named(name).isNull(); }
    // Forgets loaded pictures (tests point the resource folder elsewhere).
    static void clearCache();

    // A raster picture; its size in points is its pixel size over its device pixel ratio.
    static Image fromQImage(const QImage& image, const QString& name = {});

    // The scale at which pictures are rasterised: the screens' largest device
    // pixel ratio, at least 1.
    static qreal rasterScale();

    bool isNull() const { return !m_data; }
    QString name() const;
    QSizeF size() const;
    qreal width() const { return size().width(); }
    qreal height() const { return size().height(); }

    // Draws `source` (points of the picture, y down; empty: the whole picture)
    // scaled into `target` of the painter.
    void draw(QPainter& painter, const QRectF& target, const QRectF& source = QRectF(), qreal opacity = 1.0,
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) const;

    // The picture as pixels at `scale` device pixels per point (premultiplied ARGB).
    QImage rendered(qreal scale) const;

    // A raster copy of `source` (points, y down) at rasterScale().
    Image copy(const QRectF& source) const;

    struct Data; // shared, opaque

private:
    explicit Image(std::shared_ptr<const Data> data)
        : m_data(std::move(data))
    {
    }
    std::shared_ptr<const Data> m_data;
};

// A grey copy of `source` over white: every pixel becomes its grey value at
// `bitsPerSample` (8 or 16) after the picture is laid on a white ground. The
// source is left as it was.
QImage grayscaleCopy(const QImage& source, int bitsPerSample);
Image grayscale(const Image& source, int bitsPerSample);

} // namespace uikit
