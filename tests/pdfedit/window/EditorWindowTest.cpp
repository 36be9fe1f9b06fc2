// The editor window: opening within the page limit, the buttons that follow
// the selection and the undo step, the two view modes with the large page
// view, and the closing question.
#include "EditorFixture.h"

#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/window/MFPCursorManager.h"
#include "pdfedit/window/MFPPDFEditPhotoView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

class EditorWindowTest : public EditorFixture { };

// The limit is on pages and not on files: 96 pictures and a 3-page PDF make 99 and open, while 97
// and the same PDF make 100 and are refused although they are only 98 files.
TEST_F(EditorWindowTest, AtMost99PagesOpen)
{
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString lower = writeProgramPdf(m_dir, "three.pdf", 3);
    // The capitals matter for the count: if this file were taken for a single page, 97 + 1 = 98
    // would wrongly open.
    const QString upper = writeProgramPdf(m_dir, "THREE.PDF", 3);
    struct Case {
        const char* what;
        QStringList files;
        bool opens;
    };
    // One path repeated 99 times is enough, since a repeated file counts each time it is listed.
    const Case cases[] = {
        {"99 pictures", QStringList(99, jpeg), true},
        {"100 pictures", QStringList(100, jpeg), false},
        {"a 3-page PDF and 96 pictures", QStringList(96, jpeg) << lower, true},
        {"a 3-page PDF and 97 pictures", QStringList(97, jpeg) << lower, false},
        {"a 3-page PDF in capitals and 97 pictures", QStringList(97, jpeg) << upper, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without hiding, the window left open by an earlier case would still be visible after a
        // refused one and the check would say nothing.
        editor().hide();
        // The presenter keeps the alerts of all cases, so each case looks only at those added
        // after this count.
        const qsizetype before = alertMessages().size();
        editor().openWindowWithFiles(c.files);
        EXPECT_EQ(editor().isVisible(), c.opens);
        if (c.opens) {
            EXPECT_EQ(currentGrid().numOfCells(), 99);
            EXPECT_EQ(alertMessages().size(), before);
        } else {
            EXPECT_EQ(alertMessages().mid(before), QStringList {platform::LocalizedString("IDS_ERROR9_MSG_11")});
        }
    }
}

TEST_F(EditorWindowTest, OpeningShowsTheFilesWithTheFirstPageSelectedAndTurnsTheMainMenuOff)
{
    const QString pdf = writeProgramPdf(m_dir, "three.pdf", 3);
    const QString jpeg = writeJpeg(m_dir, "a.jpg", 40, 20);
    // The spies are in place before the first opening, so they record the whole sequence: off at
    // the opening, on at the close, off at the second opening. That makes three menu requests and
    // one closed signal.
    QSignalSpy menu(&editor(), &PDFEditorWindow::mainMenuEnableRequested);
    QSignalSpy closed(&editor(), &PDFEditorWindow::editorClosed);
    editor().openWindowWithFiles({jpeg});
    editor().close();
    EXPECT_FALSE(editor().isVisible());
    editor().openWindowWithFiles({pdf, jpeg});
    EXPECT_TRUE(editor().isVisible());
    // The PDF is listed once for each of its three pages, and the picture from the first opening
    // is gone.
    EXPECT_EQ(currentGrid().files(), (QStringList {pdf, pdf, pdf, jpeg}));
    ASSERT_EQ(currentGrid().selectedImagePages().size(), 1u);
    EXPECT_EQ(currentGrid().selectedImagePages().front(), currentGrid().imagePages().front());
    EXPECT_EQ(editor().windowTitle(), platform::LocalizedString("IDS_SUB_MSG_13"));
    EXPECT_FALSE(enabled(EditButton::Reset));
    EXPECT_FALSE(editor().needsToSave());
    // ASSERT, because the lines below index into the recorded signals.
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0][0].toBool(), false);
    EXPECT_EQ(menu[1][0].toBool(), true);
    EXPECT_EQ(menu[2][0].toBool(), false);
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(EditorWindowTest, ShowingTheShownModeAgainKeepsThePages)
{
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << writeJpeg(m_dir, "p" + std::to_string(i) + ".jpg", 40, 20);
    editor().openWindowWithFiles(files);
    // The sequence shows each mode twice in a row and switches in both directions. Handing the
    // pages over must neither lose nor double them when the mode asked for is already the shown
    // one.
    for (const int mode : {0, 0, 1, 1, 0}) {
        editor().setViewMode(mode);
        EXPECT_EQ(currentGrid().files(), files) << mode;
    }
}

TEST_F(EditorWindowTest, ThePageButtonsFollowTheSelection)
{
    const QString a = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString b = writeJpeg(m_dir, "b.jpg", 40, 20);
    const QString c = writeJpeg(m_dir, "c.jpg", 40, 20);
    editor().openWindowWithFiles({a, b, c});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    // The first of three pages is an end of the list, so only the moves towards the front are off.
    selectOnly(0);
    EXPECT_FALSE(enabled(EditButton::MoveToFirst)) << "the first page cannot move up";
    EXPECT_TRUE(enabled(EditButton::MoveToLast));
    EXPECT_TRUE(enabled(EditButton::LeftRotate));
    EXPECT_EQ(editor().pathField()->toolTip(), a);

    // The key goes straight to the grid, so the test does not depend on which widget has the
    // focus.
    currentGrid().keyDown(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(currentGrid().selectedImagePages().size(), 3u);
    EXPECT_TRUE(editor().pathField()->text().isEmpty()) << "several pages: no path";
    EXPECT_TRUE(enabled(EditButton::DeletePage));

    currentGrid().unselectAll();
    // Sent by the test itself, so that the window takes in the empty selection whether or not
    // unselectAll announces it.
    Q_EMIT currentGrid().selectionChanged();
    for (const EditButton button :
        {EditButton::SaveImages, EditButton::DeletePage, EditButton::MoveToFirst, EditButton::MoveToPrev,
            EditButton::MoveToNext, EditButton::MoveToLast, EditButton::LeftRotate, EditButton::RightRotate})
        EXPECT_FALSE(enabled(button)) << int(button);
    // Saving all pages needs no selection, unlike the buttons in the loop above.
    EXPECT_TRUE(enabled(EditButton::SaveAllImages));
    EXPECT_TRUE(editor().pathField()->text().isEmpty());
}

// The undo step lasts only until the next button. The first half uses it at once; the second half
// presses another button in between and finds it gone.
TEST_F(EditorWindowTest, AnyButtonButUndoDropsTheUndoStep)
{
    const QString a = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString b = writeJpeg(m_dir, "b.jpg", 40, 20);
    editor().openWindowWithFiles({a, b});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    selectOnly(1);
    press(EditButton::MoveToFirst);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {b, a}));
    EXPECT_TRUE(enabled(EditButton::Undo));
    EXPECT_TRUE(enabled(EditButton::Reset));
    EXPECT_TRUE(editor().needsToSave());
    press(EditButton::Undo);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {a, b}));
    EXPECT_FALSE(enabled(EditButton::Undo));
    EXPECT_TRUE(editor().needsToSave()) << "undo does not make the list saved";

    selectOnly(1);
    press(EditButton::MoveToFirst);
    // Zoom In is not on show in the grid view and leaves the order alone, yet pressing it is
    // enough to drop the step.
    press(EditButton::ZoomIn);
    EXPECT_FALSE(enabled(EditButton::Undo));
    // The button is off, but press still calls the action. Without a step it must leave the order
    // b, a as it is.
    press(EditButton::Undo);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {b, a})) << "the move stays";

    // Reset does not need the undo step: it goes back to the order at opening.
    press(EditButton::Reset);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {a, b}));
    EXPECT_FALSE(enabled(EditButton::Reset));
}

TEST_F(EditorWindowTest, SwitchingViewsKeepsOrderAndSelectionAndShowsTheFocusedPageTurned)
{
    const QString a = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString b = writeJpeg(m_dir, "b.jpg", 60, 20);
    const QString c = writeJpeg(m_dir, "c.jpg", 80, 30);
    editor().resize(900, 700);
    editor().openWindowWithFiles({a, b, c});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    // Page c moves from index 2 to the front, giving c, a, b, and stays selected, so the rotation
    // that follows applies to it. The large view must then show c and not the page that was first
    // at opening.
    selectOnly(2);
    press(EditButton::MoveToFirst);
    press(EditButton::LeftRotate);

    press(EditButton::Preview);
    EXPECT_EQ(editor().tabView()->selectedIndex(), 1);
    // The pages are handed over to the other view and not shared with it, so the grid that was
    // left is empty.
    EXPECT_EQ(editor().tabView()->thumbnailPageView()->grid().numOfCells(), 0);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {c, a, b}));
    EXPECT_EQ(currentGrid().selectedCellIndex(), 0);
    MFPPDFEditPhotoView* photo = editor().tabView()->photoView();
    EXPECT_EQ(photo->path(), c);
    // A left turn counts as plus 90 degrees. The picture of 80 x 30 pixels is therefore shown as
    // 30 x 80.
    EXPECT_EQ(photo->angle(), 90.f);
    EXPECT_EQ(photo->photo().size(), QSize(30, 80)) << "shown turned";
    EXPECT_TRUE(editor().button(EditButton::ZoomIn)->isVisibleInPlace());

    press(EditButton::Thumbnail);
    EXPECT_EQ(editor().tabView()->selectedIndex(), 0);
    EXPECT_EQ(pagePaths(), (std::vector<QString> {c, a, b}));
    EXPECT_EQ(currentGrid().selectedCellIndex(), 0);
    EXPECT_FALSE(editor().button(EditButton::ZoomIn)->isVisibleInPlace());
    // The tool tip goes together with the button, so the empty place does not show one.
    EXPECT_TRUE(editor().button(EditButton::ZoomIn)->toolTip().isEmpty());
}

TEST_F(EditorWindowTest, ThePageViewZoomsInStepsAndDragsOnlyWhatIsLargerThanTheView)
{
    const QString page = writeJpeg(m_dir, "page.jpg", 600, 400);
    editor().resize(900, 700);
    // Set before opening, because the window takes its first view mode from here. The test starts
    // in the page view without pressing Preview.
    core::gMFPGlobal.lastPDFEditViewMode = 1;
    editor().openWindowWithFiles({page});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    MFPPDFEditPhotoView* photo = editor().tabView()->photoView();
    auto* scroller = editor().tabView()->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    photo->redraw();
    EXPECT_TRUE(editor().isFitImage());
    EXPECT_FALSE(photo->isGrabMode());
    EXPECT_EQ(photo->cursor().shape(), Qt::ArrowCursor);
    // A drag of 40 pixels each way on a fitted page, which must not move the scroll bar.
    QTest::mousePress(photo, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(photo, QPoint(60, 60));
    QTest::mouseRelease(photo, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0) << "nothing to drag";

    // Fit while fitted: the page keeps its size, the view leaves fit.
    photo->repaint();
    // The repaint above is carried out at once, so this rectangle belongs to the present state and
    // can be compared with the one after Fit.
    const QRectF fitted = photo->lastDrawRect();
    press(EditButton::Fit);
    EXPECT_FALSE(editor().isFitImage());
    photo->repaint();
    EXPECT_EQ(photo->lastDrawRect(), fitted);

    // Up to 8.0: Zoom In turns itself off there, Zoom Out stays on.
    while (enabled(EditButton::ZoomIn))
        press(EditButton::ZoomIn);
    // The loop above ends only when Zoom In turns itself off, so reaching this line already shows
    // that there is an upper limit.
    EXPECT_EQ(photo->zoom(), 8.0f);
    EXPECT_TRUE(enabled(EditButton::ZoomOut));
    photo->redraw();
    EXPECT_TRUE(photo->isGrabMode());
    EXPECT_EQ(photo->cursor().shape(), Qt::BitmapCursor) << "the hand";
    EXPECT_EQ(MFPCursorManager::sharedManager().currentCursorTypeInView(), MFPCursorManager::kGrabCursor);
    // Zooming may have left the bar anywhere, so the drag is measured from here: from 200 to 150
    // is 50 pixels to the left, and the value grows by 50.
    const int before = scroller->horizontalScrollBar()->value();
    QTest::mousePress(photo, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(photo, QPoint(150, 200));
    QTest::mouseRelease(photo, Qt::LeftButton, {}, QPoint(150, 200));
    EXPECT_EQ(scroller->horizontalScrollBar()->value(), before + 50) << "dragged to the left shows more of the right";

    QTest::mouseDClick(photo, Qt::LeftButton, {}, QPoint(100, 100));
    // The switch is waited for, up to two seconds, so it need not happen inside the double click
    // itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor().tabView()->selectedIndex() == 0; }, 2000))
        << "a double click returns to the grid";
}

TEST(CursorManager, TypesOutsideTheTableAreTheArrow)
{
    // Types 1 to 9 have a picture. 0 and 10 are the nearest values outside on either side; the
    // other two lie further off.
    for (const int type : {0, -3, 10, 12})
        EXPECT_EQ(MFPCursorManager::cursor(type).shape(), Qt::ArrowCursor) << type;
    EXPECT_EQ(MFPCursorManager::cursorName(7), QStringLiteral("grove1"));
    EXPECT_EQ(MFPCursorManager::cursorName(12), QString());
    for (int type = 1; type <= 9; ++type) {
        EXPECT_TRUE(MFPCursorManager::hasOwnPicture(type)) << type;
        const QCursor cursor = MFPCursorManager::cursor(type);
        // A bitmap shape shows that the type's own picture was used and not the arrow that stands
        // in for unknown types.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << type;
        EXPECT_EQ(cursor.hotSpot(), MFPCursorManager::kHotSpot) << type;
    }
}

TEST_F(EditorWindowTest, ClosingAChangedListAsksFirst)
{
    const QString a = writeJpeg(m_dir, "a.jpg", 40, 20);
    const QString b = writeJpeg(m_dir, "b.jpg", 40, 20);
    editor().openWindowWithFiles({a, b});
    ASSERT_TRUE(waitForPrepared(currentGrid().imagePages()));
    selectOnly(1);
    press(EditButton::MoveToFirst);
    press(EditButton::Preview);
    // Preview has switched the window to mode 1, so the stored value is set to 0 by hand. The 1
    // found after the question can then only have been written by the attempt to close.
    core::gMFPGlobal.lastPDFEditViewMode = 0;

    // Queued before End is pressed, because the question is answered from this queue as soon as it
    // is shown.
    m_alerts->queueAnswer(2); // stay
    press(EditButton::End);
    EXPECT_TRUE(editor().isVisible());
    // A copy of the list, so it keeps its single entry when the second question is added later.
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().message, platform::LocalizedString("IDS_ORVEX_MSG_16"));
    EXPECT_EQ(shown.back().customButtons,
        (QStringList {platform::LocalizedString("IDS_ORVEX_MSG_17"), platform::LocalizedString("IDS_ORVEX_MSG_18"),
            platform::LocalizedString("IDS_ORVEX_MSG_19")}));
    EXPECT_EQ(core::gMFPGlobal.lastPDFEditViewMode, 1) << "the view mode is kept even when the window stays";

    m_alerts->queueAnswer(0); // close without saving
    // Closing the window directly goes through the same question as the End button, and this time
    // the answer lets it close.
    editor().close();
    EXPECT_FALSE(editor().isVisible());
    // Neither staying nor closing without saving may open the save dialog.
    EXPECT_EQ(m_saveHost->runCount, 0);
}

} // namespace
