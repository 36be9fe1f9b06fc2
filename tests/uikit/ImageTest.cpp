/*
 * Checks pictures and the canvas by reading back the pixels they produce. The canvas cases paint a
 * coloured picture on a white ground through drawnOn() and then look at where the colour landed,
 * mostly with redArea(). Views come in two kinds, flipped with y down and plain with y up, and the
 * same call has to land correctly in either. The picture cases compare whole renderings, so that a
 * change to the source would show.
 */
#include "WidgetSupport.h"

#include "uikit/Drawing.h"
#include "uikit/Image.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace uikit;
using orvello::test::solid;

namespace {

QImage canvasImage(QSize size)
{
    // A QImage made from a size and a format has undefined pixels, so the fill has to come before
    // any comparison. White then marks a pixel nothing was drawn on.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A white picture of `size` after `draw` painted on it through a canvas of a
// view as high as the picture.
template <typename Draw> QImage drawnOn(QSize size, bool flipped, Draw draw)
{
    QImage target = canvasImage(size);
    QPainter painter(&target);
    // The canvas is told the view's height because a plain view counts y from the bottom, while
    // the picture's rows count from the top.
    Canvas canvas(painter, flipped, size.height());
    draw(canvas);
    // Ending the painter first keeps the picture from being handed out while it is still being
    // painted on.
    painter.end();
    return target;
}

// The rectangle the red pixels of `image` cover.
QRect redArea(const QImage& image)
{
    // Uniting a null rectangle with another gives the other, so the first red pixel sets the area,
    // and a picture without red gives a null one. Only exact red counts, not a blended edge. The
    // result is a bounding box: holes inside it go unnoticed.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(Image, NamedPicturesComeFromTheResourceFolder)
{
    const Image icon = Image::named("Platen-Off");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSizeF(64, 64));
    EXPECT_EQ(Image::named("MainLauncherBG_TB_Left.tif").size(), QSizeF(12, 100)) << "found under its stem";
    EXPECT_TRUE(Image::named("NoSuchPicture").isNull());
    // A name with path parts gives a null picture, although its last part alone names an existing
    // one.
    EXPECT_TRUE(Image::named("../images/Platen-Off").isNull());
    EXPECT_TRUE(Image::named("").isNull());
}

TEST(Image, RendersSharpAtEveryScale)
{
    const Image icon = Image::named("Platen-Off");
    const QImage single = icon.rendered(1);
    const QImage doubled = icon.rendered(2);
    // The scale multiplies the pixels, 64 * 2 = 128, and is stored as the device pixel ratio, so
    // both renderings cover 64 x 64 points.
    EXPECT_EQ(single.size(), QSize(64, 64));
    EXPECT_EQ(doubled.size(), QSize(128, 128));
    EXPECT_EQ(doubled.devicePixelRatio(), 2);
}

TEST(Image, RasterPictureRendersItsOwnPixels)
{
    QImage source(6, 4, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    source.setPixelColor(1, 1, QColor(200, 40, 40, 128));
    source.setPixelColor(4, 2, Qt::blue);
    // Six by four pixels at a ratio of 2 stand for 3 x 2 points. Rendered at 2 the picture has to
    // return these very pixels, the half-transparent one included; rendered at 1 it shrinks to 3 x
    // 2 pixels.
    source.setDevicePixelRatio(2);
    const Image picture = Image::fromQImage(source);

    QImage own = picture.rendered(2);
    EXPECT_EQ(own, source);
    EXPECT_EQ(own.devicePixelRatio(), 2);
    own.setPixelColor(0, 0, Qt::red);
    EXPECT_EQ(picture.rendered(2), source) << "changing a rendering leaves the picture as it was";

    const QImage single = picture.rendered(1);
    EXPECT_EQ(single.size(), QSize(3, 2));
    EXPECT_EQ(single.devicePixelRatio(), 1);
}

TEST(Image, GreyCopyLeavesTheSourceAsItWas)
{
    QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
    source.fill(QColor(200, 40, 40));
    source.setPixelColor(0, 0, Qt::transparent);
    // copy() duplicates the pixels at once. A plain assignment would share them with the source,
    // and a write past QImage's own copying could then change both unnoticed.
    const QImage before = source.copy();

    const QImage grey = grayscaleCopy(source, 16);
    EXPECT_EQ(source, before);
    const QColor pixel = grey.pixelColor(2, 2);
    // Equal channels prove the pixel is grey; the exact level is left open.
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_EQ(grey.pixelColor(0, 0), QColor(Qt::white)) << "laid on a white ground";

    const Image icon = Image::named("Platen-Off");
    const QImage iconBefore = icon.rendered(1);
    const Image greyIcon = grayscale(icon, 16);
    EXPECT_FALSE(greyIcon.isNull());
    EXPECT_EQ(icon.rendered(1), iconBefore);
}

TEST(Canvas, CentredImageInFlippedAndPlainViews)
{
    const Image red = solid({10, 10}, Qt::red);
    const auto centred = [&](Canvas& canvas) { canvas.drawInCenter(red, {0, 0, 15, 15}, Operation::SourceOver); };
    // The free space of 5 is halved to 2.5 and cut to 2. In the plain view the image covers y 2 to
    // 12 from the bottom, so its top row is 20 - 12 = 8.
    EXPECT_EQ(redArea(drawnOn({15, 15}, /*flipped=*/true, centred)), QRect(2, 2, 10, 10));
    // y up: the lower-left corner at (2, 2) of a view 20 high.
    EXPECT_EQ(redArea(drawnOn({15, 20}, /*flipped=*/false, centred)), QRect(2, 8, 10, 10));
}

TEST(Canvas, TilingInAPlainViewStartsAtTheBottom)
{
    const Image red = solid({4, 4}, Qt::red);
    // The rectangle is 10 high, but the third tile is drawn whole and ends at 12. Counted from the
    // top, the red starts at row 20 - 12 = 8 and reaches the last row.
    const QImage target = drawnOn({4, 20}, /*flipped=*/false, [&](Canvas& canvas) {
        canvas.drawTileInRect(red, {0, 0, 4, 10});
    });
    // Tiles at y = 0, 4, 8 (up to 12) in a view 20 high.
    EXPECT_EQ(redArea(target), QRect(0, 8, 4, 12));
}

TEST(Canvas, ThreePartStretchKeepsTheEnds)
{
    QImage strip(30, 10, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::blue);
    // The temporary painter ends with this statement, so the strip is free again before it is
    // turned into an Image. If all 30 columns were stretched to 100, the red end would grow to
    // about 33 pixels instead of keeping its 10.
    QPainter(&strip).fillRect(0, 0, 10, 10, Qt::red);
    const Image image = Image::fromQImage(strip);
    const QImage target = drawnOn({100, 10}, true, [&](Canvas& canvas) {
        canvas.drawWithTripartionInRect(image, {0, 0, 100, 10}, 10);
    });
    EXPECT_EQ(redArea(target), QRect(0, 0, 10, 10)) << "the left end keeps its width";
    EXPECT_EQ(target.pixelColor(95, 5), QColor(Qt::blue));
}

TEST(PackedImage, DrawsOneRow)
{
    // Four rows, top to bottom: red, green, blue, black.
    QImage rows(8, 16, QImage::Format_ARGB32_Premultiplied);
    // Row numbers start at 1 with the top strip, so row n has to show colors[n - 1].
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    for (int r = 0; r < 4; ++r)
        QPainter(&rows).fillRect(0, r * 4, 8, 4, colors[r]);
    const PackedImage packed(Image::fromQImage(rows), 4);
    for (int row = 1; row <= 4; ++row) {
        // The view is exactly one row high, and {0, 4} is the lower-left corner of the drawn row,
        // which fills it from y 4 up to 0.
        const QImage target = drawnOn({8, 4}, true, [&](Canvas& canvas) {
            packed.compositeRow(canvas, row, {0, 4}, Operation::SourceOver);
        });
        EXPECT_EQ(target.pixelColor(4, 2), colors[row - 1]) << "row " << row;
    }
    const QImage untouched = drawnOn({8, 4}, true, [&](Canvas& canvas) {
        PackedImage(Image::fromQImage(rows), 0).compositeRow(canvas, 1, {0, 4}, Operation::SourceOver);
    });
    EXPECT_EQ(untouched.pixelColor(4, 2), QColor(Qt::white)) << "no rows: nothing drawn";
}

TEST(Image, MissingPictureHasNoSize)
{
    const Image missing = Image::named("NoSuchPicture");
    EXPECT_EQ(missing.size(), QSizeF(0, 0));
    // Drawing a null picture has to be harmless: the white ground must come through unchanged.
    QImage target = canvasImage({4, 4});
    QPainter painter(&target);
    missing.draw(painter, {0, 0, 4, 4});
    painter.end();
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::white));
}
