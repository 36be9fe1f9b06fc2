#include "platform/foundation/PropertyList.h"

#include "support/TempDir.h"

#include <QDateTime>
#include <QPointF>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace plist = platform::plist;

namespace {

QVariantMap sample()
{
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
        EXPECT_EQ(back.value("negative").typeId(), QMetaType::LongLong);
        EXPECT_EQ(back.value("negative").toInt(), -2004);
    }
}

TEST(PropertyList, MalformedInputIsAnErrorNotACrash)
{
    const QByteArray xml = plist::serialize(sample());
    const QByteArray binary = plist::serialize(sample(), plist::Format::Binary);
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
        EXPECT_FALSE(result.value.isValid());
    }
}

TEST(PropertyList, DamagedBinaryListsAreAnErrorNotAnAbort)
{
    // Strings with a zero byte and bytes that are no UTF-8: this file once
    // made the property-list library abort the whole program.
    const QByteArray bytes = QByteArray::fromStdString(
        orvello::test::readFile(std::filesystem::path(ORVELLO_TEST_DATA_DIR) / "plist/string-with-zero-byte.bplist"));
    ASSERT_FALSE(bytes.isEmpty());
    const auto result = plist::parse(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.value.isValid());
}

TEST(PropertyList, RefusesValuesItCannotCarry)
{
    QString error;
    EXPECT_TRUE(plist::serialize(QVariantMap {{"p", QVariant::fromValue(QPointF(1, 2))}}, plist::Format::Xml, &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PropertyList, FilesAreWrittenWholeAndReadBack)
{
    orvello::test::TempDir dir;
    const auto path = dir / "Preferences.plist";
    ASSERT_EQ(plist::writeFile(path, sample()), platform::noErr);
    ASSERT_EQ(plist::writeFile(path, QVariantMap {{"version", 2}}), platform::noErr);
    const auto result = plist::readFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value.toMap(), (QVariantMap {{"version", qint64(2)}}));
    EXPECT_FALSE(plist::readFile(dir / "missing.plist").ok());
    EXPECT_FALSE(plist::readFile(path, 10).ok()) << "larger than the cap";
}
