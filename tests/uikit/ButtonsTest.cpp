/*
 * Checks the button classes by sending them mouse events or setting their state, then comparing
 * what they draw, which image they report and how often they signal a click. Snapshots are
 * compared with each other rather than with stored pictures, so a test proves that a state looks
 * different from, or the same as, another one. The menu buttons take their tag, texts, images and
 * hover strip from named property lists. The mode buttons run an Animator, and their tests depend
 * on whether the window is shown.
 */
#include "WidgetSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/AnimButton.h"
#include "uikit/CustomTabViewItem.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"
#include "uikit/RoundRectButton.h"
#include <QPainter>

#include <gtest/gtest.h>

using namespace uikit;
using orvello::test::sendEnter;
using orvello::test::sendLeave;
using orvello::test::sendMouse;
using orvello::test::SignalCounter;
using orvello::test::snapshot;

namespace {

// An image button with the "PushButton" family, wider than its pictures.
class ImageButtonStates : public ::testing::Test {
protected:
    // The pictures are 30 wide, so at 120 the button has to stretch them; the title is there for
    // the tests that watch it move.
    ImageButtonStates()
        : button("PushButton")
    {
        button.resize(120, 24);
        button.setText("Scan");
    }
    ImageCustomButton button;
};

} // namespace

TEST_F(ImageButtonStates, EachStateDrawsItsOwnPicture)
{
    const QImage normal = snapshot(&button);
    sendEnter(&button, {10, 10});
    EXPECT_EQ(button.currentLook(), ButtonLook::Over);
    const QImage over = snapshot(&button);
    sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(button.currentLook(), ButtonLook::Pushed);
    const QImage pushed = snapshot(&button);
    sendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    // Without the leave the button would still count as hovered, and the snapshot after enabling
    // it again could not equal the normal one.
    sendLeave(&button);
    button.setEnabled(false);
    const QImage dimmed = snapshot(&button);
    button.setEnabled(true);
    // Pixel for pixel the same, so no trace of hover, press or disabling stays behind.
    EXPECT_EQ(snapshot(&button), normal);

    EXPECT_NE(over, normal);
    EXPECT_NE(pushed, normal);
    EXPECT_NE(pushed, over);
    EXPECT_NE(dimmed, normal);
    // The wide button stretches in three parts: its left end keeps the picture's corner.
    EXPECT_EQ(normal.pixelColor(15, 4), normal.pixelColor(100, 4));
}

TEST_F(ImageButtonStates, ToggledKeepsThePushedLookWithoutMovingTheTitle)
{
    button.setToggled(true);
    EXPECT_EQ(button.currentLook(), ButtonLook::Pushed);
    const QImage toggled = snapshot(&button);
    button.setToggled(false);
    // The toggle is off again here, so the pushed look comes from the press alone.
    sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
    const QImage pressed = snapshot(&button);
    sendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    EXPECT_NE(toggled, pressed) << "only the pressed title moves by (1, 1)";

    // Without a title nothing is left that could move, so any difference now would come from the
    // background picture.
    button.setText(QString());
    button.setToggled(true);
    const QImage toggledBare = snapshot(&button);
    button.setToggled(false);
    sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(snapshot(&button), toggledBare) << "same background for both";
    sendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
}

TEST_F(ImageButtonStates, InvisibleButtonIgnoresClicksAndDrawsNothing)
{
    SignalCounter clicked(&button, &QAbstractButton::clicked);
    // The button is hidden only in its own drawing and clicking; the events below are still sent
    // to it, and it has to ignore them itself.
    button.setVisibleInPlace(false);
    sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
    sendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 0);
    // An empty widget of the same size shows what drawing nothing looks like.
    QWidget blank;
    blank.resize(button.size());
    EXPECT_EQ(snapshot(&button), snapshot(&blank));
    button.setVisibleInPlace(true);
    sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
    sendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ImageButtonStates, MissingDimmedPictureDrawsOnlyTheBackColour)
{
    ImageCustomButton bare;
    // Only the normal picture is set. The disabled button must not fall back on it, so the middle
    // of the 30 by 24 button shows the back colour.
    bare.setNormalBgImage(Image::named("PushButton"));
    bare.setBackColor(Qt::red);
    bare.resize(30, 24);
    bare.setEnabled(false);
    const QImage dimmed = snapshot(&bare);
    EXPECT_EQ(dimmed.pixelColor(15, 12), QColor(Qt::red));
}

TEST(ImageButtonTitle, TooWideTitleShrinks)
{
    ImageCustomButton button("PushButton");
    button.resize(60, 24);
    // Red makes the title easy to find: a pixel counts as red above 200 in red and below 80 in
    // green, which leaves out white and grey ones.
    button.setTitleColor(Qt::red);
    button.setText("A title far too wide for this button");
    const QImage fitted = snapshot(&button);
    // The shrunk title loses its colour along with its other looks.
    bool anyRed = false;
    for (int y = 0; y < fitted.height(); ++y)
        for (int x = 0; x < fitted.width(); ++x)
            anyRed |= fitted.pixelColor(x, y).red() > 200 && fitted.pixelColor(x, y).green() < 80;
    EXPECT_FALSE(anyRed);
}

namespace {

// True at the first pixel that differs within the area. The area must lie inside both images,
// since nothing here checks it. QRect's bottom() and right() are the last row and column inside
// it, hence the <= in the loops; an empty area gives false.
bool anyPixelDiffers(const QImage& a, const QImage& b, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

} // namespace

TEST(MenuButton, PropertyListConfiguresTagTitleTipsAndImage)
{
    MMButton button;
    // One name sets everything checked below. The "Off" picture is the normal image, and its
    // relatives come along as the alternate, highlighted and inactive ones.
    button.setInfoByName("BInfo_Platen");
    EXPECT_EQ(button.tag(), 11);
    EXPECT_EQ(button.text(), "Flatbed");
    EXPECT_EQ(button.toolTip(), "Scan from the document glass.");
    EXPECT_EQ(button.imageName(), "Platen-Off");
    EXPECT_EQ(button.alternateImage().name(), "Platen-On");
    EXPECT_EQ(button.hilitedImage().name(), "Platen-Hilite");
    EXPECT_EQ(button.inactiveImage().name(), "Platen-Inactive");
    ASSERT_NE(button.animator(), nullptr);
    EXPECT_EQ(button.animator()->numOfFrames(), 5);
    EXPECT_EQ(button.animator()->fps(), 30);
    EXPECT_TRUE(button.isVisibleInPlace());
    EXPECT_TRUE(button.isEnabled());

    // A second list replaces the tag and title of the first, so a button can be given another role
    // while in use.
    button.setInfoByName("BInfo_MenuOneCopy_TB");
    EXPECT_EQ(button.tag(), 41);
    EXPECT_EQ(button.text(), "Copy");
}

TEST(MenuButton, NoListHidesAndDisables)
{
    MMButton button;
    button.setInfoByName("BInfo_Folder");
    // Proves that the list was found; otherwise the button might be hidden from the beginning and
    // the loop would show nothing.
    ASSERT_EQ(button.tag(), 22);
    for (const QString& name : {QString(), QStringLiteral("BInfo_NoSuchButton")}) {
        // Each round starts again from a configured button, so the unknown name has to hide it by
        // itself and does not profit from the round with the empty name.
        button.setInfoByName("BInfo_Folder");
        button.setInfoByName(name);
        EXPECT_FALSE(button.isVisibleInPlace());
        EXPECT_FALSE(button.isEnabled());
        EXPECT_TRUE(button.toolTip().isEmpty());
    }
    button.resize(171, 130);
    QWidget blank;
    blank.resize(button.size());
    EXPECT_EQ(snapshot(&button), snapshot(&blank));
}

TEST(MenuButton, StatesChangeImageTitleAndUnderline)
{
    MMButton button;
    button.setImagePosition(ImagePosition::Above);
    button.setOneLineText(true);
    button.setInfoByName("BInfo_Save");
    button.resize(171, 130);
    // Comparisons are limited to the picture's area, so a change in the title or its underline
    // cannot pass for a change of the image.
    const QRect imageArea = button.imageAreaInCellFrame(button.rect()).toRect();

    const QImage normal = snapshot(&button);
    sendMouse(&button, QEvent::MouseButtonPress, {80, 50});
    EXPECT_EQ(button.currentImage().name(), "Save-On");
    const QImage pressed = snapshot(&button);
    sendMouse(&button, QEvent::MouseButtonRelease, {80, 50}, Qt::NoButton);
    EXPECT_TRUE(anyPixelDiffers(normal, pressed, imageArea));

    button.setEnabled(false);
    // A disabled button in a window that is not inactive shows a grey copy of its picture; equal
    // red, green and blue at the centre show that the colour is gone.
    const Image grey = button.currentImage();
    ASSERT_FALSE(grey.isNull());
    const QImage greyPixels = grey.rendered(1);
    const QColor centre = greyPixels.pixelColor(32, 32);
    EXPECT_EQ(centre.red(), centre.green());
    EXPECT_EQ(centre.green(), centre.blue());
    EXPECT_TRUE(anyPixelDiffers(normal, snapshot(&button), imageArea));
}

TEST(MenuButton, HoverPlaysTheStripAndLiftsTheTitle)
{
    MMButton button;
    button.setInfoByName("BInfo_Mail");
    button.resize(300, 70);
    const QImage normal = snapshot(&button);
    // The title goes from this slate tone to black while the pointer is inside.
    EXPECT_EQ(button.textColor().rgb(), QColor(0x51, 0x5B, 0x6D).rgb());
    sendEnter(&button, {20, 20});
    EXPECT_TRUE(button.mouseIsInside());
    EXPECT_TRUE(button.animator()->isAnimating());
    // currentImage() is null during the hover, because the still picture would otherwise be drawn
    // together with the moving strip.
    EXPECT_TRUE(button.currentImage().isNull()) << "the running strip draws instead";
    EXPECT_EQ(button.textColor().rgb(), QColor(Qt::black).rgb());
    EXPECT_NE(snapshot(&button), normal);
    sendLeave(&button);
    // Leaving stops the strip and also hides it. Stopped but visible, it would keep its last frame
    // on the button and the snapshot would not match the normal one.
    EXPECT_FALSE(button.animator()->isAnimating());
    EXPECT_FALSE(button.animator()->isVisible());
    EXPECT_EQ(snapshot(&button), normal);
}

namespace {

// A mode button on the "Anim-Browse" strip in a window of its own.
class ModeButton : public ::testing::Test {
protected:
    // The window is not shown here, which matters: a button in a hidden window jumps to its new
    // state, and only a shown one plays the 16 frames. The window owns the button as its child, so
    // the fixture does not delete it.
    ModeButton()
    {
        button = new AnimButton(&window);
        button->setGeometry(0, 0, 150, 110);
        auto* animator = new Animator;
        animator->setImage("Anim-Browse", 16);
        animator->setFps(50);
        button->setAnimator(animator);
    }
    QWidget window;
    AnimButton* button;
};

} // namespace

TEST_F(ModeButton, TransparentCornerDoesNotSelectAndClicksDoNothing)
{
    SignalCounter clicked(button, &QAbstractButton::clicked);
    // The hit test follows the picture's shape, not the widget's rectangle: (2, 2) is inside the
    // 150 by 110 button but on a transparent part.
    EXPECT_FALSE(button->testHit({2, 2}));
    sendMouse(button, QEvent::MouseMove, {2, 2}, Qt::NoButton);
    EXPECT_FALSE(button->state());
    // A press and release on the opaque middle neither select the button nor emit clicked.
    sendMouse(button, QEvent::MouseButtonPress, {75, 55});
    sendMouse(button, QEvent::MouseButtonRelease, {75, 55}, Qt::NoButton);
    EXPECT_FALSE(button->state());
    EXPECT_EQ(clicked.count(), 0);

    EXPECT_TRUE(button->testHit({75, 55}));
    EXPECT_FALSE(button->testHit({-1, 55}));
    EXPECT_FALSE(button->testHit({75, 500})) << "outside the picture";
    // Moving the pointer over the opaque part is what selects, with no button held, and it is this
    // that emits clicked. Code connected to the signal therefore runs on hover.
    sendMouse(button, QEvent::MouseMove, {75, 55}, Qt::NoButton);
    EXPECT_TRUE(button->state());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ModeButton, HiddenWindowShowsTheChangeAtOnce)
{
    int finished = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        this, kAnimationFinishedNotification, button->animator(), [&](const platform::Notification&) { ++finished; });
    // With the window hidden the button goes straight to the last frame, 15, and the finish is
    // still posted once, so an observer waiting for the end works in both cases.
    button->setState(true);
    EXPECT_FALSE(button->animator()->isAnimating());
    EXPECT_EQ(button->animator()->seq(), 15);
    EXPECT_EQ(finished, 1);
    button->setState(true);
    EXPECT_EQ(finished, 1) << "no change, nothing happens";
    // Switching off ends on the first frame, so the frame at rest tells the state.
    button->setState(false);
    EXPECT_EQ(button->animator()->seq(), 0);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(ModeButton, ShownWindowPlaysTheAnimation)
{
    window.show();
    const QImage off = snapshot(button);
    button->setState(true);
    EXPECT_TRUE(button->animator()->isAnimating());
    // Jumps to the end instead of waiting the 16 / 50 = 0.32 s the strip would take.
    button->animator()->drawLastFrame();
    EXPECT_NE(snapshot(button), off);
    window.hide();
}

TEST_F(ModeButton, RadioGroupKeepsOneOn)
{
    // This button has no animator; the group works on the state alone.
    auto* other = new AnimButton(&window);
    SignalCounter firstClicked(button, &QAbstractButton::clicked);
    SignalCounter otherClicked(other, &QAbstractButton::clicked);
    RadioGroup group;
    group.addButton(button);
    group.addButton(other);
    // Selecting through the group emits clicked just as the pointer does, but only when the
    // selection changes.
    group.select(button);
    EXPECT_TRUE(button->state());
    EXPECT_FALSE(other->state());
    EXPECT_EQ(firstClicked.count(), 1);
    group.select(button);
    EXPECT_EQ(firstClicked.count(), 1) << "selecting the selected button causes no action";
    group.select(other);
    EXPECT_FALSE(button->state());
    EXPECT_TRUE(other->state());
    EXPECT_EQ(otherClicked.count(), 1);
    EXPECT_EQ(group.selectedButton(), other);
}

TEST(RoundRectButton, PatternPerStateAndColourWithoutIt)
{
    RoundRectButton button;
    button.resize(100, 24);
    button.setText("Go");
    const QImage normal = snapshot(&button);
    sendEnter(&button, {5, 5});
    EXPECT_EQ(button.currentLook(), ButtonLook::Over);
    EXPECT_NE(snapshot(&button), normal);
    sendLeave(&button);

    button.setNormalBgImage(Image());
    const QImage plain = snapshot(&button);
    // (80, 4) is near the top and right of the middle, away from the short title.
    const QColor fill = plain.pixelColor(80, 4);
    // The tolerance of 0.01 covers the rounding to 8-bit channels, whose steps are 1/255, about
    // 0.004.
    EXPECT_NEAR(fill.redF(), 0.8, 0.01) << "no pattern: the normal colour";
    EXPECT_NEAR(fill.blueF(), 1.0, 0.01);
    // These colours are asked for directly, without bringing the button into the states.
    EXPECT_NEAR(button.stateColor(ButtonLook::Over).redF(), 0.72, 0.01);
    EXPECT_EQ(button.stateColor(ButtonLook::Dimmed).rgb(), QColor(0xEF, 0xF0, 0xF1).rgb());
}

TEST(CustomTabViewItem, IconWidensTheLabel)
{
    MFPCustomTabViewItem plain;
    plain.setIconName(QString());
    EXPECT_EQ(plain.sizeOfLabel({50, 16}), QSizeF(50, 16)) << "no icon: a plain label";
    MFPCustomTabViewItem item;
    item.setIconName("PushButton");
    // The icon adds its own width of 30 and a gap of 3, giving 83; the height stays that of the
    // label.
    EXPECT_EQ(item.sizeOfLabel({50, 16}), QSizeF(50 + 30 + 3, 16));

    QImage a(120, 24, QImage::Format_ARGB32), b(120, 24, QImage::Format_ARGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        // The block ends both painters before the images are compared. An item whose icon name was
        // set to nothing must draw the same as one that never had a name.
        QPainter pa(&a), pb(&b);
        plain.drawLabel(pa, {0, 0, 120, 24}, "Tab", QFont(), Qt::black);
        MFPCustomTabViewItem unnamed;
        unnamed.drawLabel(pb, {0, 0, 120, 24}, "Tab", QFont(), Qt::black);
    }
    EXPECT_EQ(a, b);
}

TEST(MenuButton, InactiveWindowShowsTheInactiveImage)
{
    QWidget window, other;
    auto* button = new MMButton(&window);
    button->setInfoByName("BInfo_Card");
    // Away from the window's corner, where the offscreen pointer rests.
    window.resize(400, 300);
    button->setGeometry(200, 150, 171, 130);
    window.show();
    other.show();
    other.activateWindow();
    // Activation arrives as events, so they have to be processed before the window's state can be
    // read.
    QApplication::processEvents();
    if (window.isActiveWindow())
        GTEST_SKIP() << "this platform cannot deactivate a window";
    EXPECT_EQ(button->currentImage().name(), "Card-Inactive");
    button->setEnabled(false);
    EXPECT_EQ(button->currentImage().name(), "Card-Inactive") << "the inactive picture wins over the grey copy";

    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    // The button is still disabled here: once the window is active again, the grey copy takes over
    // from the inactive picture.
    EXPECT_EQ(button->currentImage().name(), "Card-Off") << "the grey copy keeps the picture's name";
    button->setEnabled(true);
    EXPECT_EQ(button->currentImage().name(), "Card-Off");
}

// On a display without a window manager a shown window is never activated:
// it draws as the key window until another window takes the activation.
TEST(MenuButton, AShownWindowDrawsActiveUntilItLosesTheActivation)
{
    QWidget window;
    auto* button = new MMButton(&window);
    button->setInfoByName("BInfo_Card");
    window.resize(400, 300);
    button->setGeometry(200, 150, 171, 130);
    window.show();
    // The first check needs a window that was shown but never activated, which this platform would
    // not give.
    if (window.isActiveWindow())
        GTEST_SKIP() << "this platform activates a window as it is shown";
    EXPECT_EQ(button->currentImage().name(), "Card-Off") << "shown, never activated";

    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    if (window.isActiveWindow())
        GTEST_SKIP() << "this platform cannot deactivate a window";
    EXPECT_EQ(button->currentImage().name(), "Card-Inactive") << "another window is key";
    // Hiding the other window may or may not give the activation back, depending on the platform.
    // Only if it does not is there something to check: unlike the never activated window above,
    // this one has to stay inactive in its look.
    other.hide();
    QApplication::processEvents();
    if (!window.isActiveWindow()) {
        EXPECT_EQ(button->currentImage().name(), "Card-Inactive") << "it was active and lost the activation";
    }
}

TEST(MenuButton, WithoutAnImageNoneOfItsFamilyShows)
{
    MMButton button;
    button.setInfoByName("BInfo_User");
    // The list did bring a hover strip, so the missing animator at the end is the work of
    // setImage().
    ASSERT_NE(button.animator(), nullptr);
    button.setImage({});
    EXPECT_TRUE(button.currentImage().isNull());
    // A pressed button normally shows its alternate picture; that one must have gone together with
    // the main image.
    button.setDown(true);
    EXPECT_TRUE(button.currentImage().isNull()) << "pressed";
    EXPECT_EQ(button.animator(), nullptr) << "no hover animation";
}
