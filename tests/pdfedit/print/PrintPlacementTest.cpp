#include "pdfedit/print/MFPPrintView.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace pdfedit {
namespace {

// An A4 sheet's printable area, portrait, in points.
const QRectF kPortrait(0, 0, 540, 780);

struct PlacementCase {
    const char* name;
    QSizeF pixels;
    QSizeF points;
    QRectF bounds;
    float scale;
    bool photo;
    int lightPath;
    std::optional<double> factor;
    bool turned;
    QRectF area;
    QRectF drawn;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(PrintPlacementTest, PlacesThePictureOnTheSheet)
{
    const PlacementCase& c = GetParam();
    PrintPlacementInput input;
    input.picturePixels = c.pixels;
    input.picturePoints = c.points;
    input.bounds = c.bounds;
    input.scale = c.scale;
    input.photo = c.photo;
    input.lightPath = c.lightPath;
    input.scalingFactor = c.factor;
    const PrintPlacement placed = MFPPrintView::placement(input);
    EXPECT_EQ(placed.turned, c.turned);
    EXPECT_NEAR(placed.area.x(), c.area.x(), 0.01);
    EXPECT_NEAR(placed.area.y(), c.area.y(), 0.01);
    EXPECT_NEAR(placed.area.width(), c.area.width(), 0.01);
    EXPECT_NEAR(placed.area.height(), c.area.height(), 0.01);
    EXPECT_NEAR(placed.drawn.x(), c.drawn.x(), 0.01);
    EXPECT_NEAR(placed.drawn.y(), c.drawn.y(), 0.01);
    EXPECT_NEAR(placed.drawn.width(), c.drawn.width(), 0.01);
    EXPECT_NEAR(placed.drawn.height(), c.drawn.height(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sheets, PrintPlacementTest,
    ::testing::Values(
        // Photo print of a 600 x 400 picture on a portrait sheet: turned to
        // 400 x 600 and fitted to the whole area (factor 600 / 780).
        PlacementCase {"photo landscape on portrait", {600, 400}, {600, 400}, kPortrait, -1, true, 0, {}, true,
            kPortrait, {10, 0, 520, 780}},
        // The same picture without the photo flag keeps its orientation.
        PlacementCase {"document landscape on portrait", {600, 400}, {600, 400}, kPortrait, -1, false, 0, {}, false,
            kPortrait, {0, 210, 540, 360}},
        // A portrait photo on a portrait sheet is not turned.
        PlacementCase {"photo portrait on portrait", {400, 600}, {400, 600}, kPortrait, -1, true, 0, {}, false,
            kPortrait, {10, 0, 520, 780}},
        // A square picture counts as landscape: on a portrait sheet it turns.
        PlacementCase {"photo square on portrait", {500, 500}, {500, 500}, kPortrait, -1, true, 0, {}, true, kPortrait,
            {0, 120, 540, 540}},
        // Film at scale 0: turned to the portrait sheet, short side 252 points.
        PlacementCase {"film short side", {1500, 1000}, {360, 240}, kPortrait, 0, false, 1, {}, true,
            {144, 201, 252, 378}, {144, 201, 252, 378}},
        // Film on a landscape sheet keeps its orientation; short side 252.
        PlacementCase {"film on landscape", {1500, 1000}, {360, 240}, {0, 0, 780, 540}, 0, false, 1, {}, false,
            {201, 144, 378, 252}, {201, 144, 378, 252}},
        // Any light path other than 1 is reflective: no turn.
        PlacementCase {"light path 2 no turn", {1500, 1000}, {360, 240}, kPortrait, 0, false, 2, {}, false,
            {81, 264, 378, 252}, {81, 264, 378, 252}},
        // A 300-dpi scan of 1500 x 900 pixels at 1.0: 360 x 216 points, centred.
        PlacementCase {"300 dpi at its size", {1500, 900}, {360, 216}, kPortrait, 1.0f, false, 0, {}, false,
            {90, 282, 360, 216}, {90, 282, 360, 216}},
        // Twice the size, turned film: sides of the loaded picture swapped.
        PlacementCase {"turned film at 2", {1500, 900}, {360, 216}, kPortrait, 2.0f, false, 1, {}, true,
            {54, 30, 432, 720}, {54, 30, 432, 720}},
        // The page setup's 50 % halves the area around its centre.
        PlacementCase {"page setup 50 %", {1500, 900}, {360, 216}, kPortrait, 1.0f, false, 0, 0.5, false,
            {180, 336, 180, 108}, {180, 336, 180, 108}},
        PlacementCase {"page setup 50 % on fit", {600, 400}, {600, 400}, kPortrait, -1, false, 0, 0.5, false,
            {135, 195, 270, 390}, {135, 300, 270, 180}},
        // A picture larger than the sheet at 1.0 overflows the sheet, centred.
        PlacementCase {"larger than the sheet", {1200, 1000}, {1200, 1000}, kPortrait, 1.0f, false, 0, {}, false,
            {-330, -110, 1200, 1000}, {-330, -110, 1200, 1000}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::to_string(info.index); });

TEST(PrintDrawInCenter, EnlargesAndReducesKeepingProportions)
{
    EXPECT_EQ(MFPPrintView::drawInCenter({10, 5}, {0, 0, 100, 100}), QRectF(0, 25, 100, 50));
    EXPECT_EQ(MFPPrintView::drawInCenter({1000, 2000}, {10, 10, 100, 100}), QRectF(35, 10, 50, 100));
    EXPECT_TRUE(MFPPrintView::drawInCenter({0, 0}, {0, 0, 100, 100}).isEmpty());
}

TEST(PrintPictureSize, FollowsTheFileResolution)
{
    const orvello::test::TempDir dir;
    for (const char* format : {"JPEG", "TIFF"}) {
        SCOPED_TRACE(format);
        QImage scan(1500, 900, QImage::Format_RGB32);
        scan.fill(Qt::gray);
        scan.setDotsPerMeterX(qRound(300 / 0.0254));
        scan.setDotsPerMeterY(qRound(300 / 0.0254));
        const QString path = QString::fromStdString((dir / "scan").string()) + "." + format;
        ASSERT_TRUE(scan.save(path, format));
        const QSizeF points = PrintPictureSizeInPoints(QImage(path));
        EXPECT_NEAR(points.width(), 360, 0.1);
        EXPECT_NEAR(points.height(), 216, 0.1);
    }
}

TEST(PrintViewPages, APageBeyondTheListDrawsNothing)
{
    const orvello::test::TempDir dir;
    QStringList paths;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        paths << QString::fromStdString((dir / name).string());
        ASSERT_TRUE(picture.save(paths.back(), "PNG"));
    }
    MFPPrintView view;
    view.setPrintFiles(paths);
    view.setPrintScale(MFPPrintView::kScaleFit);
    view.setBounds(QRectF(0, 0, 100, 150));
    EXPECT_EQ(view.pageCount(), 3);
    const auto drawn = [&view](int page) {
        QImage sheet(100, 150, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        view.drawPage(painter, page);
        painter.end();
        return sheet.pixelColor(50, 75);
    };
    EXPECT_EQ(drawn(3), QColor(Qt::blue));
    EXPECT_EQ(drawn(4), QColor(Qt::white));
    EXPECT_EQ(drawn(0), QColor(Qt::white));
}

} // namespace
} // namespace pdfedit
