#include "app/StartStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>

namespace orvello::test {
namespace {

// The arrow of a menu bar that runs out of room, drawn in the application's style.
QImage extensionArrow(Qt::LayoutDirection direction)
{
    QMenuBar bar;
    bar.setLayoutDirection(direction);
    for (int i = 0; i < 12; ++i)
        bar.addMenu(QStringLiteral("A long menu title %1").arg(i));
    bar.resize(160, 30);
    bar.show();
    QApplication::processEvents();
    auto* button = bar.findChild<QToolButton*>();
    if (!button)
        return {};
    return button->icon().pixmap(QSize(16, 16)).toImage();
}

// The program's style reads the menu bar's extension arrow when it is first
// drawn: it is the base style's arrow all the same, in either direction.
TEST(StartStyleTest, TheExtensionArrowIsTheBaseStylesOne)
{
    const QString original = QApplication::style()->name();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = extensionArrow(direction);
        auto* style = new core::StartStyle;
        style->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setStyle(style);
        const QImage drawn = extensionArrow(direction);
        ASSERT_FALSE(expected.isNull()) << direction;
        EXPECT_EQ(drawn, expected) << direction;
    }
    QApplication::setStyle(original);
}

} // namespace
} // namespace orvello::test
