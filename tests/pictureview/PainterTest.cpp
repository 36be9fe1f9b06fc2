/*
 * Checks the painter's labels, badges, check boxes and frames, and the artwork behind them.
 * ScanGridTest writes real page files and fills the record list before the grid is made; its tests
 * then either ask the painter for a text or rectangle, or draw the grid and look at single pixels
 * and records. The badge and label tests work on a copy of a record and set the global thumbnail
 * size level themselves. The artwork tests need no grid.
 */
#include "FolderGridFixture.h"
#include "pictureview/PicGridArtwork.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/foundation/StringTable.h"

namespace orvello::test {
namespace {

using platform::PicData;
using CheckBoxArt = pictureview::PicGridPainter::CheckBoxArt;

// Scanned pages (media mode 1) with real page files, 4 columns of 96 x 112.
class ScanGridTest : public FolderGridFixture {
protected:
    void makePages(int count)
    {
        core::gMFPGlobal.MediaMode = core::kMediaDocument;
        platform::OSErr error = 0;
        // Made at full size at once, so page i is record i and its file has the same number.
        list = std::make_unique<platform::Listora>(count, &error, nullptr);
        for (int i = 0; i < count; ++i) {
            const auto path = pictures / QString::asprintf("IMG_%03d.jpg", i).toStdString();
            writePicture(path, QColor(40, 90, 160));
            PicData& page = list->getPicDataH()[i];
            page.pathNSStr = QString::fromStdString(path.string());
            page.fileSpec = platform::FSSpec::fromPath(path);
            page.displayName = QString::fromStdString(path.filename().string());
            page.scanImageID = -1;
        }
        grid = std::make_unique<pictureview::PicGridModel>(window);
        grid->setNeighbours(&neighbours);
        grid->initWithFrame(QRectF(0, 0, 400, 336));
        grid->mSetListora(list.get());
        grid->mInitPicData(core::kMediaDocument, nullptr, 0);
        grid->mRefreshScanningImages();
    }
    // The colour at a grid point.
    QColor at(const QImage& canvas, double x, double y) const
    {
        // Grid points count upwards from the bottom, image rows downwards from the top: in a grid
        // 336 high, y = 19 is image row 317. The canvas must cover the whole grid, and y must be
        // above 0, as y = 0 would give a row just below the image.
        return canvas.pixelColor(int(x), int(grid->frame().height() - y));
    }
    std::unique_ptr<platform::Listora> list;
};

TEST_F(ScanGridTest, PageLabelsNameUnsavedPagesByTheirNumber)
{
    makePages(3);
    record(0).saved = 1;
    EXPECT_EQ(grid->painter().labelText(record(0), 0), QString()) << "a saved page has no label";
    // Record index 2 is page 3: the label counts from 1.
    EXPECT_EQ(grid->painter().labelText(record(2), 2), platform::LocalizedString("IDS_SUB_MSG_42").arg(3));
    EXPECT_TRUE(grid->painter().labelText(record(2), 2).contains("3"));
}

TEST_F(ScanGridTest, PdfBadgesByPageCountAndLevel)
{
    makePages(1);
    const QRectF cell(0, 0, 120, 134);
    PicData pdf = record(0);
    struct Case {
        int level, pdfKind;
        std::size_t badges;
    };
    // Level 0 shows no badge even for kind 2; at the other levels tried here the kind gives the
    // number of badges, so level 2 with kind 2 has two.
    for (const Case& c : {Case {2, 1, 1}, Case {2, 2, 2}, Case {0, 2, 0}, Case {1, 1, 1}, Case {3, 0, 0}}) {
        core::gMFPGlobal.thumbnailSizeLevel = c.level;
        pdf.pdfKind = c.pdfKind;
        const std::vector<QRectF> badges = grid->painter().pdfBadgeRects(pdf, cell);
        ASSERT_EQ(badges.size(), c.badges) << "level " << c.level << ", kind " << c.pdfKind;
        if (c.badges == 2) {
            EXPECT_EQ(badges[1].x(), badges[0].x() - 4) << "the second further left";
            EXPECT_EQ(badges[1].y(), badges[0].y() + 4) << "and higher";
        }
        if (c.badges >= 1) {
            EXPECT_EQ(badges[0].right(), cell.right() - 3);
        }
    }
}

// A PDF's name used to run under its badge at the cell's right edge.
TEST_F(ScanGridTest, ALabelEndsBeforeThePdfBadges)
{
    makePages(1);
    const QRectF cell(0, 0, 120, 134);
    PicData record = this->record(0);
    // Wider than the 120-point cell, so that the cell and the badges limit the label, not its own
    // text.
    record.labelSize = QSizeF(200, 14);
    // Level 0 is left out because it shows no badges.
    for (int level : {1, 2, 3, 4}) {
        core::gMFPGlobal.thumbnailSizeLevel = level;
        record.pdfKind = 0;
        const QRectF plain = grid->painter().labelRect(record, cell);
        for (int kind : {1, 2}) {
            record.pdfKind = kind;
            const QRectF label = grid->painter().labelRect(record, cell);
            for (const QRectF& badge : grid->painter().pdfBadgeRects(record, cell))
                EXPECT_FALSE(label.intersects(badge)) << "level " << level << ", kind " << kind;
            // An empty label would meet no badge and pass the check above, so the label must also
            // keep more than half of its width without badges.
            EXPECT_GT(label.width(), plain.width() / 2) << "the name keeps most of its room";
        }
    }
}

TEST_F(ScanGridTest, TheSearchLabelCountsTheRecords)
{
    makePages(3);
    pictureview::ViewKeepEntry label;
    label.separator = 1;
    label.separatorKind = pictureview::ViewKeepEntry::kSearchResultLabel;
    // The halves are joined before the number goes in, so it does not matter which of them holds
    // the placeholder.
    const QString expected =
        (platform::LocalizedString("IDS_SUB_MSG_31") + platform::LocalizedString("IDS_SUB_MSG_32")).arg(3);
    EXPECT_EQ(grid->painter().separatorText(label), expected);
    // Guards against a text without a placeholder, for which both sides would agree and no count
    // would show.
    EXPECT_TRUE(expected.contains("3"));
}

TEST(CheckBoxArtTest, ByValidityCheckAndHighlight)
{
    struct Case {
        std::int32_t status;
        int checked, selected;
        CheckBoxArt art;
    };
    // Highlight picks the SF pictures. Validity comes before the check mark: a checked record
    // whose file is gone still gets NoneDimmed, the same as an unchecked one.
    const Case cases[] = {
        {PicData::kValid, 0, 0, CheckBoxArt::None},
        {PicData::kValid, 1, 0, CheckBoxArt::Selected},
        {PicData::kValid, 0, 1, CheckBoxArt::SFNone},
        {PicData::kValid, 1, 1, CheckBoxArt::SFSelected},
        {PicData::kFileGone, 0, 0, CheckBoxArt::NoneDimmed},
        {PicData::kFileGone, 1, 0, CheckBoxArt::NoneDimmed},
        {PicData::kThumbnailUnreadable, 0, 1, CheckBoxArt::SFNoneDimmed},
    };
    for (const Case& c : cases) {
        PicData record;
        record.status = c.status;
        record.checked = std::uint8_t(c.checked);
        record.selected = std::uint8_t(c.selected);
        EXPECT_EQ(pictureview::PicGridPainter::checkBoxArtFor(record), c.art) << c.status << c.checked << c.selected;
    }
}

TEST_F(ScanGridTest, ASelectedInvalidPageHasNoCellFrame)
{
    makePages(2);
    record(1).status = PicData::kFileGone;
    record(1).selected = 1;
    const QImage canvas = draw(grid->bounds());
    // Between the label and the picture box lies the cell frame's lower band.
    const QRectF valid = record(0).itemRect, invalid = record(1).itemRect;
    // Page 0 is not selected, so its frame does not depend on the highlight.
    EXPECT_NE(at(canvas, valid.center().x(), valid.y() + 19), QColor(Qt::white)) << "a valid page is framed";
    EXPECT_EQ(at(canvas, invalid.center().x(), invalid.y() + 19), QColor(Qt::white)) << "an invalid one is not";
    EXPECT_NE(at(canvas, invalid.x() + 1, invalid.center().y()), QColor(Qt::white)) << "but it is highlighted";
}

TEST_F(ScanGridTest, DrawnPagesKeepTheirCellPictureAndCompleteTheirRow)
{
    // Five pages in four columns: the first row is full and the last page stands alone in the
    // second.
    makePages(5);
    draw(grid->bounds());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(record(i).itemImage.isNull()) << i << ": the drag shows it";
        EXPECT_TRUE(record(i).sizeKnown) << i;
    }
    EXPECT_TRUE(grid->rows()[0].imageComplete);
    EXPECT_FALSE(grid->rows()[0].imagePath.isNull());
}

TEST(SelectFrameArtworkTest, LoadedAtStartAndReleasedAtTheEnd)
{
    // The loaded state outlives a single call, so the test loads, draws and releases in that order
    // and leaves nothing loaded behind.
    pictureview::mfpPicViewSelectFrameInit();
    EXPECT_TRUE(pictureview::mfpPicViewSelectFrameLoaded());
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        pictureview::mfpPicViewSelectFrameDraw(painter, QRectF(10, 10, 20, 20));
    }
    // The rectangle starts at x = 10, so column 9 is the first one outside it, while its centre
    // must stay white.
    EXPECT_NE(canvas.pixelColor(9, 20), QColor(Qt::white)) << "the left line lies outside the rectangle";
    EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::white));
    pictureview::mfpPicViewSelectFrameEnd();
    EXPECT_FALSE(pictureview::mfpPicViewSelectFrameLoaded());
}

TEST(GridArtworkTest, EveryPictureIsThere)
{
    const pictureview::PicGridArtwork& art = pictureview::PicGridArtwork::shared();
    for (const QImage& image : art.checkBox)
        EXPECT_FALSE(image.isNull());
    // The position in each set is the size level, so each picture is measured against the cell
    // geometry of its own level.
    for (const auto* set : {&art.stdFrame, &art.selectBack, &art.selectFrame})
        for (std::size_t level = 0; level < set->size(); ++level) {
            const auto geometry = pictureview::PicGridModel::GeometryForLevel(std::int32_t(level));
            EXPECT_EQ(pictureview::PointSize((*set)[level]), QSizeF(geometry.width, geometry.height))
                << "a frame is one cell at its level";
        }
    EXPECT_FALSE(art.preparePicIcon.isNull());
    EXPECT_FALSE(art.invalidPicIcon.isNull());
    for (const QImage& badge : art.pdfIcon)
        EXPECT_FALSE(badge.isNull());
}

} // namespace
} // namespace orvello::test
