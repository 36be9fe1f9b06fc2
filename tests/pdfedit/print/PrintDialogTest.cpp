/*
 * Drives the print dialog with real clicks, keys and close events and checks what reaches the
 * manager, the run of scans and the alerts. Opened with a run, the dialog offers saving and asks
 * before unsaved scans are dropped; opened for photos, it does neither. The card row is checked
 * through its selection, its geometry and grabbed images. Calls that open a modal window block, so
 * their tests arm a timer beforehand that answers it. The last two suites check layout functions
 * on numbers alone.
 */
#include "PrintFixture.h"
#include "pdfedit/print/MFPPageSetupDialog.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintDialogLayout.h"
#include "pdfedit/print/MFPPrintImageListView.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace pdfedit::test {
namespace {

// The run a print dialog over scans serves: what it was sent.
struct CountingRun final : scanning::action::PrintedRun {
    void saveRun() override { ++saves; }
    void endRun() override { ++ends; }
    int saves = 0;
    int ends = 0;
};

// The print dialog over a parent window with a button.
class PrintDialogTest : public PrintManagerTest {
protected:
    void SetUp() override
    {
        PrintManagerTest::SetUp();
        m_parent.resize(400, 300);
        m_parentButton = new QPushButton(QStringLiteral("parent"), &m_parent);
        m_parentButton->setGeometry(10, 10, 120, 30);
        QObject::connect(m_parentButton, &QPushButton::clicked, [this] { ++m_parentClicks; });
        m_parent.show();
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            m_paths << WritePicture(m_dir, name, {64, 48});
    }
    MFPPrintDialog& dialog() { return m_manager->dialog(); }
    void openForScans()
    {
        // Set to 1 beforehand, so that tests can see the closing of the dialog put it back to 0.
        m_manager->setLightPath(1);
        m_manager->openPanelWithFiles(m_paths, false, &m_parent, m_run);
    }
    // A click on the card of entry `index`.
    void clickCard(int index)
    {
        // cellRect is in the row's own coordinates, so the click goes to the row widget and not to
        // the dialog.
        MFPPrintImageListView& row = dialog().listView();
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.cellRect(index).center().toPoint());
    }

    QWidget m_parent;
    QPushButton* m_parentButton = nullptr;
    QStringList m_paths;
    int m_parentClicks = 0;
    CountingRun m_run;
};

TEST_F(PrintDialogTest, PhotoPrintHidesSaveAndEndClosesWithoutAsking)
{
    m_manager->openPanelWithFiles(m_paths, true, &m_parent);
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(MFPPrintDialog::sharedDialog(), &dialog());
    EXPECT_FALSE(dialog().saveShown());
    EXPECT_EQ(dialog().windowTitle(), text("IDS_PRINT_PHOTO_DLG_MSG_1"));
    EXPECT_TRUE(m_manager->photoFlag());

    dialog().button(MFPPrintDialog::kEnd)->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_FALSE(m_manager->photoFlag());
}

enum class EndBy { EndButton, CloseBox, Escape };

struct EndCase {
    const char* name;
    EndBy by;
};

class PrintDialogEndTest : public PrintDialogTest, public ::testing::WithParamInterface<EndCase> {
protected:
    // The three ways out share the same expectations, so a close box or Escape that skipped the
    // question would fail like a faulty button.
    void end()
    {
        switch (GetParam().by) {
        case EndBy::EndButton: dialog().button(MFPPrintDialog::kEnd)->click(); break;
        case EndBy::CloseBox: {
            // What the window system sends for the title bar's close box.
            QCloseEvent event;
            QApplication::sendEvent(&dialog(), &event);
            break;
        }
        case EndBy::Escape: QTest::keyClick(&dialog(), Qt::Key_Escape); break;
        }
    }
};

TEST_P(PrintDialogEndTest, AsksBeforeDroppingUnsavedScansAndEndsTheRun)
{
    openForScans();
    ASSERT_TRUE(dialog().saveShown());
    EXPECT_EQ(dialog().windowTitle(), text("IDS_ONECLICK_DLG_MSG_83"));

    // The answer has to be queued before end(), because the question is asked inside that call.
    // Answer 0 keeps the dialog, the run and the light path as they were, and answer 1 drops the
    // scans.
    m_alerts->queueAnswer(0);
    end();
    EXPECT_EQ(alertMessages(), QStringList {text("IDS_ERROR2_MSG_5")});
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(m_run.ends, 0);
    EXPECT_EQ(m_manager->lightPath(), 1);

    m_alerts->queueAnswer(1);
    end();
    // The alerts add up over the test, so 2 means one question for each attempt.
    EXPECT_EQ(alertMessages().size(), 2);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(m_run.ends, 1);
    EXPECT_EQ(m_manager->lightPath(), 0);
    EXPECT_FALSE(m_manager->photoFlag());
}

TEST_P(PrintDialogEndTest, EndsWithoutAskingOnceTheScansAreSaved)
{
    openForScans();
    // Marks the scans as saved, which removes the question but not the call that ends the run.
    dialog().setSavedImage();
    end();
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(m_run.ends, 1);
    EXPECT_EQ(m_manager->lightPath(), 0);
}

// Test names may hold only letters, digits and underscores, so the index is used in place of names
// like "close box".
INSTANTIATE_TEST_SUITE_P(Ways, PrintDialogEndTest,
    ::testing::Values(
        EndCase {"End", EndBy::EndButton}, EndCase {"close box", EndBy::CloseBox}, EndCase {"Escape", EndBy::Escape}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::to_string(info.index); });

TEST_F(PrintDialogTest, TheRunsEndDialogClosesWithoutAskingOrEndingTheRun)
{
    openForScans();
    // This is the way from the run to the dialog. The run is not told of its own end, so `ends`
    // stays 0 where the End button would make it 1.
    m_manager->endDialog();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_EQ(m_run.ends, 0);
    EXPECT_EQ(m_manager->lightPath(), 0);
}

TEST_F(PrintDialogTest, TicksEnablePrintAndSaveAndChooseTheFiles)
{
    openForScans();
    QPushButton* print = dialog().button(MFPPrintDialog::kPrint);
    QPushButton* save = dialog().button(MFPPrintDialog::kSave);
    EXPECT_TRUE(print->isEnabled());
    // The cards start out ticked, so a click takes the tick away: card 1 goes and a.jpg and c.jpg
    // remain.
    clickCard(1);
    EXPECT_EQ(dialog().listView().selectedFiles(), (QStringList {m_paths[0], m_paths[2]}));
    clickCard(0);
    clickCard(2);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    // Print without ticked files does nothing, not even the printer check.
    m_hasPrinter = false;
    // Called directly, because click() does nothing on a disabled button. With no printer, a
    // printer check would raise an alert, so the empty list shows that the action stopped before
    // it.
    dialog().buttonAction(MFPPrintDialog::kPrint);
    EXPECT_TRUE(alertMessages().isEmpty());
    clickCard(2);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(dialog().listView().selectedFiles(), QStringList {m_paths[2]});

    save->click();
    EXPECT_EQ(m_run.saves, 1);
}

TEST_F(PrintDialogTest, ADoubleClickLeavesTheTickAsItWas)
{
    openForScans();
    MFPPrintImageListView& row = dialog().listView();
    // The double click opens a modal zoom window and does not return until that closes, so the
    // timer is armed first.
    QTimer::singleShot(50, [] {
        if (QWidget* zoom = QApplication::activeModalWidget())
            zoom->close();
    });
    QTest::mouseDClick(&row, Qt::LeftButton, {}, row.cellRect(0).center().toPoint());
    // A double click also delivers an ordinary click, which alone would untick card 0. The full
    // list shows that this was made good.
    EXPECT_EQ(row.selectedFiles(), m_paths);
}

TEST_F(PrintDialogTest, ThePrintDialogsParentTakesNoLeftClicksWhileItIsUp)
{
    openForScans();
    QTest::mouseClick(m_parentButton, Qt::LeftButton);
    EXPECT_EQ(m_parentClicks, 0);
    // Without this the End button would ask about unsaved scans, and no answer is queued. The same
    // click on the parent then counts, which shows that the first one was held back by the dialog.
    dialog().setSavedImage();
    dialog().button(MFPPrintDialog::kEnd)->click();
    QTest::mouseClick(m_parentButton, Qt::LeftButton);
    EXPECT_EQ(m_parentClicks, 1);
}

TEST_F(PrintDialogTest, TheRowIsAtLeastTheVisibleWidthMinusTwo)
{
    openForScans();
    MFPPrintImageListView& row = dialog().listView();
    auto* scroll = qobject_cast<QScrollArea*>(dialog().findChild<QScrollArea*>());
    ASSERT_NE(scroll, nullptr);
    // The three cards must be narrower than the view. Otherwise their own width would decide and
    // the minimum would go untested.
    ASSERT_GT(scroll->viewport()->width(), 3 * row.cellSize().width());
    EXPECT_EQ(row.width(), scroll->viewport()->width() - 2);
    // A cell is four fifths as wide as it is high, rounded: a height of 160 gives 128.
    EXPECT_EQ(row.cellSize(), QSizeF(std::round(row.height() * 4.0 / 5.0), row.height()));

    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << m_paths[i % 3];
    // Fills the open dialog again with twelve entries, now wider than the view, so the cards set
    // the row's width and the scroll bar gets a range.
    dialog().openPanelWithFiles(many, true, &m_parent, nullptr);
    EXPECT_EQ(row.width(), int(12 * row.cellSize().width()));
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PrintDialogTest, TheNumbersAreListPositionsWhateverTheTicks)
{
    openForScans();
    MFPPrintImageListView& row = dialog().listView();
    // toAlignedRect widens a fractional frame to whole pixels, so no edge of the number is cut
    // off.
    const QRect number = MFPPrintImage::frameInCell(row.cellRect(1), MFPPrintImage::kNumber).toAlignedRect();
    const QImage ticked = row.grab().toImage().copy(number);
    clickCard(1);
    const QImage unticked = row.grab().toImage().copy(number);
    // If only ticked entries were counted, unticking entry 1 would change its number here.
    EXPECT_EQ(ticked, unticked);
    const QRect tick = MFPPrintImage::frameInCell(row.cellRect(1), MFPPrintImage::kCheckBox).toAlignedRect();
    clickCard(1);
    const QImage tickOn = row.grab().toImage().copy(tick);
    clickCard(1);
    // Shows that the clicks do redraw the card, without which the equal numbers above would prove
    // nothing.
    EXPECT_NE(row.grab().toImage().copy(tick), tickOn);
    // Entry 1 and entry 2 carry different numbers.
    const QRect third = MFPPrintImage::frameInCell(row.cellRect(2), MFPPrintImage::kNumber).toAlignedRect();
    EXPECT_NE(row.grab().toImage().copy(third), unticked);
}

TEST_F(PrintDialogTest, AnUnreadablePictureLeavesItsCardWhite)
{
    // The file exists but holds text, so it fails when decoded and not when opened.
    const QString broken = QString::fromStdString(m_dir.write("broken.jpg", "no picture").string());
    m_manager->openPanelWithFiles({broken}, true, &m_parent);
    MFPPrintImageListView& row = dialog().listView();
    const QImage shot = row.grab().toImage();
    const QRectF thumb = MFPPrintImage::frameInCell(row.cellRect(0), MFPPrintImage::kThumbnail);
    EXPECT_EQ(shot.pixelColor(thumb.center().toPoint()), QColor(Qt::white));
    const QRectF tick = MFPPrintImage::frameInCell(row.cellRect(0), MFPPrintImage::kCheckBox);
    EXPECT_EQ(shot.pixelColor(tick.center().toPoint()), QColor(Qt::white));
}

TEST_F(PrintDialogTest, TheSettingsButtonsShareOneCentredWidth)
{
    openForScans();
    const QRect page = dialog().button(MFPPrintDialog::kPageSetup)->geometry();
    const QRect settings = dialog().button(MFPPrintDialog::kPrintSettings)->geometry();
    EXPECT_EQ(page.width(), settings.width());
    EXPECT_GE(page.width(), 130);
    // Both halves are whole-number divisions, so an odd width is rounded down on either side
    // separately.
    EXPECT_EQ(page.x(), dialog().width() / 2 - page.width() / 2);
    EXPECT_EQ(settings.x(), page.x());
    EXPECT_LT(page.bottom(), settings.top());
}

// The page setup's scale becomes the factor every printed picture is scaled
// by; a cancelled page setup keeps the one before.
TEST_F(PrintDialogTest, ThePageSetupsScaleIsKeptForTheNextJobs)
{
    openForScans();
    const auto answerPageSetup = [](int percent, bool ok) {
        // The page setup blocks buttonAction until it is closed, so the answer is scheduled before
        // the action is called. A failing ASSERT leaves just this callback.
        QTimer::singleShot(50, [percent, ok] {
            auto* panel = qobject_cast<MFPPageSetupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
            panel->scaleField().setValue(percent);
            ok ? panel->accept() : panel->reject();
        });
    };
    answerPageSetup(50, true);
    dialog().buttonAction(MFPPrintDialog::kPageSetup);
    // The field holds percent and the manager a factor: 50 becomes 0.5. The later 75 is typed in
    // but cancelled, so 0.5 stays.
    EXPECT_EQ(m_manager->scalingFactor(), 0.5);
    EXPECT_EQ(m_manager->parrentWindow(), &dialog());
    answerPageSetup(75, false);
    dialog().buttonAction(MFPPrintDialog::kPageSetup);
    EXPECT_EQ(m_manager->scalingFactor(), 0.5);
}

struct ButtonCase {
    const char* name;
    int panelWidth;
    QSize pageSetup;
    QSize printSettings;
    QRect expected;
};

class PrintSettingsButtonTest : public ::testing::TestWithParam<ButtonCase> { };

TEST_P(PrintSettingsButtonTest, SharesTheWiderWidthAtLeast130Centred)
{
    const ButtonCase& c = GetParam();
    // Of the last rectangle, only its y of 40 comes back in the results. Its x and size are
    // replaced.
    EXPECT_EQ(PrintSettingsButtonFrame(c.panelWidth, c.pageSetup, c.printSettings, QRect(3, 40, 1, 1)), c.expected);
}

// The wider title gives width and height, with 130 as the least width. 90 becomes 130 at x = 130 -
// 65 = 65. 171 in a panel of 401 sits at 200 - 85 = 115. At a tie of 140 the height is the 30 of
// the print settings, at x = 150 - 70 = 80.
INSTANTIATE_TEST_SUITE_P(Widths, PrintSettingsButtonTest,
    ::testing::Values(ButtonCase {"narrow titles", 260, {80, 24}, {90, 26}, {65, 40, 130, 26}},
        ButtonCase {"page setup wider", 401, {171, 25}, {150, 26}, {200 - 85, 40, 171, 25}},
        ButtonCase {"tie takes print settings", 300, {140, 24}, {140, 30}, {80, 40, 140, 30}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::to_string(info.index); });

struct FrameCase {
    const char* name;
    QRectF cell;
    int type;
    QRectF expected;
};

class PrintEntryFrameTest : public ::testing::TestWithParam<FrameCase> { };

// In the 128 x 160 cell the thumbnail is 108 - 2 * 2 = 104 wide and 140 * 4 / 5 = 112 high, and it
// ends at y = 128, where the tick box begins. Moving the cell by 128 moves the tick box from 51 to
// 179, so the frames follow the cell's origin. Type 7 falls back to the card.
TEST_P(PrintEntryFrameTest, PlacesThePartsOfAnEntry)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(MFPPrintImage::frameInCell(c.cell, c.type), c.expected);
}

// A 128 x 160 cell: card inset 10, inner inset 2, thumbnail 4/5 of the card's height.
INSTANTIATE_TEST_SUITE_P(Cells, PrintEntryFrameTest,
    ::testing::Values(FrameCase {"card", {0, 0, 128, 160}, 0, {10, 10, 108, 140}},
        FrameCase {"thumbnail", {0, 0, 128, 160}, 1, {12, 16, 104, 112}},
        FrameCase {"tick box", {0, 0, 128, 160}, 2, {51, 128, 14, 16}},
        FrameCase {"number", {0, 0, 128, 160}, 3, {67, 130, 10, 16}},
        FrameCase {"second cell tick", {128, 0, 128, 160}, 2, {179, 128, 14, 16}},
        FrameCase {"other type is the card", {0, 0, 128, 160}, 7, {10, 10, 108, 140}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::to_string(info.index); });

} // namespace
} // namespace pdfedit::test
