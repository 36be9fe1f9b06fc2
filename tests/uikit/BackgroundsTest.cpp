/*
 * Checks the background views, boxes, one-click window and text fields, mostly by drawing a widget
 * into an image and reading single pixels. Pictures are small blocks of one colour, so a pixel's
 * colour tells which picture or fill reached it. The remaining tests count signals or
 * notifications, or measure the font a field settled on.
 */
#include "WidgetSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/BGView.h"
#include "uikit/Boxes.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/OneClickWindow.h"
#include "uikit/TextFields.h"

#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

using namespace uikit;
using orvello::test::sendEnter;
using orvello::test::sendMouse;
using orvello::test::SignalCounter;
using orvello::test::snapshot;
using orvello::test::solid;

TEST(BGView, ThreePicturesOrFillTileAndPicture)
{
    BGView view;
    view.resize(100, 30);
    view.setFill(true);
    view.setBackgroundColor(Qt::yellow);
    // The right picture is null, so the set is incomplete; had the left one been drawn, x = 5
    // would be red.
    view.setImageLeft(solid({10, 5}, Qt::red), solid({7, 5}, Qt::green), Image());
    const QImage partial = snapshot(&view);
    EXPECT_EQ(partial.pixelColor(5, 15), QColor(Qt::yellow)) << "two of three pictures: the fill instead";

    view.setImage(solid({4, 4}, Qt::blue));
    const QImage withPicture = snapshot(&view);
    // In the 30-pixel-high view the 4 by 4 picture covers rows 26 to 29 of the image, whose rows
    // count from the top.
    EXPECT_EQ(withPicture.pixelColor(1, 28), QColor(Qt::blue)) << "the picture sits at the lower-left origin";
    EXPECT_EQ(withPicture.pixelColor(1, 1), QColor(Qt::yellow));

    view.setImageLeft(solid({10, 5}, Qt::red), solid({7, 5}, Qt::green), solid({10, 5}, Qt::blue));
    const QImage threeParts = snapshot(&view);
    // The end pictures are 10 wide: x = 5 lies in the left one (0 to 9) and x = 95 in the right
    // one (90 to 99). The 7-wide middle picture has to fill what is between them to reach x = 50.
    EXPECT_EQ(threeParts.pixelColor(5, 15), QColor(Qt::red));
    EXPECT_EQ(threeParts.pixelColor(50, 15), QColor(Qt::green));
    EXPECT_EQ(threeParts.pixelColor(95, 15), QColor(Qt::blue));
}

TEST(Boxes, ColorBoxFillsUnlessTiled)
{
    ColorBox box;
    box.resize(40, 20);
    box.setFillColor(Qt::red);
    EXPECT_EQ(snapshot(&box).pixelColor(20, 10), QColor(Qt::red));
    box.setCorner(4);
    const QImage rounded = snapshot(&box);
    EXPECT_EQ(rounded.pixelColor(20, 10), QColor(Qt::red));
    EXPECT_NE(rounded.pixelColor(0, 0), QColor(Qt::red)) << "rounded corner";
    box.setTileImage(solid({4, 4}, Qt::green));
    EXPECT_NE(snapshot(&box).pixelColor(20, 10), QColor(Qt::red)) << "a tiled box is not filled";

    BGView back, overLine;
    // The box does not draw these views; it turns their fill on and gives each a fixed colour.
    box.setBackButtonViews(&back, &overLine);
    EXPECT_TRUE(back.isFilled());
    EXPECT_EQ(back.backgroundColor(), QColor(202, 204, 208));
    EXPECT_TRUE(overLine.isFilled());
    EXPECT_EQ(overLine.backgroundColor(), QColor(Qt::white));

    SeparatorBox bar;
    bar.resize(10, 2);
    bar.setFillColor(Qt::blue);
    EXPECT_EQ(snapshot(&bar).pixelColor(5, 1), QColor(Qt::blue));
}

TEST(Boxes, SubRightBoxAnnouncesItsSize)
{
    MFPSubRightBox box;
    std::vector<QSize> sizes;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(nullptr, kRightSubViewResizedNotification,
        &box, [&](const platform::Notification& n) { sizes.push_back(static_cast<const QWidget*>(n.object)->size()); });
    // Qt holds back the resize event of a hidden widget until it is shown, so the number of posts
    // is not checked, only that the last one carries the final size.
    box.resize(700, 100);
    box.show();
    box.resize(697, 100);
    EXPECT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), QSize(697, 100));
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST(OneClickWindow, RefusesClicksWhileBusy)
{
    OneClickWindow panel;
    // Constructing the window is enough to make it the current one; it has not been shown yet.
    EXPECT_EQ(OneClickWindow::currentWindow(), &panel);
    auto* button = new ImageCustomButton("PushButton", &panel);
    button->setGeometry(10, 10, 60, 24);
    SignalCounter clicked(button, &QAbstractButton::clicked);
    panel.show();
    panel.activateWindow();

    // The refusal covers the whole window: the press and release are aimed at a child button,
    // which must not click.
    panel.setAcceptsLeftMouseEvent(false);
    sendMouse(button, QEvent::MouseButtonPress, {5, 5});
    sendMouse(button, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 0);

    panel.setAcceptsLeftMouseEvent(true);
    sendMouse(button, QEvent::MouseButtonPress, {5, 5});
    sendMouse(button, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(TextFields, ComboBoxTypingAnnouncesNothing)
{
    MFPComboBox box;
    // A plain editable QComboBox emits editTextChanged when its line edit's text changes; this one
    // must take the text and keep quiet.
    SignalCounter edited(&box, &QComboBox::editTextChanged);
    box.lineEdit()->setText("scan");
    EXPECT_EQ(box.currentText(), "scan");
    EXPECT_EQ(edited.count(), 0);
}

TEST(TextFields, FitStringShrinksToTheWidth)
{
    MFPFitStringTextField field;
    field.setText("Short");
    field.resize(200, 20);
    field.adjustString();
    // QFontInfo tells the size of the font really used, which may differ slightly from the one
    // asked for, hence the tolerance of 1.
    EXPECT_NEAR(QFontInfo(field.font()).pixelSize(), 13, 1) << "fits: the system size";
    EXPECT_TRUE(field.alignment() & Qt::AlignHCenter);
    field.setText("A much longer text that cannot fit in the field at all");
    field.adjustString();
    // The shrunk text must stay 3 pixels under the field's width of 200.
    EXPECT_LT(QFontMetricsF(field.font()).horizontalAdvance(field.text()), 197);
}
