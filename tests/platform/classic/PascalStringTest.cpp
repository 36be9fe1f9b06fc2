/*
 * Checks strings limited in UTF-8 bytes: where they are cut, what append() reports, and that text
 * survives the way there and back. A cut never splits a character, so a result may be shorter than
 * its limit.
 */
#include "platform/classic/PascalString.h"

#include <gtest/gtest.h>

using platform::Str255;
using platform::Str31;
using platform::Utf8Prefix;

TEST(Utf8Prefix, CutsOnCharacterBoundaries)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const std::string e = "\xC3\xA9"; // é, two bytes
    const std::string kana = "\xE3\x81\x82"; // あ, three bytes
    const std::string emoji = "\xF0\x9F\x93\xB7"; // 📷, four bytes
    // The limit counts bytes: at 5 the second kana would need bytes 4 to 6, so only the first
    // stays.
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ab" + e, 3, "ab"}, // é would need bytes 3 and 4
        {"ab" + e, 4, "ab" + e},
        {kana + kana, 5, kana},
        {kana + kana, 6, kana + kana},
        {"a" + emoji, 4, "a"},
        {emoji, 0, ""},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Prefix(c.text, c.limit), c.expected) << c.text << " limit " << c.limit;
}

TEST(PascalString, KeepsItsByteLimit)
{
    const Str255 ascii(std::string(300, 'x'));
    EXPECT_EQ(ascii.length(), 255u);

    // 128 two-byte characters are 256 bytes: only 127 of them fit.
    std::string accents;
    for (int i = 0; i < 128; ++i)
        accents += "\xC3\xA9";
    const Str255 cut(accents);
    EXPECT_EQ(cut.length(), 254u);
    EXPECT_EQ(cut.toQString().size(), 127);

    const Str31 small(QStringLiteral("写真のフォルダーの名前がとても長い"));
    // These 17 characters take 51 bytes. Ten of them fill 30, and the 31st byte cannot hold
    // another.
    EXPECT_LE(small.length(), 31u);
    EXPECT_TRUE(QStringLiteral("写真のフォルダーの名前がとても長い").startsWith(small.toQString()));
}

TEST(PascalString, AppendReportsWhatDidNotFit)
{
    Str31 name("IMG_");
    EXPECT_TRUE(name.append("0001"));
    EXPECT_EQ(name.utf8(), "IMG_0001");
    // With 8 bytes used, 23 of the 30 letters still fit. They are kept, and the answer is false
    // because the rest is lost.
    EXPECT_FALSE(name.append(std::string(30, 'z')));
    EXPECT_EQ(name.length(), 31u);
    EXPECT_FALSE(name.append("x"));
    EXPECT_EQ(name.length(), 31u);
}

TEST(PascalString, RoundTripsUtf8AndComparesByValue)
{
    const QString text = QStringLiteral("Scan 2026-12-16 № 7");
    const Str255 a(text);
    EXPECT_EQ(a.toQString(), text);
    EXPECT_EQ(a, Str255(text.toStdString()));
    EXPECT_NE(a, Str255("other"));
    // A null pointer counts as an empty string.
    EXPECT_TRUE(Str255(nullptr).empty());
}
