/*
 * Drives a text button inside a shown, active window with synthesized mouse, enter, leave and
 * activation events, and reads its state back mostly through the picture name, which is the image
 * signature plus a suffix such as `_Hilited`, `_Pushed` or `_Dimmed`. The fixture builds the
 * window and button afresh for each test and counts sent actions in one shared counter. The last
 * two tests need no window: they check the text attribute sets shared between buttons and the
 * arithmetic that places a title.
 */
#include "core/alerts/controls/StaticTextButton.h"

#include "EventSender.h"
#include "support/PaintCounter.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace core;

namespace {

class StaticTextButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(200, 100);
        m_button = new mfpStaticTextButton(&m_window);
        m_button->setGeometry(10, 10, 80, 30);
        m_button->mSetImageSig("Zoom");
        // A null target still gets its action sent, unlike a target that was set and later
        // destroyed.
        m_button->mSetAction(nullptr, [this](mfpStaticTextButton*) { ++m_actions; });
        m_window.show();
        m_window.activateWindow();
        // A button in an inactive window shows its dimmed picture, so without this wait the
        // picture names checked below would depend on timing. A fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void enter() { orvello::test::sendEnter(m_button); }
    void leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_button, &leave);
    }

    QWidget m_window;
    // Owned by `m_window` as its Qt child, so nothing here deletes it.
    mfpStaticTextButton* m_button = nullptr;
    int m_actions = 0;
    const QPoint m_inside {40, 15};
    // Both points are relative to the button. It is 80 wide and 30 high, so x = 150 lies past its
    // right edge while y = 15 stays at half its height.
    const QPoint m_outside {150, 15};
};

TEST_F(StaticTextButtonTest, ClickShowsPushedThenNormalAndSendsTheAction)
{
    EXPECT_EQ(m_button->imageName(), "Zoom");
    enter();
    EXPECT_EQ(m_button->imageName(), "Zoom_Hilited");
    QTest::mousePress(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_button->imageName(), "Zoom_Pushed");
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_actions, 1);
    EXPECT_EQ(m_button->imageName(), "Zoom") << "normal although the mouse is still inside";
    // The highlight comes back only with a new enter event, which needs a leave first.
    leave();
    enter();
    EXPECT_EQ(m_button->imageName(), "Zoom_Hilited");
}

TEST_F(StaticTextButtonTest, DragOutsideRestoresTheNormalPictureAndSendsNothing)
{
    QTest::mousePress(m_button, Qt::LeftButton, {}, m_inside);
    QTest::mouseMove(m_button, m_outside);
    EXPECT_EQ(m_button->imageName(), "Zoom");
    // The press is already given up when the pointer leaves, so the release that follows has
    // nothing to complete.
    EXPECT_FALSE(m_button->isPressed());
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, m_outside);
    EXPECT_EQ(m_actions, 0);
    EXPECT_EQ(m_button->imageName(), "Zoom");
}

TEST_F(StaticTextButtonTest, ToggleButtonFlipsOnEachClickAndHoversWithItsOwnPicture)
{
    m_button->mSetToggleMode(true, "Zoom_PushedHilited");
    // The toggle starts off, so three clicks give on, off, on. The odd number leaves it on for the
    // picture checks below.
    for (const bool expected : {true, false, true}) {
        QTest::mouseClick(m_button, Qt::LeftButton, {}, m_inside);
        EXPECT_EQ(m_button->mGetButtonTogglePushed(), expected);
    }
    EXPECT_EQ(m_button->imageName(), "Zoom_Pushed");
    leave();
    enter();
    EXPECT_EQ(m_button->imageName(), "Zoom_PushedHilited");
}

TEST_F(StaticTextButtonTest, EnablingActsOnlyInAWindowAndOnAChange)
{
    // Without a parent the call to disable is ignored and the button stays enabled.
    mfpStaticTextButton loose;
    loose.mSetEnabled(false);
    EXPECT_TRUE(loose.isEnabled());

    m_button->mSetEnabled(false);
    EXPECT_FALSE(m_button->isEnabled());
    EXPECT_EQ(m_button->imageName(), "Zoom_Dimmed");
    // Gives the dimmed picture a new name while the button is already disabled. Disabling it again
    // must leave that name alone and not go back to `Zoom_Dimmed`.
    m_button->mSetImage({}, {}, {}, "Other_Dimmed");
    m_button->mSetEnabledLL(false);
    EXPECT_EQ(m_button->imageName(), "Other_Dimmed") << "no change of state, no change of picture";
    QTest::mouseClick(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_actions, 0);

    m_button->mSetEnabled(true);
    EXPECT_EQ(m_button->imageName(), "Zoom");
    EXPECT_TRUE(m_button->isVisible()) << "re-shown in its superview";
}

TEST_F(StaticTextButtonTest, EnablingDrawsWithTheNextFrameNotWithinTheCall)
{
    // Paints of the button and of anything else the window had to draw: a
    // run's end turns many buttons at once and must not paint the window for each.
    orvello::test::PaintCounter counter;
    // Lets the frame caused by showing the window pass before the filters are installed, so that
    // it is not counted.
    QTest::qWait(20); // the first frame is drawn
    m_button->installEventFilter(&counter);
    m_window.installEventFilter(&counter);
    for (const bool enabled : {false, true}) {
        m_window.update(); // the window has something else to draw, too
        m_button->mSetEnabled(enabled);
        // No event loop has run since the call, so a paint counted here could only have happened
        // inside it.
        EXPECT_EQ(counter.paints, 0) << "enabled " << enabled << ": painted within the call";
        // Waits at most 200 times 5 ms, about a second, and stops at the first paint.
        for (int i = 0; i < 200 && counter.paints == 0; ++i)
            QTest::qWait(5);
        EXPECT_GT(counter.paints, 0) << "enabled " << enabled << ": never drawn";
        counter.paints = 0;
    }
    m_button->removeEventFilter(&counter);
    m_window.removeEventFilter(&counter);
}

TEST_F(StaticTextButtonTest, LosingKeyStatusDimsAndRegainingItRestores)
{
    // A second top-level window takes the activation away; the button itself is not disabled.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(m_button->imageName(), "Zoom_Dimmed");
    EXPECT_FALSE(m_button->mIsActive());
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    EXPECT_EQ(m_button->imageName(), "Zoom");
}

TEST_F(StaticTextButtonTest, HidingKeepsTheSuperviewForShowing)
{
    m_button->mHide();
    EXPECT_FALSE(m_button->mIsVisible());
    EXPECT_FALSE(m_button->isVisible());
    // Hiding does not nest: one show undoes two hides.
    m_button->mHide();
    m_button->mShow();
    EXPECT_TRUE(m_button->mIsVisible());
    EXPECT_TRUE(m_button->isVisible());
    EXPECT_EQ(m_button->parentWidget(), &m_window);
}

TEST_F(StaticTextButtonTest, ActionIsNotSentToATargetThatIsGone)
{
    auto target = std::make_unique<QObject>();
    m_button->mSetAction(target.get(), [this](mfpStaticTextButton*) { ++m_actions; });
    // The target dies before the click. The action only raises the counter, so a count of 0 proves
    // that it was not called, while the button still returns to its normal picture.
    target.reset();
    QTest::mouseClick(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_actions, 0);
    EXPECT_EQ(m_button->imageName(), "Zoom");
}

TEST_F(StaticTextButtonTest, ActionMayCloseThePanelThatHoldsTheButton)
{
    auto* panel = new QWidget(&m_window);
    auto* button = new mfpStaticTextButton(panel);
    button->resize(80, 30);
    button->mSetImageSig("Close");
    // Deleting the panel deletes the button too, in the middle of its own release handling. After
    // sending the action the button must not touch its members.
    button->mSetAction(nullptr, [panel](mfpStaticTextButton*) { delete panel; });
    panel->show();
    const QPointer<QWidget> watched(panel);
    QTest::mousePress(button, Qt::LeftButton, {}, m_inside);
    QTest::mouseRelease(button, Qt::LeftButton, {}, m_inside);
    EXPECT_TRUE(watched.isNull()) << "the click ran the action";
}

TEST(TextAttributes, SharedSetsKeepTheBoldnessOfTheirFirstRequest)
{
    // The order matters: sizes 1012 and 12 share one set, and whichever comes first decides its
    // boldness. The pointers are compared, so this must be the same object and not an equal copy.
    const TextAttributes* bold = mfpStaticTextButton::mGetFontAttrib(1012, false);
    const TextAttributes* again = mfpStaticTextButton::mGetFontAttrib(12, false);
    EXPECT_EQ(bold, again);
    EXPECT_TRUE(again->font.bold());
    EXPECT_EQ(mfpStaticTextButton::mGetFontAttrib(17, false), bold) << "other sizes share the 12-point set";
    const TextAttributes* dimmed = mfpStaticTextButton::mGetFontAttrib(9, true);
    EXPECT_NE(dimmed, mfpStaticTextButton::mGetFontAttrib(9, false));
    EXPECT_EQ(dimmed->color, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
}

TEST(TitlePlacement, TitleFollowsOffsetsAndState)
{
    const QRectF bounds(0, 0, 100, 30);
    const QSizeF title(40, 10);
    TitleLayout left;
    left.leftOffset = 6;
    TitleLayout raised = left;
    raised.topOffset = 3;
    TitleLayout centred;
    centred.alignCenter = true;
    centred.stroke = 2;
    TitleLayout hover = left;
    hover.hiliteOffset = 1;
    struct Case {
        const char* name;
        TitleLayout layout;
        bool pressed;
        bool hovered;
        QPointF origin;
    };
    // The title is centred vertically at (30 - 10) / 2 = 10, and a top offset of 3 lifts it to 7.
    // Centred horizontally it starts at (100 - 40) / 2 = 30. Pressed with stroke 2 it moves to 32,
    // 12; hovered with offset 1 the left title moves from 6, 10 to 5, 9.
    const Case cases[] = {
        {"left", left, false, false, {6, 10}},
        {"raised by 3", raised, false, false, {6, 7}},
        {"centred", centred, false, false, {30, 10}},
        {"pressed moves right and down", centred, true, true, {32, 12}},
        {"hovered moves left and up", hover, false, true, {5, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleOrigin(bounds, title, c.layout, c.pressed, c.hovered), c.origin) << c.name;
}

} // namespace
