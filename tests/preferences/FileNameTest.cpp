/*
 * Exercises CheckTypedFileName, which gives a refusal or nothing for a name and its folder, and
 * FileNameHistory, which keeps recent names in one list per operation. The ordering and decoding
 * tests call static functions on plain lists and variants. The last test makes a round trip
 * through the fixture's preference manager: load, change, store, then load again in a second
 * object. Stored names are filtered as well, so a name that could not be typed does not come back
 * from the preferences.
 */
#include "preferences/FileNameHistory.h"

#include "PrefsFixture.h"

#include <QStringList>

using namespace preferences;

TEST(FileNameRules, RefusalsComeInTheirOrder)
{
    struct Case {
        QString name;
        QString folder;
        const char* key; // null: accepted
    };
    // The path is 1001 characters long with its slash, so the refusal expected for "IMG" comes
    // from the folder and not from the name.
    const QString longFolder = QStringLiteral("/") + QString(1000, QLatin1Char('f'));
    // The length limit does not count characters: ten U+0100 pass and eleven are refused, while
    // twenty "a" pass and twenty-one are refused. That fits 20 bytes of UTF-8, where U+0100 takes
    // two bytes (10 * 2 = 20, 11 * 2 = 22). A dot is refused at the start of a name but accepted
    // at its end.
    const Case cases[] = {
        {QString(), QStringLiteral("/tmp"), "IDS_ERROR9_MSG_9"},
        {QString(11, QChar(0x100)), QStringLiteral("/tmp"), "IDS_ERROR9_MSG_8"},
        {QString(10, QChar(0x100)), QStringLiteral("/tmp"), nullptr},
        {QString(20, QLatin1Char('a')), QStringLiteral("/tmp"), nullptr},
        {QString(21, QLatin1Char('a')), QStringLiteral("/tmp"), "IDS_ERROR9_MSG_8"},
        {QStringLiteral("IMG"), longFolder, "IDS_ERROR13_MSG_1"},
        {QStringLiteral("a/b"), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("a:b"), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral(".x"), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("x."), QStringLiteral("/tmp"), nullptr},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("a\nb"), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("a") + QChar(0x9B), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("a") + QChar(0x202D), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
        {QStringLiteral("a") + QChar(0x2068), QStringLiteral("/tmp"), "IDS_ERROR4_MSG_11"},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckTypedFileName(c.name, c.folder);
        if (!c.key) {
            EXPECT_FALSE(refusal) << c.name.toStdString();
            continue;
        }
        // Has to be fatal, because the next lines dereference the refusal.
        ASSERT_TRUE(refusal) << c.name.toStdString();
        EXPECT_EQ(refusal->key, QLatin1String(c.key)) << c.name.toStdString();
        // The length refusal carries the limit as its argument; the other refusals must leave the
        // argument empty.
        EXPECT_EQ(refusal->argument, refusal->key == "IDS_ERROR9_MSG_8" ? QStringLiteral("20") : QString());
    }
}

TEST(FileNameHistory, KeepsTenMostRecentFirstWithoutDuplicates)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names = FileNameHistory::withTypedFirst(names, QString::number(i));
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.first(), "9");
    // The list runs from "9" down to "0" here, so an eleventh name pushes "0" off the end.
    names = FileNameHistory::withTypedFirst(names, QStringLiteral("new"));
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.first(), "new");
    EXPECT_FALSE(names.contains("0")) << "the oldest is dropped";
    // A name already in the list moves to the front instead of being added: "new", "9", "8" ...
    // "1" becomes "5", "new", "9" ... without a second "5", and nothing is dropped.
    names = FileNameHistory::withTypedFirst(names, QStringLiteral("5"));
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.first(), "5");
    EXPECT_EQ(names.count("5"), 1);
    EXPECT_EQ(names[1], "new");
}

TEST(FileNameHistory, StoredObjectsOfTheWrongShapeGiveTheDefault)
{
    // The default is four lists, each holding just "IMG". One element of the wrong type, like the
    // 7 below, is enough to get it in place of the stored value.
    const std::vector<QStringList> fallback(4, QStringList {QStringLiteral("IMG")});
    const QVariant shapes[] = {
        QVariant(),
        QVariant(QStringLiteral("IMG")),
        QVariant(QVariantList {QStringLiteral("IMG")}),
        QVariant(QVariantList {QVariantList {QStringLiteral("IMG"), 7}}),
        QVariant(QVariantMap {{QStringLiteral("0"), QStringList {QStringLiteral("A")}}}),
        QVariant(QVariantList {}),
    };
    for (const QVariant& shape : shapes)
        EXPECT_EQ(FileNameHistory::fromStored(shape), fallback) << shape.typeName();

    // Names that would not pass as typed are left out; an emptied list gets the default name.
    const QVariant stored = QVariantList {QVariantList {QStringLiteral("scan"), QStringLiteral("../up"),
                                              QStringLiteral(".hidden"), QString(), QStringLiteral("scan")},
        QVariantList {QStringLiteral("a:b"), QStringLiteral("nul") + QChar(0), QStringLiteral("two\nlines"),
            QStringLiteral("fdp.") + QChar(0x202E) + QStringLiteral("exe")}};
    // In the first list "scan" survives once, its repeat being dropped. The second loses all four
    // names and falls back to "IMG". The result keeps the two stored lists and is not padded to
    // four.
    EXPECT_EQ(FileNameHistory::fromStored(stored),
        (std::vector<QStringList> {{QStringLiteral("scan")}, {QStringLiteral("IMG")}}));
}

TEST_F(PrefsFixture, TheHistoryOfAnOperationPastTheStoredListsIsExtended)
{
    FileNameHistory history;
    history.load(prefs.get());
    // Nothing has been stored yet, and index 11 lies past the four default lists; reading it gives
    // the default name.
    EXPECT_EQ(history.namesFor(11), QStringList {QStringLiteral("IMG")});
    history.setNamesFor(11, {QStringLiteral("late")});
    history.store(prefs.get());
    FileNameHistory reread;
    reread.load(prefs.get());
    // Setting index 11 makes the stored value grow to 12 lists, 0 to 11.
    ASSERT_EQ(reread.lists().size(), 12u);
    EXPECT_EQ(reread.namesFor(11), QStringList {QStringLiteral("late")});
}
