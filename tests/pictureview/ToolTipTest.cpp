/*
 * Checks the tool tip text that mSetToolTipToData writes into a record, line by line, and the
 * lookup of a tip by point in PicGridToolTips. The disk cases run the import object over a real
 * JPEG and a real PDF, build a grid on it and resolve the names, because the text is made from the
 * record and its file together. The scanned page case skips the import object and sets the file,
 * turns and trim on the record itself. The expected words come from the string tables, which SetUp
 * reloads first.
 */
#include "GridFixture.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

using namespace pictureview;
using orvello::test::GridFixture;
using orvello::test::TempDir;
using platform::PicData;

class ToolTips : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // Set before the tables are reset, so that strings looked up afterwards come from the
        // test's resource folder.
        setenv("ORVELLO_RESOURCE_DIR", ORVELLO_RESOURCE_DIR, 1);
        platform::ResetStringTables();
        QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString((folder / "a.jpg").string()));
        QPdfWriter pdf(QString::fromStdString((folder / "b.pdf").string()));
        // The temporary painter ends with this statement and the writer at the end of SetUp, in
        // that order, which completes the PDF before a test reads it.
        QPainter(&pdf).drawText(100, 100, "page");
    }
    // A disk grid over the folder's pictures, named, as sorting leaves them.
    void diskGrid()
    {
        platform::FSSpec source = platform::FSSpec::fromPath(folder.path());
        // CardInit answers the number of pictures found, here the JPEG and the PDF that SetUp
        // wrote. makeGrid(2) below relies on that number.
        ASSERT_EQ(cache.CardInit(source, -1, 0, platform::CIngesta::kModeFolderOnly, nullptr, nullptr, 0), 2);
        makeGrid(2);
        grid->setMode(core::kMediaDisk);
        grid->setStorageCache(&cache);
        for (int i = 0; i < 2; ++i)
            grid->mResolvePathAndName(record(i));
    }
    // Looks a record up by name, so the tests need not know the order of the list. It gives -1
    // when no name matches, and that must not be used as an index.
    int indexOf(const char* name)
    {
        for (int i = 0; i < list->numOfItems(); ++i)
            if (record(i).displayName == name)
                return i;
        return -1;
    }
    static QStringList lines(const PicData& record) { return record.toolTipText.split('\n'); }

    TempDir folder;
    platform::CIngesta cache;
};

TEST_F(ToolTips, PicturesInAFolderShowNameDateDimensionsAndSize)
{
    diskGrid();
    const int jpeg = indexOf("a.jpg");
    ASSERT_GE(jpeg, 0);
    grid->mSetToolTipToData(list->getPicDataH(), jpeg);
    const QStringList text = lines(record(jpeg));
    ASSERT_EQ(text.size(), 4) << record(jpeg).toolTipText.toStdString();
    EXPECT_EQ(text[0], "Name: a.jpg");
    EXPECT_TRUE(text[1].startsWith("Date: "));
    EXPECT_EQ(text[2], "Size: 40 × 30 pixels");
    EXPECT_TRUE(text[3].startsWith("File size: "));
    EXPECT_NE(record(jpeg).dateSecs, 0u); // the date read is kept

    const int pdf = indexOf("b.pdf");
    grid->mSetToolTipToData(list->getPicDataH(), pdf);
    EXPECT_EQ(lines(record(pdf)).size(), 3); // no dimensions for a PDF
    EXPECT_TRUE(lines(record(pdf))[2].startsWith("File size: "));

    // The browser's own records go through their files.
    PicData copy = record(jpeg);
    // Emptied so that the equality below shows mGetToolTip made the text itself and did not just
    // keep the copied one.
    copy.toolTipText.clear();
    grid->mGetToolTip(&copy, 0);
    EXPECT_EQ(copy.toolTipText, record(jpeg).toolTipText);
}

TEST_F(ToolTips, InvalidAndUnnamedPictures)
{
    diskGrid();
    const int jpeg = indexOf("a.jpg");
    // Only the status is changed and the JPEG stays readable, so the dashes come from the status
    // and not from a failed read.
    record(jpeg).status = PicData::kThumbnailUnreadable;
    grid->mSetToolTipToData(list->getPicDataH(), jpeg);
    const QStringList text = lines(record(jpeg));
    ASSERT_EQ(text.size(), 5);
    EXPECT_EQ(text[2], "Size: - × - pixels");
    EXPECT_EQ(text[3], "File size: -");
    // Why it shows a cross: the file is there and not empty, so its data are at fault.
    EXPECT_EQ(text[4], platform::LocalizedString("IDS_PICTURE_DAMAGED"));

    // Without a name both the name and the date line drop out, and the text starts with the
    // dimensions.
    record(jpeg).displayName = QString();
    grid->mSetToolTipToData(list->getPicDataH(), jpeg);
    EXPECT_EQ(record(jpeg).toolTipText,
        "Size: - × - pixels\nFile size: -\n" + platform::LocalizedString("IDS_PICTURE_DAMAGED"));
}

TEST_F(ToolTips, ScannedPagesShowTurnedAndTrimmedDimensions)
{
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    makeGrid(1);
    record(0).fileSpec = platform::FSSpec::fromPath(folder / "a.jpg");
    struct Case {
        int turns;
        platform::TrimRatio trim;
        const char* text;
    };
    // The trim applies to the picture as stored and the turn comes after it: half the width of 40
    // × 30 is 20 × 30, and three quarter turns make that 30 × 20. Turning first would give 15 ×
    // 40. An odd number of turns swaps the sides, an even one does not.
    const Case cases[] = {
        {0, {}, "Size: 40 × 30 pixels"},
        {1, {}, "Size: 30 × 40 pixels"},
        {0, {0, 0, 0.5, 1}, "Size: 20 × 30 pixels"},
        {3, {0, 0, 0.5, 1}, "Size: 30 × 20 pixels"},
    };
    for (const Case& c : cases) {
        record(0).quarterTurns = c.turns;
        record(0).trimRect = c.trim;
        grid->mSetToolTipToData(list->getPicDataH(), 0);
        EXPECT_EQ(record(0).toolTipText, c.text);
    }
    // In document mode a missing file still gives just the one line, with dashes and no reason
    // added.
    record(0).status = PicData::kFileGone;
    grid->mSetToolTipToData(list->getPicDataH(), 0);
    EXPECT_EQ(record(0).toolTipText, "Size: - × - pixels");
}

TEST(ToolTipAreas, APointShowsTheTextOfTheFirstAreaHoldingItUntilThatAreaGoes)
{
    PicGridToolTips tips;
    const std::int32_t first = tips.add(QRectF(0, 0, 100, 100), "first");
    const std::int32_t second = tips.add(QRectF(50, 50, 100, 100), "second");
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    struct Case {
        QPointF point;
        const char* text; // null: no tip
    };
    // The areas overlap from 50 to 100 on both axes. The point 75, 75 lies in both and shows the
    // one added first, while 200, 10 lies in neither.
    for (const Case& c :
        {Case {{10, 10}, "first"}, Case {{75, 75}, "first"}, Case {{120, 120}, "second"}, Case {{200, 10}, nullptr}}) {
        const auto tip = tips.at(c.point);
        EXPECT_EQ(tip.has_value(), c.text != nullptr) << c.point.x();
        if (tip && c.text) {
            EXPECT_EQ(tip->second, c.text);
        }
    }
    tips.remove(first);
    // With the first area gone the shared point falls to the second, and 10, 10, which only the
    // first held, shows nothing.
    EXPECT_EQ(tips.at({75, 75})->second, "second");
    EXPECT_FALSE(tips.at({10, 10}));
    tips.clear();
    EXPECT_FALSE(tips.at({120, 120}));
    EXPECT_NE(tips.add(QRectF(0, 0, 1, 1), "again"), second); // tags are not given twice
}
