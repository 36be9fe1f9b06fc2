/*
 * Checks the search field's length limit and which key events make it ask for a search. Keys are
 * sent straight to the widget and handled before sendEvent returns, so a test can look at the
 * recorded beeps and notifications right away.
 */
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/SearchNotifications.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace browser {
namespace {

class SearchTextFieldTest : public ::testing::Test {
protected:
    SearchTextFieldTest()
    {
        field.setBeeper([this] { ++beeps; });
        // The empty name lets notifications of any name through; the check on the object then
        // keeps those of this field.
        m_observer = platform::NotificationCenter::defaultCenter().addObserver(
            this, QString(), nullptr, [this](const platform::Notification& n) {
                if (n.object == static_cast<const QObject*>(&field))
                    posted.append(n.name);
            });
    }
    ~SearchTextFieldTest() override { platform::NotificationCenter::defaultCenter().removeObserver(m_observer); }

    // Sends half a keystroke, for tests where press and release matter separately.
    void key(QEvent::Type type, int code, const QString& text = {})
    {
        QKeyEvent event(type, code, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &event);
    }
    void press(int code, const QString& text = {})
    {
        key(QEvent::KeyPress, code, text);
        key(QEvent::KeyRelease, code, text);
    }

    MFPSearchTextField field;
    int beeps = 0;
    QStringList posted;

private:
    platform::NotificationCenter::ObserverId m_observer = 0;
};

TEST_F(SearchTextFieldTest, A300CharacterPasteLeaves255CharactersOneBeepAndTheCaretAtTheEnd)
{
    QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
    field.paste();
    // Of the 300 characters pasted, the 45 beyond the limit are dropped.
    EXPECT_EQ(field.text().size(), 255);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(field.cursorPosition(), 255);
    EXPECT_TRUE(field.isEditingText());
}

TEST_F(SearchTextFieldTest, TheLimitNeverSplitsACharacter)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    EXPECT_EQ(LimitSearchText(QString(254, QLatin1Char('a')) + face), QString(254, QLatin1Char('a')));
    EXPECT_EQ(LimitSearchText(QString(253, QLatin1Char('a')) + face + "b"), QString(253, QLatin1Char('a')) + face);
    EXPECT_EQ(LimitSearchText("short"), "short");
}

TEST_F(SearchTextFieldTest, ReturnReleasedWhileEditingPostsNothing)
{
    press(Qt::Key_S, "s");
    ASSERT_TRUE(field.isEditingText());
    // A release without its press, so the field is still being edited.
    key(QEvent::KeyRelease, Qt::Key_Return, "\r");
    EXPECT_TRUE(posted.isEmpty());

    press(Qt::Key_Return, "\r"); // the press ends editing; the release asks
    EXPECT_EQ(posted, QStringList {kDoEasySearchNotification});
    press(Qt::Key_Tab, "\t");
    // Still the one post from Return: Tab adds none.
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(SearchTextFieldTest, ADetailSearchFieldAsksForTheDetailSearch)
{
    field.setDetailSearch(true);
    field.setText("sunset");
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(posted, QStringList {kDoDetailSearchNotification});
}

} // namespace
} // namespace browser
