/*
 * Holds a fast reader for plainly written XML property lists to the results of the general XML
 * reader. The fast one either gives the same value as the general one or refuses and leaves its
 * output alone, and the combined entry point must then answer as the general reader does. The
 * tests cover lists from the program's own serializer, hand-written plain XML, and input outside
 * the plain form, both valid and broken.
 */
#include "platform/foundation/PlistXmlQuickRead.h"

#include "platform/foundation/PlistXmlReader.h"
#include "platform/foundation/PropertyList.h"
#include "support/PlistFixtures.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace plist = platform::plist;

namespace {

// Puts the body inside the usual declaration, document type and plist element, so a case shows
// only the part that matters to it.
QByteArray plain(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
        body + "\n</plist>\n";
}

// What the general XML reader makes of `xml`.
QVariant fullRead(const QByteArray& xml)
{
    QVariant value;
    QString error;
    // A failed read is recorded but doesn't stop the test; the caller then compares with whatever
    // value was left.
    EXPECT_TRUE(plist::ReadPlistXmlFully(xml, value, error)) << error.toStdString();
    return value;
}

} // namespace

// The lists the program writes are read by the plain reader, to the same
// values the full reader gives.
TEST(PlistXmlQuickRead, ReadsWhatTheProgramWritesAsTheFullReaderDoes)
{
    // The entries sit at the edges of each type: the smallest 64-bit integer has a magnitude one
    // above the largest positive one, the bytes include zeros and so need an explicit length, and
    // the name mixes non-ASCII text with all five characters XML has named references for. Empty
    // strings, maps and lists must come back as such.
    const QVariantMap written {
        {"negative", qint64(-2004)},
        {"minimum", std::numeric_limits<qint64>::min()},
        {"ratio", 0.25},
        {"yes", true},
        {"no", false},
        {"when", QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15), QTimeZone::utc())},
        {"bytes", QByteArray("\x21\x05\0\0\xff", 5)},
        {"name", QStringLiteral("Scanner 写真 <a & b> \"q\" 'p'")},
        {"empty", QString()},
        {"nothing", QVariantMap()},
        {"none", QVariantList()},
        {"list", QVariantList {1, QStringLiteral("two"), QVariantMap {{"x", 1.5}}, QVariantList {}}},
    };
    const QByteArray xml = plist::serialize(written);
    ASSERT_FALSE(xml.isEmpty());
    QVariant quick;
    ASSERT_TRUE(plist::ReadPlainPlistXml(xml, quick)) << xml.toStdString();
    EXPECT_EQ(quick, QVariant(written));
    const QVariantMap full = fullRead(xml).toMap();
    // QVariant can call numbers of different types equal, so the type ids are compared separately.
    // This goes through the top-level keys only.
    for (auto it = full.cbegin(); it != full.cend(); ++it) {
        const QVariant& value = quick.toMap().value(it.key());
        EXPECT_EQ(value, it.value()) << it.key().toStdString();
        EXPECT_EQ(value.typeId(), it.value().typeId()) << it.key().toStdString();
    }
}

TEST(PlistXmlQuickRead, ResolvesReferencesAndKeepsTextAsTheFullReaderDoes)
{
    // White space belongs to a string's value but is ignored around an integer. The two keys both
    // resolve to "&key", so the readers must agree on which value a repeated key keeps.
    // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, and &#x1F600; needs
    // a surrogate pair in a QString. The last case nests exactly to kMaxDepth, the deepest level
    // still read.
    const QByteArray cases[] = {
        plain("<string>&lt;&gt;&amp;&quot;&apos;</string>"),
        plain("<string>&#65;&#x42;&#x1F600;&#233;</string>"),
        plain("<string>  two\n lines\t</string>"),
        plain("<string>a > b ]] c</string>"),
        plain("<string></string>"),
        plain("<dict>\n\t<key>&amp;key</key>\n\t<integer> 7 "
              "</integer>\n\t<key>&amp;key</key>\n\t<real>1e3</real>\n</dict>"),
        plain("<array><true/><false/><dict/><array/><integer>18446744073709551615</integer></array>"),
        plain("<data>AAEC\n\tAwQ=</data>"),
        "<plist><integer>5</integer></plist>",
        "\n <plist><array/></plist>\r\n",
        orvello::test::NestedXmlPlist(plist::kMaxDepth),
    };
    for (const QByteArray& xml : cases) {
        QVariant quick;
        EXPECT_TRUE(plist::ReadPlainPlistXml(xml, quick)) << xml.toStdString();
        EXPECT_EQ(quick, fullRead(xml)) << xml.toStdString();
    }
}

// Anything else is left to the general reader, which reads it (or explains
// what is wrong) as before.
TEST(PlistXmlQuickRead, LeavesEverythingOutsideThePlainFormToTheFullReader)
{
    // wellFormed says whether the general reader accepts the input; the fast one must refuse every
    // row. Some valid rows would need extra work to read correctly: XML turns the pair \r\n into a
    // single \n, for example, and a comment can contain what looks like an end tag. The last row
    // is one level beyond the depth accepted in the test above.
    const struct {
        const char* name;
        QByteArray xml;
        bool wellFormed;
    } cases[] = {
        {"comment", plain("<array><!-- </array> --><integer>1</integer></array>"), true},
        {"CDATA", plain("<string><![CDATA[<b>]]></string>"), true},
        {"attribute", plain("<dict a=\"1\"></dict>"), true},
        {"space in a tag", plain("<dict ></dict>"), true},
        {"carriage return in text", plain("<string>a\r\nb</string>"), true},
        {"character reference to a control character", plain("<string>&#9;</string>"), true},
        {"empty string element", plain("<string/>"), true},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>\xe9</string></plist>", true},
        {"processing instruction", plain("<?x y?><array/>"), true},
        {"text between entries", plain("<array>x<integer>1</integer></array>"), true},
        {"space before the declaration", " " + plain("<array/>"), false},
        {"entity of the document type", plain("<string>&nbsp;</string>"), true},
        {"no UTF-8", plain("<string>\xff\xfe</string>"), false},
        {"control character", plain("<string>a\x01</string>"), false},
        {"reference to no character", plain("<string>&#0;</string>"), false},
        {"end tag not matching", plain("<array><integer>1</real></array>"), false},
        {"unknown element", plain("<thing>1</thing>"), false},
        {"bad integer", plain("<integer>seven</integer>"), false},
        {"key without a value", plain("<dict><key>a</key></dict>"), false},
        {"cut short", plain("<array><integer>1</integer>").left(90), false},
        {"content after the list", plain("<array/>") + "<array/>", false},
        {"internal subset", "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><string>&a;</string></plist>", false},
        {"one level too deep", orvello::test::NestedXmlPlist(plist::kMaxDepth + 1), false},
    };
    for (const auto& test : cases) {
        // A marker value shows that a refusal writes nothing, even when the trouble comes after
        // some elements were already read, as with content after the list.
        QVariant untouched = QStringLiteral("untouched");
        EXPECT_FALSE(plist::ReadPlainPlistXml(test.xml, untouched)) << test.name;
        EXPECT_EQ(untouched, QVariant(QStringLiteral("untouched"))) << test.name;
        QVariant full;
        QString error;
        // The combined reader must succeed on valid input the fast one refused, which shows that
        // it falls back to the general reader.
        EXPECT_EQ(plist::ReadPlistXml(test.xml, full, error), test.wellFormed) << test.name;
        QVariant fully;
        EXPECT_EQ(plist::ReadPlistXmlFully(test.xml, fully, error), test.wellFormed) << test.name;
        // Compared for broken input too, so both entry points must leave equal values after a
        // failure.
        EXPECT_EQ(full, fully) << test.name;
    }
}
