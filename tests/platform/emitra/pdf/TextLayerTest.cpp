/*
 * Checks the hidden text that makes scanned pages searchable, from the choice of encoding to the
 * finished content stream. The preferred languages select an encoding, the encoding turns
 * recognised words into bytes, and those bytes are written as hex strings placed over the words'
 * boxes in the picture. What cannot be encoded or placed is left out rather than reported as an
 * error.
 */
#include "platform/emitra/pdf/TextLayer.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"

#include <gtest/gtest.h>

using namespace platform::pdf;

TEST(SearchTextEncoding, FollowsTheFirstPreferredLanguage)
{
    struct Case {
        QStringList languages;
        SearchTextEncoding expected;
    };
    // The first language alone decides: en-GB before de-DE gives MacRoman, de-DE before en-US
    // gives Latin1. Polish and an empty list both end at MacJapanese, while "C" counts as
    // MacRoman.
    const Case cases[] = {
        {{"ja-JP"}, SearchTextEncoding::MacJapanese},
        {{"en-GB", "de-DE"}, SearchTextEncoding::MacRoman},
        {{"en-US"}, SearchTextEncoding::MacRoman},
        {{"de-DE", "en-US"}, SearchTextEncoding::Latin1},
        {{"fr-FR"}, SearchTextEncoding::Latin1},
        {{"it"}, SearchTextEncoding::Latin1},
        {{"es-ES"}, SearchTextEncoding::Latin1},
        {{"nl-NL"}, SearchTextEncoding::Latin1},
        {{"pl-PL"}, SearchTextEncoding::MacJapanese},
        {{}, SearchTextEncoding::MacJapanese},
        {{"C"}, SearchTextEncoding::MacRoman},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchTextEncodingFor(platform::LocaleIdFor(c.languages)), c.expected)
            << c.languages.join(',').toStdString();
}

TEST(SearchTextEncoding, EncodesWhatTheEncodingHoldsAndDropsTheRest)
{
    struct Case {
        QString text;
        SearchTextEncoding encoding;
        std::string expected;
    };
    // The same é is byte 8E in Mac Roman and E9 in Latin-1. A character without a code vanishes
    // with no substitute, so "a€b" becomes "ab". NUL, tab and DEL are dropped as well, although
    // they have byte values, and the emoji must lose both halves of its surrogate pair.
    const Case cases[] = {
        {"Hello", SearchTextEncoding::MacRoman, "Hello"},
        {QString::fromUtf8("café"), SearchTextEncoding::MacRoman, "caf\x8E"},
        {QString::fromUtf8("café"), SearchTextEncoding::Latin1, "caf\xE9"},
        {QString::fromUtf8("日本"), SearchTextEncoding::MacJapanese, "\x93\xFA\x96\x7B"},
        {QString::fromUtf8("日本"), SearchTextEncoding::Latin1, ""},
        {QString::fromUtf8("a€b"), SearchTextEncoding::Latin1, "ab"},
        {QString("a") + QChar(0) + "b\tc\x7f", SearchTextEncoding::MacRoman, "abc"},
        {QString::fromUtf8("x😀y"), SearchTextEncoding::MacJapanese, "xy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeSearchText(c.text, c.encoding), c.expected) << c.text.toStdString();
}

TEST(TextLayer, NumbersAreWrittenInPdfSyntax)
{
    // At most three decimals are kept and trailing zeros go. A value that rounds to zero must also
    // lose its minus sign.
    EXPECT_EQ(PdfNumber(595.2), "595.2");
    EXPECT_EQ(PdfNumber(72.0), "72");
    EXPECT_EQ(PdfNumber(-0.0001), "0");
    EXPECT_EQ(PdfNumber(1.23456), "1.235");
    // PDF has no exponent notation, so a huge value or NaN printed the usual way would break the
    // stream's syntax.
    EXPECT_EQ(PdfNumber(1e300), "0") << "no exponent even for absurd values";
    EXPECT_EQ(PdfNumber(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(TextLayer, OneHexShowPerLineInsideOneInvisibleTextBlock)
{
    const std::vector<OcrWord> words = {
        {"Scan", QRect(100, 50, 200, 40)},
        {QString::fromUtf8("日本"), QRect(0, 0, 10, 10)}, // not in Mac Roman: left out
        {"(x)", QRect(300, 50, 60, 40)},
    };
    // 1000 x 2000 px on 500 x 1000 pt gives 2 px per point on both axes.
    const std::string stream = TextLayerStream(words, QSize(1000, 2000), 500.0, 1000.0, SearchTextEncoding::MacRoman);
    // Text mode 3 draws nothing but stays searchable; it is set once, ahead of all the words.
    EXPECT_EQ(stream.substr(0, 8), "BT\n3 Tr\n");
    EXPECT_EQ(stream.substr(stream.size() - 3), "ET\n");
    // The bytes are "Scan" plus 20, a trailing space that keeps neighbouring words apart when the
    // text is read back.
    EXPECT_NE(stream.find("\n<5363616E20> Tj\n"), std::string::npos) << stream;
    EXPECT_NE(stream.find("\n<28782920> Tj\n"), std::string::npos) << "brackets go as hex, never as a literal string";
    EXPECT_EQ(stream.find('('), std::string::npos);
    EXPECT_EQ(stream.find('\0'), std::string::npos);
    // Box top-left (100, 50), 40 px high on a 2 px/pt page: baseline at 1000 - 45.
    EXPECT_NE(stream.find("1 0 0 1 50 955 Tm\n"), std::string::npos) << stream;
    // The font size is the box height in points: 40 px / 2 = 20. With the top at 50 / 2 = 25, that
    // makes the 45 subtracted for the baseline.
    EXPECT_NE(stream.find(" 20 Tf\n"), std::string::npos);

    // When no word survives encoding, the result is an empty string, not a BT/ET pair with nothing
    // in it.
    EXPECT_TRUE(TextLayerStream(
        {{QString::fromUtf8("日本"), QRect(0, 0, 5, 5)}}, QSize(10, 10), 10, 10, SearchTextEncoding::Latin1)
                    .empty());
    // A picture without a size gives no scale from pixels to points, so nothing can be placed.
    EXPECT_TRUE(TextLayerStream(words, QSize(0, 0), 10, 10, SearchTextEncoding::MacRoman).empty());
}
