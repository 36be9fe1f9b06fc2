/*
 * Checks the geometry and the drawing of a single page cell. The static area functions are
 * compared with fixed rectangles for a 102 x 144 frame, while the drawing tests render a cell off
 * screen through drawn() and compare cut-out regions with each other or with a plain card. No
 * reference pictures are needed that way, only regions that must be equal or must differ.
 */
#include "PageFixtures.h"

#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QPainter>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// The last area case shifts the frame by one column (102 + 6) and one row (144), and the card must
// move by just that: 6 + 108 = 114 and 4 + 144 = 148.
TEST(PageCellTest, AreasOfTheEditorsCell)
{
    const QRectF frame(0, 0, 102, 144);
    const std::pair<QRectF, QRectF> cases[] = {
        {QECImagePageCell::frameArea(frame), {6, 4, 90, 122}},
        {QECImagePageCell::fileNameArea(frame), {9, 97, 84, 12}},
        {QECImagePageCell::pdfPageNoArea(frame), {13, 111, 76, 12}},
        {QECImagePageCell::pageNoArea(frame), {6, 128, 90, 12}},
        {QECImagePageCell::frameArea(frame.translated(108, 144)), {114, 148, 90, 122}},
    };
    for (const auto& [area, expected] : cases)
        EXPECT_EQ(area, expected);
    orvello::test::TempDir dir;
    QECImagePageCell cell(QECImagePage::imagePageAtPath(writeJpeg(dir, "a.jpg", 40, 20), -1));
    EXPECT_EQ(cell.imageArea(frame), QRectF(6, 4, 90, 94));
    EXPECT_EQ(cell.clickableAreaInFrame(frame), QRectF(6, 4, 90, 122));
    EXPECT_EQ(cell.selectedFrameRect(frame), QRectF(6, 4, 90, 122));
    // The card ends at x 96 and y 126, so the first rectangle overlaps its corner by 6 x 6, while
    // the second starts at y 130, below the card.
    EXPECT_TRUE(cell.testHitImageRect(QRectF(90, 120, 10, 10), frame));
    EXPECT_FALSE(cell.testHitImageRect(QRectF(0, 130, 100, 10), frame));
}

TEST(PageCellTest, ThumbnailsAreFittedCentredAndRounded)
{
    const QRectF box = QRectF(6, 4, 90, 94).adjusted(3, 3, -3, -3); // 84 x 88
    struct Case {
        QSizeF thumbnail;
        QRectF drawn;
    };
    // The smaller scale wins: 120 x 60 gives min(84/120, 88/60) = 0.7, hence 84 x 42, centred at y
    // 7 + (88 - 42) / 2 = 30. The 10 x 5 case shows that small thumbnails are enlarged too.
    const Case cases[] = {
        {{120, 60}, {9, 30, 84, 42}},
        {{60, 120}, {29, 7, 44, 88}},
        {{21, 22}, {9, 7, 84, 88}},
        {{10, 5}, {9, 30, 84, 42}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QECImagePageCell::thumbnailRect(c.thumbnail, box), c.drawn) << c.thumbnail.width();
}

TEST(PageCellTest, ThePositionLabelCountsFromOne)
{
    const QString format = platform::LocalizedString("IDS_SAVEPDF_MSG_14");
    // Without the placeholder, arg() would put no number in, and the comparison could not prove
    // the counting.
    ASSERT_TRUE(format.contains("%1"));
    EXPECT_EQ(QECImagePageCell::positionLabel(5), format.arg("6"));
}

// Draws `cell` as the sixth cell of a grid into a white picture of its frame.
QImage drawn(QECImagePageCell& cell)
{
    QImage canvas(102, 144, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    cell.drawInFrame(painter, QRectF(0, 0, 102, 144), 5);
    return canvas;
}

TEST(PageCellTest, LoadingAndUnreadablePagesShowTheirPictures)
{
    ASSERT_FALSE(uikit::Image::named("InvalidPic2").isNull());
    ASSERT_FALSE(uikit::Image::named("prepare2").isNull());
    orvello::test::TempDir dir;
    auto broken = QECImagePage::imagePageAtPath(writeBroken(dir, "broken.jpg"), -1);
    QECImagePageCell cell(broken);
    // Drawn before the wait, while the page still has no answer and shows the loading picture.
    const QImage whileLoading = drawn(cell);
    ASSERT_TRUE(waitForPrepared({broken}));
    ASSERT_TRUE(broken->isInvalid());
    const QImage failed = drawn(cell);
    const QRect picture = cell.imageArea(QRectF(0, 0, 102, 144)).toRect();
    QImage card(picture.size(), QImage::Format_ARGB32_Premultiplied);
    card.fill(QECImagePageCell::cardColor(false));
    EXPECT_NE(whileLoading.copy(picture), card);
    EXPECT_NE(failed.copy(picture), card);
    EXPECT_NE(failed.copy(picture), whileLoading.copy(picture));
    // The name and the position label are drawn all the same.
    const QRect below = QRect(0, 96, 102, 48);
    EXPECT_EQ(failed.copy(below), whileLoading.copy(below));
}

TEST(PageCellTest, OnlyPdfPagesShowTheirPageNumber)
{
    orvello::test::TempDir dir;
    const QString pdf = writeProgramPdf(dir, "three.pdf", 3);
    QECImagePageCell pdfPage(QECImagePage::imagePageAtPath(pdf, 1));
    QECImagePageCell picture(QECImagePage::imagePageAtPath(writeJpeg(dir, "three.jpg", 40, 20), -1));
    // The area is 76 wide, so the 40 columns checked at the end are the left part, which a short
    // number does not reach.
    const QRect numberArea = QECImagePageCell::pdfPageNoArea(QRectF(0, 0, 102, 144)).toRect();
    const QImage withNumber = drawn(pdfPage).copy(numberArea);
    const QImage without = drawn(picture).copy(numberArea);
    QImage card(numberArea.size(), QImage::Format_ARGB32_Premultiplied);
    card.fill(QECImagePageCell::cardColor(false));
    EXPECT_EQ(without, card);
    EXPECT_NE(withNumber, card);
    // Right-aligned: the left part of the line stays bare.
    EXPECT_EQ(withNumber.copy(0, 0, 40, numberArea.height()), card.copy(0, 0, 40, numberArea.height()));
}

} // namespace
