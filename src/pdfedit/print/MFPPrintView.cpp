/*
 * Works out where one picture lands on its sheet and paints it there. drawPage reads the picture
 * of a page and hands its size and the job's settings to placement, which decides on a quarter
 * turn, builds a target rectangle from the scale, applies the page-setup factor and has
 * drawInCenter fit the picture into it. placement reads no member, so the geometry can be worked
 * out without a painter or a file.
 */
#include "pdfedit/print/MFPPrintView.h"

#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace pdfedit {

namespace {

// A square counts as landscape, so a square photo is turned on a portrait sheet.
bool Landscape(const QSizeF& size)
{
    return size.width() >= size.height();
}

QRectF CentredIn(const QSizeF& size, const QRectF& bounds)
{
    return {bounds.x() + (bounds.width() - size.width()) / 2, bounds.y() + (bounds.height() - size.height()) / 2,
        size.width(), size.height()};
}

} // namespace

QRectF MFPPrintView::drawInCenter(const QSizeF& picture, const QRectF& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // The larger ratio wins, so the whole picture fits: 300 x 200 in an area of 150 x 150 gives a
    // factor of 2 and a rectangle of 150 x 100. A factor below 1 enlarges.
    const double factor = std::max(picture.height() / area.height(), picture.width() / area.width());
    return CentredIn(picture / factor, area);
}

PrintPlacement MFPPrintView::placement(const PrintPlacementInput& input)
{
    PrintPlacement result;
    result.turned =
        (input.photo || input.lightPath == 1) && Landscape(input.picturePixels) != Landscape(input.bounds.size());
    // A turned picture is redrawn at one point per pixel, its sides swapped.
    const QSizeF picture = result.turned ? input.picturePixels.transposed() : input.picturePoints;

    const float s = input.scale;
    QRectF area = input.bounds;
    if (s != kScaleFit) {
        QSizeF target;
        if (s == kScaleShortSide) {
            // The longer side follows in proportion: 400 x 300 becomes 336 x 252.
            target = picture.width() > picture.height()
                ? QSizeF(picture.width() * kShortSidePoints / picture.height(), kShortSidePoints)
                : QSizeF(kShortSidePoints, picture.height() * kShortSidePoints / picture.width());
        } else {
            // picturePoints still has the sides as loaded, so the target of a turned picture is
            // swapped to match.
            const QSizeF loaded = input.picturePoints * s;
            target = result.turned ? loaded.transposed() : loaded;
        }
        area = CentredIn(target, input.bounds);
    }
    if (input.scalingFactor) {
        // Scaled about the centre; a factor above 1 can take the area beyond the printable bounds.
        const QSizeF scaled = area.size() * *input.scalingFactor;
        area = QRectF(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    result.area = area;
    result.drawn = drawInCenter(picture, area);
    return result;
}

QSizeF PrintPictureSizeInPoints(const QImage& image)
{
    // 3000 pixels at 11811 dots per metre, about 300 dpi, come to 720 points.
    const auto points = [](int pixels, int dotsPerMeter) {
        // Below 1 dpi the resolution is taken as missing (72 dpi).
        return dotsPerMeter >= 40 ? pixels * 72.0 / (dotsPerMeter * 0.0254) : double(pixels);
    };
    return {points(image.width(), image.dotsPerMeterX()), points(image.height(), image.dotsPerMeterY())};
}

void MFPPrintView::drawPage(QPainter& painter, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    QImageReader reader(m_printFiles.at(page - 1));
    // The orientation stored in the file is applied on reading, so the sizes below are those of
    // the upright picture.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    // Colour matching is off: the pixels go to the sheet as they are.
    picture.setColorSpace(QColorSpace());

    PrintPlacementInput input;
    input.picturePixels = picture.size();
    input.picturePoints = PrintPictureSizeInPoints(picture);
    input.bounds = m_bounds;
    input.scale = m_printScale;
    input.photo = m_photoFlag;
    input.lightPath = m_lightPath;
    input.scalingFactor = m_scalingFactor;
    const PrintPlacement placed = placement(input);
    if (placed.turned)
        picture = picture.transformed(QTransform().rotate(90));
    if (placed.drawn.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed.drawn, picture);
    painter.restore();
}

} // namespace pdfedit
