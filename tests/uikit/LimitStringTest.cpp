/*
 * Checks how text is cut to a limit, first through the LimitString functions and then through the
 * widgets that apply the same kind of rule to typed, pasted or preset text. The main limit counts
 * bytes in a given encoding, so whether a text fits depends on the encoding as well as on its
 * length. The widget cases also follow the caret, which must not be left beyond the end of the
 * shortened text.
 */
#include "uikit/LimitString.h"
#include "uikit/LimitationTextFields.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace orvello::test {
namespace {

using uikit::LimitString;

// One row of the byte-limit table. `cut` is true only for text that was too long: characters the
// encoding lacks disappear without setting it, as the case that turns three characters into "ab"
// shows.
struct BytesCase {
    const char* name;
    QString text;
    int limit;
    const char* encoding;
    QString expected;
    bool cut;
};

class LimitStringBytesTest : public ::testing::TestWithParam<BytesCase> { };

TEST_P(LimitStringBytesTest, CutsOnCharacterBoundariesToTheLimitInTheEncoding)
{
    const BytesCase& c = GetParam();
    const LimitString::Result result = LimitString::checkStringBytes(c.text, c.limit, c.encoding);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.cut, c.cut);
}

const QString kKana = QString::fromUtf8("\u3042"); // two bytes in Shift_JIS and EUC-JP

// At two bytes each, 123 characters fill 246 of 247 bytes; the 124th would need 248 and goes as a
// whole, leaving one byte unused. In UTF-8 the last case needs 2 + 2 = 4 bytes against a limit of
// 3, so its two-byte letter is dropped, not split. The lambda names the cases, and gtest wants
// such names unique.
INSTANTIATE_TEST_SUITE_P(LimitString, LimitStringBytesTest,
    ::testing::Values(BytesCase {"AsciiFits", QString(255, 'a'), 255, "ISO-8859-1", QString(255, 'a'), false},
        BytesCase {"AsciiOneOver", QString(256, 'a'), 255, "ISO-8859-1", QString(255, 'a'), true},
        BytesCase {"TwoByteCharactersFitTo246Bytes", kKana.repeated(123), 247, "SHIFT_JIS", kKana.repeated(123), false},
        BytesCase {"The124thTwoByteCharacterIsCut", kKana.repeated(124), 247, "SHIFT_JIS", kKana.repeated(123), true},
        BytesCase {"UnrepresentableCharactersVanish", QString::fromUtf8("a\u3042b"), 10, "ISO-8859-1",
            QStringLiteral("ab"), false},
        BytesCase {"MultiByteNeverHalved", QString::fromUtf8("ab\u00e9"), 3, "UTF-8", QStringLiteral("ab"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LimitString, CharacterCountCutsToTheFirstCharacters)
{
    const QString text(300, 'x');
    const LimitString::Result result = LimitString::checkStringLength(text, 255);
    EXPECT_EQ(result.text, QString(255, 'x'));
    EXPECT_TRUE(result.cut);
    EXPECT_FALSE(LimitString::checkStringLength(QStringLiteral("abc"), 255).cut);
}

TEST(LimitString, OnlyPrintableAsciiIsKept)
{
    // Space and tilde are the first and last printable ASCII characters, so they mark both ends of
    // the range that is kept.
    EXPECT_EQ(LimitString::checkLimitString(QString::fromUtf8("a\tb\nc\u00e9~ ")), QStringLiteral("abc~ "));
}

TEST(LimitationTextField, TheCharacterOverTheLimitDoesNotAppearAndTheCaretStaysAtTheEnd)
{
    uikit::MFPLimitationTextField field;
    field.setLimitByts(255);
    field.setEncoding("ISO-8859-1");
    field.show();
    field.setText(QString(254, 'a'));
    field.setCursorPosition(254);
    // With 254 bytes in place, "b" fills the field to 255 and "c" is one too many. The caret has
    // to stop behind the "b".
    QTest::keyClicks(&field, QStringLiteral("bc"));
    EXPECT_EQ(field.text(), QString(254, 'a') + QLatin1Char('b'));
    EXPECT_EQ(field.cursorPosition(), 255);
}

TEST(LimitationTextField, APastedTabVanishesAndTheCaretFollowsTheText)
{
    uikit::MFPLimitationTextField field;
    field.setLimitByts(255);
    field.show();
    QApplication::clipboard()->setText(QStringLiteral("ab\tc"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    // Four characters are pasted and three remain, so a caret left at 4 would lie past the end.
    EXPECT_EQ(field.cursorPosition(), 3);
}

TEST(LimitationTextField, DisablingTheFieldCutsItsText)
{
    uikit::MFPLimitationTextField field;
    field.setLimitByts(3);
    // The tab has to go before the text is cut. Cutting to three first would leave "ab" and a tab,
    // and then only "ab".
    field.setText(QStringLiteral("ab\tcdef"));
    field.setEnabled(false);
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
}

TEST(LimitationTextView, TheCommentKeepsItsBytesInATwoByteEncoding)
{
    uikit::MFPLimitationTextView view;
    view.setLimitByts(247);
    view.setEncoding("EUC-JP");
    view.setPlainText(kKana.repeated(123));
    view.moveCursor(QTextCursor::End);
    view.insertPlainText(kKana);
    // The inserted character brings the text to 248 bytes and the caret to 124. The check takes
    // the character out again, and the caret has to follow to 123.
    view.checkStringWithNotif();
    EXPECT_EQ(view.toPlainText(), kKana.repeated(123));
    EXPECT_EQ(view.textCursor().position(), 123) << "the caret moved back to the text's end";
}

} // namespace
} // namespace orvello::test
