#include "PageStripFixture.h"

#include "dialogs/PageStripGeometry.h"
#include "dialogs/PageStripLabels.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>

using namespace dialogs;
namespace strip = dialogs::strip;

// ---- Geometry ---------------------------------------------------------------------

TEST(PageStripGeometry, GapUnderTheMouse)
{
    // Cells 88 wide without spacing: the left half is the gap before, the right half the gap after.
    const std::vector<std::pair<double, int>> cases {
        {0, 0}, {44, 0}, {44.5, 1}, {87.9, 1}, {88, 1}, {132, 1}, {133, 2}, {351, 4}};
    for (const auto& [x, gap] : cases)
        EXPECT_EQ(strip::GapAt(x), gap) << x;
    // With spacing, a drop in the spacing goes after the cell.
    EXPECT_EQ(strip::GapAt(95, 88, 10), 1);
    // Clicks in the spacing hit nothing.
    EXPECT_EQ(strip::ColumnAt(95, 4, 88, 10), -1);
    EXPECT_EQ(strip::ColumnAt(100, 4, 88, 10), 1);
    EXPECT_EQ(strip::ColumnAt(360, 4), -1);
}

TEST(PageStripGeometry, InsertionLineStaysInsideTheRow)
{
    const double width = 4 * 88;
    EXPECT_EQ(strip::InsertionLineX(0, width), 0);
    EXPECT_EQ(strip::InsertionLineX(1, width), 86);
    EXPECT_EQ(strip::InsertionLineX(3, width), 262);
    EXPECT_EQ(strip::InsertionLineX(4, width), width - 4);
    // A bar 4 × 86 whose lower edge is at (H + 78) / 2.
    EXPECT_EQ(strip::InsertionLineRect(86, 122), QRectF(86, 100 - 86, 4, 86));
}

TEST(PageStripGeometry, DocumentWidth)
{
    struct Case {
        int newPages, pdfPages;
        double width;
    };
    // Content 528 wide: six cells.
    const std::vector<Case> cases {
        {3, 0, 3 * 88 + 10},
        {0, 0, -1},
        {2, -1, -1},
        {6, 2, 8 * 88 + 10}, // more new pages than fit beside one PDF page
        {3, 1, 528},
        {3, 3, 528 - 88 + 3 * 88 + 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip::DocumentWidth(c.newPages, c.pdfPages, 528), c.width) << c.newPages << "/" << c.pdfPages;
    EXPECT_EQ(strip::GreyBorder(3), 269);
    EXPECT_EQ(strip::GreyBorder(0), 0);
    EXPECT_EQ(strip::ScrollToLastPdfPage(3, strip::DocumentWidth(3, 3, 528), 528), 181);
    EXPECT_EQ(strip::ScrollToLastPdfPage(1, 528, 528), 0); // nothing to scroll
}

TEST(PageStripGeometry, CellFrameAndFitting)
{
    EXPECT_EQ(strip::CellFrameRect(QRectF(88, 0, 88, 122)), QRectF(93, 14, 78, 94));
    EXPECT_EQ(strip::ImageFrameRect(QRectF(0, 0, 88, 122)), QRectF(8, 17, 72, 88));
    const std::vector<std::pair<QSize, QSize>> cases {
        {{240, 160}, {72, 48}}, {{160, 240}, {59, 88}}, {{36, 44}, {72, 88}}, {{1000, 1}, {72, 1}}, {{}, {}}};
    for (const auto& [image, fitted] : cases)
        EXPECT_EQ(strip::FitSize(image), fitted) << image.width() << "x" << image.height();
}

TEST(PageStripGeometry, QuarterTurns)
{
    std::vector<int> right;
    for (int r = 0, i = 0; i < 4; ++i)
        right.push_back(r = strip::TurnedRotation(r, 1));
    EXPECT_EQ(right, (std::vector<int> {1, 2, 3, 4}));
    std::vector<int> left;
    for (int r = 0, i = 0; i < 4; ++i)
        left.push_back(r = strip::TurnedRotation(r, 3));
    EXPECT_EQ(left, (std::vector<int> {3, 2, 1, 4}));
}

// ---- Labels -------------------------------------------------------------------------

TEST(PageStripLabels, NamesForOnePdfPerPicture)
{
    orvello::test::TempDir dir;
    struct Case {
        std::vector<std::string> present;
        QStringList names;
    };
    const std::vector<Case> cases {
        {{}, {"IMG", "IMG_0001", "IMG_0002"}},
        {{"IMG.tif"}, {"IMG_0001", "IMG_0002", "IMG_0003"}},
        {{"IMG_0002.pct"}, {"IMG", "IMG_0001", "IMG_0003"}},
        {{"IMG.jpeg", "IMG.bmp", "IMG_0001.tiff"}, {"IMG", "IMG_0001", "IMG_0002"}},
        {{"IMG.pdf", "IMG_0001.jpg"}, {"IMG_0002", "IMG_0003", "IMG_0004"}},
    };
    for (const Case& c : cases) {
        const orvello::test::TempDir folder;
        for (const std::string& name : c.present)
            folder.write(name, "x");
        EXPECT_EQ(strip::SequentialNames(
                      QStringLiteral("IMG"), 3, strip::TakenInFolder(QString::fromStdString(folder.path().string()))),
            c.names);
    }
}

TEST(PageStripLabels, CounterWidens)
{
    EXPECT_EQ(strip::CounterName(QStringLiteral("A"), 9999), QStringLiteral("A_9999"));
    EXPECT_EQ(strip::CounterName(QStringLiteral("A"), 10000), QStringLiteral("A_00010000"));
    EXPECT_EQ(strip::CounterName(QStringLiteral("A"), 100000000), QStringLiteral("A_000100000000"));
    // The names of one strip may change width in the middle.
    const auto takenBelow = [](const QString& name) {
        return name == QLatin1String("IMG") || name.mid(4).toLongLong() < 9999;
    };
    EXPECT_EQ(strip::SequentialNames(QStringLiteral("IMG"), 3, takenBelow),
        (QStringList {"IMG_9999", "IMG_00010000", "IMG_00010001"}));
}

// ---- The strip ----------------------------------------------------------------------

using PageStripTest = PageStripFixture;

// The entries are the checked records in list order, each with its record's index.
TEST_F(PageStripTest, EntriesAreTheCheckedRecords)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg"), picture("d.jpg"), picture("e.jpg")},
        {false, true, false, true, true});
    prepare(false);
    ASSERT_EQ(strip().dataArray().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(strip().itemIDFromInfoArray(i), (std::vector<int> {1, 3, 4})[std::size_t(i)]);
    EXPECT_EQ(strip().previewImageMatrix().numberOfColumns(), 3);
    // The first entry is selected.
    EXPECT_TRUE(strip().selectedValueFromInfoArray(0));
    EXPECT_FALSE(strip().selectedValueFromInfoArray(1));
    EXPECT_EQ(labels(),
        (QStringList {
            text("IDS_SAVEPDF_MSG_14").arg(1), text("IDS_SAVEPDF_MSG_14").arg(2), text("IDS_SAVEPDF_MSG_14").arg(3)}));
    EXPECT_EQ(strip().itemIDFromInfoArray(7), 0);
}

namespace {

std::vector<int> order(const mfpSavePDFPreviewController& strip)
{
    std::vector<int> items;
    for (int i = 0; i < strip.dataArray().size(); ++i)
        items.push_back(strip.itemIDFromInfoArray(i));
    return items;
}

void postArranged(
    const void* object, int oldPosition, int newPosition, const QString& name = QStringLiteral("MFPThumbnailArranged"))
{
    platform::NotificationCenter::defaultCenter().post(
        name, object, {{QStringLiteral("oldPosition"), oldPosition}, {QStringLiteral("newPosition"), newPosition}});
}

} // namespace

// A dragged picture goes into the gap it was dropped in; the gaps beside
// itself and positions out of range change nothing.
TEST_F(PageStripTest, ReorderByGap)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg"), picture("d.jpg")});
    struct Case {
        int from, gap;
        std::vector<int> order;
    };
    const std::vector<Case> cases {
        {0, 3, {1, 2, 0, 3}},
        {0, 4, {1, 2, 3, 0}},
        {0, 0, {0, 1, 2, 3}},
        {0, 1, {0, 1, 2, 3}},
        {3, 0, {3, 0, 1, 2}},
        {2, 1, {0, 2, 1, 3}},
        {4, 0, {0, 1, 2, 3}},
        {0, 5, {0, 1, 2, 3}},
        {-1, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        prepare(false);
        auto& matrix = strip().previewImageMatrix();
        matrix.cells[0].setImage(QImage(10, 10, QImage::Format_RGB32)); // tells the moved cell apart
        postArranged(&matrix, c.from, c.gap);
        EXPECT_EQ(order(strip()), c.order) << c.from << " to gap " << c.gap;
        // The cells move with their entries, each keeping its item.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(matrix.cells[std::size_t(i)].item(), c.order[std::size_t(i)]);
        const int moved = int(std::find(c.order.begin(), c.order.end(), 0) - c.order.begin());
        EXPECT_FALSE(matrix.cells[std::size_t(moved)].image().isNull());
        // The selection travels with its entry.
        EXPECT_TRUE(strip().selectedValueFromInfoArray(moved));
    }
}

// A drop counts only when a page of this row was dragged within it, with the
// marker; the row's signal reaches only its own strip.
TEST_F(PageStripTest, OnlyOwnDragsReorder)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    prepare(false);
    auto& matrix = strip().previewImageMatrix();
    for (auto& cell : matrix.cells)
        cell.setImage(QImage(10, 10, QImage::Format_RGB32));

    // Text dragged in from another program: no line, no drop.
    EXPECT_EQ(matrix.draggingUpdated(250, matrix.width(), false, true), 0);
    EXPECT_FALSE(matrix.isDrawLine());
    matrix.concludeDragOperation(250, false, true);
    matrix.concludeDragOperation(250, true, false);
    EXPECT_EQ(order(strip()), (std::vector<int> {0, 1, 2}));

    // The same signal from another sender is not this strip's.
    int other = 0;
    postArranged(&other, 0, 3);
    EXPECT_EQ(order(strip()), (std::vector<int> {0, 1, 2}));

    // A real drag of the first page to the end.
    matrix.selectedColumn = 0;
    ASSERT_TRUE(matrix.mouseDragged());
    EXPECT_EQ(matrix.draggingUpdated(250, matrix.width(), true, true), 8);
    EXPECT_TRUE(matrix.isDrawLine());
    EXPECT_EQ(matrix.lineX(), matrix.width() - 4);
    matrix.concludeDragOperation(250, true, true);
    EXPECT_FALSE(matrix.isDrawLine());
    EXPECT_FALSE(matrix.isDragging());
    EXPECT_EQ(order(strip()), (std::vector<int> {1, 2, 0}));
    EXPECT_EQ(matrix.selectedColumn, 2);
}

// Placeholders and invalid pictures cannot be dragged or selected.
TEST_F(PageStripTest, PlaceholdersAndInvalidPicturesStayPut)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    prepare(false);
    auto& matrix = strip().previewImageMatrix();
    matrix.selectedColumn = 1;
    EXPECT_TRUE(matrix.cells[1].isPrepare());
    EXPECT_FALSE(matrix.mouseDragged());
    EXPECT_FALSE(matrix.isDragging());
    matrix.cells[1].setInvalid(true);
    EXPECT_FALSE(matrix.mouseDragged());
    matrix.cells[1].setSelected(true);
    EXPECT_FALSE(matrix.cells[1].isSelected());
    // Clicking an invalid cell leaves the selection where it was.
    EXPECT_EQ(matrix.mouseDown(100), 1);
    strip().selectThumbnail(false);
    EXPECT_TRUE(strip().selectedValueFromInfoArray(0));
    EXPECT_FALSE(strip().selectedValueFromInfoArray(1));
    // Clicking another one moves it.
    matrix.cells[2].setImage(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(matrix.mouseDown(200), 2);
    strip().selectThumbnail(false);
    EXPECT_TRUE(strip().selectedValueFromInfoArray(2));
    EXPECT_FALSE(strip().selectedValueFromInfoArray(0));
    EXPECT_FALSE(matrix.cells[0].isSelected());
}

// Kind 3 names the pictures; typing, a folder choice and today's box rename them.
TEST_F(PageStripTest, FileNameLabelsFollowTheNameAndFolder)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    const orvello::test::TempDir empty;
    const QString emptyFolder = QString::fromStdString(empty.path().string());
    prepare(true, emptyFolder);
    EXPECT_EQ(labels(), (QStringList {"IMG", "IMG_0001", "IMG_0002"}));

    dialog().controls.sigName = QStringLiteral("Doc");
    strip().controlTextDidChange();
    EXPECT_EQ(labels(), (QStringList {"Doc", "Doc_0001", "Doc_0002"}));

    const orvello::test::TempDir other;
    other.write("Doc.pdf", "x");
    host->folders.push_back(QString::fromStdString(other.path().string()));
    dialog().mAct_SelectDestDir();
    EXPECT_EQ(labels(), (QStringList {"Doc_0001", "Doc_0002", "Doc_0003"}));

    const QString today =
        DestinationText(ResolvedFolder(QString::fromStdString(other.path().string())), true, kTodaySave);
    ASSERT_TRUE(QDir().mkpath(today));
    QFile(today + QStringLiteral("/Doc_0001.jpg")).open(QIODevice::WriteOnly);
    dialog().controls.todayBox.on = true;
    dialog().mAct_TodayDirCB();
    EXPECT_EQ(labels(), (QStringList {"Doc", "Doc_0002", "Doc_0003"}));
}

// Thumbnails load one per tick, visible cells only, none while a page is
// dragged or while no modal panel runs; unreadable pictures are marked.
TEST_F(PageStripTest, LoadingOnePerTickOfVisibleCells)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << picture("p" + std::to_string(i) + ".jpg", 200 + 10 * i, 150);
    paths[2] = QString::fromStdString(home.write("broken.jpg", "not a picture").string());
    setPictures(paths);
    prepare(false);
    strip().setContentWidth(528);
    strip().viewBoundsChanged(0);
    auto& matrix = strip().previewImageMatrix();
    auto states = [&] {
        std::vector<int> s;
        for (const auto& cell : matrix.cells)
            s.push_back(cell.loadingState());
        return s;
    };
    // Columns 0 to 5 are in view.
    EXPECT_EQ(states(), (std::vector<int> {1, 1, 1, 1, 1, 1, 0, 0, 0, 0}));

    // Nothing loads before the timer runs, nor without a modal panel.
    clock->tick();
    EXPECT_EQ(states()[0], kLoadWaiting);
    strip().startTimer();
    clock->modal = false;
    clock->tick();
    EXPECT_EQ(states()[0], kLoadWaiting);
    clock->modal = true;

    clock->tick();
    EXPECT_EQ(states(), (std::vector<int> {3, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(matrix.cells[0].image().width() == 72 || matrix.cells[0].image().height() == 88);
    EXPECT_EQ(matrix.cells[0].image().size(), strip::FitSize(QSize(200, 150)));

    // While a page is dragged the row does not load.
    matrix.setDragging(true);
    clock->tick();
    EXPECT_EQ(states()[1], kLoadWaiting);
    matrix.setDragging(false);

    for (int i = 0; i < 5; ++i)
        clock->tick();
    EXPECT_EQ(states(), (std::vector<int> {3, 3, 3, 3, 3, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(matrix.cells[2].isInvalid());
    EXPECT_FALSE(matrix.cells[1].isInvalid());

    // Scrolling brings the others into view.
    strip().viewBoundsChanged(400);
    EXPECT_EQ(states(), (std::vector<int> {3, 3, 3, 3, 3, 3, 1, 1, 1, 1}));
    clock->tick();
    EXPECT_EQ(states()[6], kLoadDone);

    // A double click on the unreadable picture says so.
    matrix.mouseDown(2 * 88 + 10);
    strip().selectThumbnail(true);
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{0, text("IDS_ERROR8_MSG_1")}}));
    // One on a good one shows it large, titled with its label.
    std::vector<std::pair<QSize, QString>> zoomed;
    strip().setZoomPanel([&](const QImage& image, const QString& title) { zoomed.emplace_back(image.size(), title); });
    matrix.mouseDown(10);
    strip().selectThumbnail(true);
    EXPECT_EQ(zoomed, (std::vector<std::pair<QSize, QString>> {{QSize(200, 150), labels()[0]}}));

    // Ending withdraws what waits and empties the rows; the order stays.
    strip().stopTimer();
    EXPECT_FALSE(strip().isTimerRunning());
    strip().ending();
    EXPECT_EQ(matrix.numberOfColumns(), 0);
    EXPECT_EQ(strip().dataArray().size(), 10);
}

// A load scheduled for a cell whose picture was moved meanwhile is not put
// into the wrong cell: the cell waits for another turn.
TEST_F(PageStripTest, MovedCellWaitsAgain)
{
    setPictures({picture("a.jpg", 100, 50), picture("b.jpg", 50, 100), picture("c.jpg", 80, 80)});
    prepare(false);
    strip().startTimer();
    auto& matrix = strip().previewImageMatrix();
    clock->tick(false); // picture 0's load is scheduled
    postArranged(&matrix, 0, 3);
    clock->performDeferred();
    EXPECT_EQ(matrix.cells[0].item(), 1);
    EXPECT_EQ(matrix.cells[0].loadingState(), kLoadWaiting);
    for (int i = 0; i < 3; ++i)
        clock->tick();
    const std::vector<QSize> sizes {strip::FitSize({50, 100}), strip::FitSize({80, 80}), strip::FitSize({100, 50})};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(matrix.cells[std::size_t(i)].loadingState(), kLoadDone);
        EXPECT_EQ(matrix.cells[std::size_t(i)].image().size(), sizes[std::size_t(i)]) << i;
    }
}
