/*
 * Checks that property lists survive writing and reading in XML and binary form, and that bad
 * input comes back as an error. One sample map with many value types feeds the round trip, and
 * pieces cut from its serialized bytes serve as damaged input. Further lists are generated to sit
 * just inside or outside the limits on depth and shared values. The file tests go through the same
 * format on disk, including replacement and a size cap.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/PlistXmlReader.h"
#include "support/PlistFixtures.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QPointF>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace plist = platform::plist;

namespace {

QVariantMap sample()
{
    // The values sit at the edges of the format: the smallest 64-bit integer, 1 << 40, which needs
    // more than 32 bits, and a date before 2001, which binary lists store as a negative number of
    // seconds. EventData is given its length of 16 because its zero bytes would otherwise end it
    // after two.
    return {
        {"FileID", QStringLiteral("TamixZQ_PushScan")},
        {"negative", qint64(-2004)},
        {"minimum", std::numeric_limits<qint64>::min()},
        {"large", qint64(1) << 40},
        {"ratio", 0.25},
        {"flag", true},
        {"when", QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15), QTimeZone::utc())},
        {"before2001", QDateTime(QDate(1999, 5, 1), QTime(0, 0, 1), QTimeZone::utc())},
        {"EventData", QByteArray("\x21\x05\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16)},
        {"name", QStringLiteral("Scanner 写真")},
        {"list", QVariantList {1, QStringLiteral("two"), QVariantMap {{"x", 1.5}}}},
    };
}

} // namespace

TEST(PropertyList, RoundTripsInBothFormats)
{
    for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
        const QByteArray bytes = plist::serialize(sample(), format);
        ASSERT_FALSE(bytes.isEmpty());
        const auto result = plist::parse(bytes);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QVariantMap back = result.value.toMap();
        const QVariantMap expected = sample();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
        // Comparing variants treats equal numbers of different integer types as equal, so the loop
        // above would not notice a changed type. It is checked separately here.
        EXPECT_EQ(back.value("negative").typeId(), QMetaType::LongLong);
        EXPECT_EQ(back.value("negative").toInt(), -2004);
    }
}

TEST(PropertyList, MalformedInputIsAnErrorNotACrash)
{
    const QByteArray xml = plist::serialize(sample());
    const QByteArray binary = plist::serialize(sample(), plist::Format::Binary);
    // The binary list loses its last 9 bytes, which breaks the 32-byte trailer at its end. The one
    // made of 40 bytes of 0xff has the right magic but a trailer full of impossible offsets. The
    // last case has a key without a value and a dict that is not closed.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a plist at all"),
        xml.left(xml.size() / 2),
        binary.left(binary.size() - 9),
        QByteArray("bplist00") + QByteArray(40, '\xff'),
        QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key></plist>"),
    };
    for (const QByteArray& bytes : cases) {
        const auto result = plist::parse(bytes);
        EXPECT_FALSE(result.ok()) << bytes.left(60).toStdString();
        // On failure no partly read value may be handed out.
        EXPECT_FALSE(result.value.isValid());
    }
}

TEST(PropertyList, DamagedBinaryListsAreAnErrorNotAnAbort)
{
    // Strings with a zero byte and bytes that are no UTF-8: this file once
    // made the property-list library abort the whole program.
    const QByteArray bytes = QByteArray::fromStdString(
        orvello::test::readFile(std::filesystem::path(ORVELLO_TEST_DATA_DIR) / "plist/string-with-zero-byte.bplist"));
    // Empty input is refused too, so without this check an empty read would let the test pass
    // without trying the damaged list.
    ASSERT_FALSE(bytes.isEmpty());
    const auto result = plist::parse(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.value.isValid());
}

// The library behind the parser recurses and copies shared values: these
// lists once overflowed the stack or took seconds and gigabytes.
TEST(PropertyList, TooDeepOrTooWideListsAreRefusedBeforeParsing)
{
    using orvello::test::ChainedBinaryPlist;
    using orvello::test::NestedXmlPlist;
    const int limit = plist::kMaxDepth;
    // With two references per level the number of values doubles at each step: 10 levels give 2^11
    // - 1 = 2,047 and 17 give 2^18 - 1 = 262,143. The file itself stays small, so its size says
    // nothing about the work it causes. The end tag inside a comment must not count as markup, and
    // the entity in the document type must not hide nesting from the depth check.
    const struct {
        const char* name;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"XML at the depth limit", NestedXmlPlist(limit), true},
        {"XML one level deeper", NestedXmlPlist(limit + 1), false},
        {"XML 200,000 levels deep", NestedXmlPlist(200000), false},
        {"binary at the depth limit", ChainedBinaryPlist(limit), true},
        {"binary one level deeper", ChainedBinaryPlist(limit + 1), false},
        {"binary 10,000 levels deep", ChainedBinaryPlist(10000), false},
        {"binary sharing values 2,047 times", ChainedBinaryPlist(10, 2), true},
        {"binary sharing values 262,143 times", ChainedBinaryPlist(17, 2), false},
        {"binary sharing values 33 million times", ChainedBinaryPlist(24, 2), false},
        {"binary referring to itself", ChainedBinaryPlist(3, 1, true), false},
        {"XML with a comment holding an end tag",
            "<?xml version=\"1.0\"?><plist><array><!-- </array> --><integer>1</integer></array></plist>", true},
        {"XML hiding markup in its document type",
            "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"<array><array>\">]>"
            "<plist><array/></plist>",
            false},
    };
    for (const auto& test : cases) {
        const auto result = plist::parse(test.bytes);
        // The pairs at the limit and one above it pin the boundary, so a check that is off by one
        // fails here.
        EXPECT_EQ(result.ok(), test.accepted) << test.name << ": " << result.error.toStdString();
    }
}

TEST(PropertyList, RefusesValuesItCannotCarry)
{
    QString error;
    // A point has no property-list counterpart. The call returns no bytes and fills in the error
    // text, instead of dropping the key and writing the rest.
    EXPECT_TRUE(plist::serialize(QVariantMap {{"p", QVariant::fromValue(QPointF(1, 2))}}, plist::Format::Xml, &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PropertyList, FilesAreWrittenWholeAndReadBack)
{
    orvello::test::TempDir dir;
    const auto path = dir / "Preferences.plist";
    ASSERT_EQ(plist::writeFile(path, sample()), platform::noErr);
    // The second write goes to the same path with a much smaller map. If old content were left
    // behind it, the comparison below would fail.
    ASSERT_EQ(plist::writeFile(path, QVariantMap {{"version", 2}}), platform::noErr);
    const auto result = plist::readFile(path);
    ASSERT_TRUE(result.ok());
    // The integer goes in as an int and is read back as a 64-bit one.
    EXPECT_EQ(result.value.toMap(), (QVariantMap {{"version", qint64(2)}}));
    EXPECT_FALSE(plist::readFile(dir / "missing.plist").ok());
    // The second argument is the largest size accepted, in bytes; even a minimal list is longer
    // than 10.
    EXPECT_FALSE(plist::readFile(path, 10).ok()) << "larger than the cap";
}
