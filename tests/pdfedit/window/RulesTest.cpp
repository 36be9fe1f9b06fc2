// The editor's pure rules: zoom steps and fitting, save names, what the save
// dialog may offer, where the saved PDF enters the tray, and the buttons
// after a change of the page list.
#include "pdfedit/window/EditorButtons.h"
#include "pdfedit/window/PhotoZoom.h"
#include "pdfedit/window/SaveNaming.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pdfedit;

namespace {

TEST(ZoomSteps, StepSearchFindsTheNeighbouringSteps)
{
    struct Case {
        float scale;
        float smaller;
        float larger;
    };
    // Between two steps the answers differ, as 0.55 gives 0.5 and 0.6667. A scale that is itself a
    // step gives that step both ways, and one outside the range gives the nearest end: 0.01
    // becomes 0.0833 and 20 becomes 8.
    const Case cases[] = {
        {0.01f, 0.0833f, 0.0833f},
        {0.0833f, 0.0833f, 0.0833f},
        {0.55f, 0.5f, 0.6667f},
        {1.0f, 1.0f, 1.0f},
        {5.0f, 4.0f, 6.0f},
        {8.0f, 8.0f, 8.0f},
        {20.0f, 8.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Compared exactly, without tolerance: the function has to hand back the step itself, not
        // a value computed from the scale.
        EXPECT_EQ(appropriateScaleWithOrderSmallFromScale(c.scale), c.smaller);
        EXPECT_EQ(appropriateScaleWithOrderLargeFromScale(c.scale), c.larger);
    }
}

TEST(ZoomSteps, StepForAWidthComesFromTheAskedSide)
{
    struct Case {
        qreal target;
        qreal picture;
        bool smaller;
        float step;
    };
    // The wanted scale is target / picture: 550 / 1000 = 0.55 lies between 0.5 and 0.6667, and the
    // flag picks the side. If that side has no step, the answer is 1.0 and not the nearest end: 50
    // / 1000 = 0.05 is below 0.0833, and 9000 / 1000 = 9 is above 8.
    const Case cases[] = {
        {550, 1000, true, 0.5f},
        {550, 1000, false, 0.6667f},
        {500, 1000, true, 0.5f},
        {50, 1000, true, 1.0f}, // even the smallest step is too wide
        {9000, 1000, false, 1.0f}, // even the largest step is too narrow
        {8000, 1000, false, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << (c.smaller ? " from below" : " from above"));
        EXPECT_EQ(appropriateScaleFromSize(c.target, c.picture, c.smaller), c.step);
    }
}

TEST(ZoomSteps, FittingKeepsTheAspectAndLeavesAnInset)
{
    // The numbers follow from fitting first and insetting afterwards: 1000 × 500 fills the width
    // as 410 × 205 at y 97.5, then 5 comes off every side, leaving 400 × 195 at (5, 102.5).
    const QRectF fitted = fittedDrawRect(QSizeF(1000, 500), QRectF(0, 0, 410, 400));
    EXPECT_EQ(fitted, QRectF(5, 102.5, 400, 195));
}

// A 1000 × 1000 page fitted into a view 560 wide: the fitted width lies
// between the steps 0.5 and 0.6667 of the page's width.
struct FromFit {
    // 560 less an inset of 5 on both sides leaves 550, so the fitted scale is 0.55 and not itself
    // a step.
    QRectF bounds {0, 0, 560, 560};
    PhotoZoomModel model;
    FromFit()
    {
        model.setPictureSize(QSizeF(1000, 1000));
        model.setFit(true, bounds);
    }
};

TEST(ZoomSteps, ZoomFromFitGoesToTheNeighbouringSteps)
{
    FromFit in;
    const PhotoZoomModel::Step larger = in.model.zoomIn(in.bounds);
    EXPECT_TRUE(larger.changed);
    EXPECT_TRUE(larger.further);
    EXPECT_EQ(in.model.zoom(), 0.6667f);
    // Zooming in has already taken the first model out of the fitted scale, so zooming out starts
    // from a fresh one.
    FromFit out;
    out.model.zoomOut(out.bounds);
    EXPECT_EQ(out.model.zoom(), 0.5f);
}

TEST(ZoomSteps, TheEndsAnswerNo)
{
    PhotoZoomModel model;
    model.setPictureSize(QSizeF(100, 100));
    // Puts the model on the step 6 directly, without a fit. The steps below are then taken from
    // that zoom, and empty bounds are enough for them.
    model.layout(6.0f, QSizeF(100, 100), QSizeF(100, 100));
    // The two answers differ: "further" tells whether another step remains after this one,
    // "changed" whether this call moved the zoom. Going from 6 to 8 moves it and still answers no
    // to "further".
    EXPECT_FALSE(model.zoomIn({}).further) << "6 to 8: no step beyond";
    EXPECT_EQ(model.zoom(), 8.0f);
    const PhotoZoomModel::Step atTop = model.zoomIn({});
    EXPECT_FALSE(atTop.further);
    EXPECT_FALSE(atTop.changed);
    EXPECT_EQ(model.zoom(), 8.0f);
    model.layout(0.0833f, QSizeF(100, 100), QSizeF(100, 100));
    const PhotoZoomModel::Step atBottom = model.zoomOut({});
    EXPECT_FALSE(atBottom.further);
    EXPECT_FALSE(atBottom.changed);
    EXPECT_EQ(model.zoom(), 0.0833f);
}

TEST(ZoomSteps, FitOffKeepsTheFittedSize)
{
    FromFit view;
    // Taken while the fit is still on, as the rectangle that must survive switching it off.
    const QRectF fitted = view.model.drawRect(view.bounds);
    view.model.setFit(false, view.bounds);
    EXPECT_FALSE(view.model.isFit());
    // The zoom becomes 550 / 1000 = 0.55, which is no step of the list. It is a computed value,
    // hence the comparison with tolerance.
    EXPECT_FLOAT_EQ(view.model.zoom(), float(fitted.width() / 1000));
    EXPECT_EQ(view.model.drawRect(view.bounds), fitted);
}

TEST(ZoomSteps, LayoutKeepsTheCentre)
{
    PhotoZoomModel model;
    model.setPictureSize(QSizeF(400, 300));
    // The picture at twice its size plus 20 in each direction: 400 × 2 + 20 = 820 and 300 × 2 + 20
    // = 620.
    EXPECT_EQ(model.layout(2.0f, QSizeF(200, 200), QSizeF(200, 200)), QSizeF(820, 620));
    // With the fit, the size returned is the last argument, not the second one and not a multiple
    // of the picture.
    EXPECT_EQ(model.layout(kZoomFit, QSizeF(200, 200), QSizeF(250, 240)), QSizeF(250, 240));
    // The origin moves by half of the growth: 100 + (800 - 400) / 2 = 300 and 50 + (600 - 300) / 2
    // = 200. The point in the middle of the view so stays there.
    EXPECT_EQ(centreKeepingOrigin(QPointF(100, 50), QSizeF(400, 300), QSizeF(800, 600)), QPointF(300, 200));
}

TEST(SaveNames, SuggestedNameAndFreeNames)
{
    EXPECT_EQ(suggestedSaveName(QStringLiteral("/F/scan.jpg")), QStringLiteral("scan_NEW"));
    // Only the last extension is dropped, whatever its case, so the ".1" stays in the name.
    EXPECT_EQ(suggestedSaveName(QStringLiteral("/F/scan.1.PDF")), QStringLiteral("scan.1_NEW"));

    orvello::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QString base = QDir(folder).filePath(QStringLiteral("scan_NEW"));
    EXPECT_EQ(makeSequenceFilename(base), base + ".pdf");
    dir.write("scan_NEW.pdf", "x");
    EXPECT_EQ(makeSequenceFilename(base), base + "_0001.pdf");
    dir.write("scan_NEW_0001.pdf", "x");
    dir.write("scan_NEW_0002.PDF", "x"); // only ".pdf" names are taken
    EXPECT_EQ(makeSequenceFilename(base), base + "_0002.pdf");
    // Uses up the remaining four-digit numbers with empty files; 0001 exists already. Opening for
    // writing creates each file, and the temporary QFile closes it at the end of the statement.
    for (int i = 2; i <= 9999; ++i)
        QFile(QStringLiteral("%1_%2.pdf").arg(base).arg(i, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    // After 9999 the number is written with eight digits.
    EXPECT_EQ(makeSequenceFilename(base), base + "_00010000.pdf");
}

TEST(SaveNames, EveryPicturePageIsAskedUntilItsAnswerIsNo)
{
    struct Case {
        const char* what;
        std::vector<QString> pages;
        bool quality;
        bool detail;
        bool detailEnabled;
    };
    // a.jpg forbids high compression, hires.jpg has a resolution above 600.
    auto highCompression = [](const QString& path) { return !path.endsWith("a.jpg"); };
    // Both questions are answered from the name alone, so the pages need not exist on disk.
    auto resolution = [](const QString& path) { return !path.endsWith("hires.jpg"); };
    // In the last case a.jpg says no to compression only and hires.jpg no to resolution only. Both
    // answers come out false just when the search goes on for the second question after the first
    // is settled.
    const Case cases[] = {
        {"PDF pages only", {"/x/one.pdf", "/x/TWO.PDF"}, true, true, false},
        {"a picture after the PDF", {"/x/one.pdf", "/x/b.jpg"}, true, true, true},
        {"high resolution after no compression", {"/x/a.jpg", "/x/hires.jpg"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveAvailability available = saveAvailability(c.pages, highCompression, resolution);
        EXPECT_EQ(available.quality, c.quality);
        EXPECT_EQ(available.detail, c.detail);
        EXPECT_EQ(available.detailEnabled(), c.detailEnabled);
    }
}

TEST(SaveNames, TheTrayPointFollowsTheAnswers)
{
    EXPECT_EQ(trayInsertionPoint({}), -1);
    // The answers fit a running minimum in which -1 means "no point yet": 4, 2, 3 gives 2, and 3
    // replaces a leading -1. A -1 after 2 counts as the smaller number, so the order of the
    // answers matters.
    EXPECT_EQ(trayInsertionPoint({4, 2, 3}), 2);
    EXPECT_EQ(trayInsertionPoint({-1, 3}), 3);
    EXPECT_EQ(trayInsertionPoint({2, -1}), -1) << "a page that is not in the tray also moves the point";
}

TEST(EditorButtonRules, SelectionDecidesThePageButtons)
{
    using enum EditButton;
    // Every question about the list is answered yes, so a button that comes out disabled in the
    // cases below can only owe it to the selection.
    PageListQuestions middle {true, true, true, true, true, true, true};
    struct Case {
        const char* what;
        QVariantMap info;
        bool pageButtons;
        bool keepsPath;
    };
    const Case cases[] = {
        {"one selected", {{"path", "/p.jpg"}, {"numImages", 1}}, true, true},
        {"several selected", {{"path", "/p.jpg"}, {"numImages", 3}}, true, false},
        {"none selected", {{"path", "/p.jpg"}, {"numImages", 0}}, false, false},
        {"no focused page", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SelectionNews news = SelectionNews::fromInfo(c.info);
        const EditorButtonStates states = buttonsAfterSelection(EditorButtonStates {}, news, middle);
        for (const EditButton button :
            {MoveToFirst, MoveToPrev, MoveToNext, MoveToLast, DeletePage, LeftRotate, RightRotate, SaveImages})
            EXPECT_EQ(states.enabled(button), c.pageButtons) << int(button);
        // Saving all pages does not depend on the selection, so it stays enabled even with no
        // focused page.
        EXPECT_TRUE(states.enabled(SaveAllImages));
        EXPECT_TRUE(states.enabled(Undo)) << "untouched";
        // The path text stays only with exactly one page selected; with three, the page buttons
        // work but the text goes.
        EXPECT_EQ(pathFieldKeepsText(news), c.keepsPath);
    }
    // The same list with three answers turned to no. One page is selected, so the page buttons
    // would otherwise all be on, and moving to the next page must stay possible.
    PageListQuestions atFront = middle;
    atFront.canMoveToFirst = atFront.canMoveToPrevious = false;
    atFront.hasSavable = false;
    const EditorButtonStates front =
        buttonsAfterSelection({}, SelectionNews::fromInfo({{"path", "/p.jpg"}, {"numImages", 1}}), atFront);
    EXPECT_FALSE(front.enabled(MoveToFirst));
    EXPECT_FALSE(front.enabled(MoveToPrev));
    EXPECT_TRUE(front.enabled(MoveToNext));
    EXPECT_FALSE(front.enabled(SaveAllImages)) << "no page could be read";
}

} // namespace
