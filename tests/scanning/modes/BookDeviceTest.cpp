/*
 * Runs the document mode's controller end to end over SANE's test device, from the start of a scan
 * to the pages listed in the grid and strip. The application around the controller is replaced by
 * callbacks that record what it asks for. Scanning, thumbnails and correction finish through the
 * event loop, so each test starts a run, waits with a time limit for the controller to settle, and
 * then compares the grid's list with the recorded strip.
 */
#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include "ScanModeStandIn.h"

#include <QTest>
#include <QWidget>
#include <algorithm>

namespace orvello::test {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

// Runs of the documents-and-photos mode over SANE's test device.
class BookDevice : public ScannerTest {
protected:
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};

    void SetUp() override
    {
        // The base goes first because the next line needs its temporary directory. The scan folder
        // and the busy mark are global, so they are set anew for each test.
        ScannerTest::SetUp();
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_dir.path().string());
        core::gMFPGlobal.scanBusy = 0;
        links = {};
        links.driverName = [](int) { return QStringLiteral("test"); };
        links.alert = [this](int, const QString& key) { alerts << key; };
    }
    void TearDown() override { ScannerTest::TearDown(); }
    // One document type at 75 dpi on A4.
    static core::ScanPref a4Pref(int sheetType)
    {
        core::ScanPref pref;
        pref.sheetType = sheetType;
        // The settings are kept per document type and the type's number is the index, so only the
        // entry that the run will use is filled in.
        core::ScanTypeInfo& type = pref.typeInfo[std::size_t(sheetType)];
        type.enable = 1;
        type.numSizes = 1;
        type.sheetSize = 12;
        type.resolution = 75;
        return pref;
    }

    QStringList alerts;
};

TEST_F(BookDevice, FlatbedScanPutsItsPageInGridAndStrip)
{
    int stripped = 0;
    bool taskArea = false;
    links.addToStrip = [&](const QString&, const QImage& thumbnail, int) {
        EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), 240);
        ++stripped;
    };
    links.setEnableTaskArea = [&](bool enable) { taskArea = enable; };
    // Declines the offer of a further pass at the end of the run; accepting it would start another
    // scan and the wait below would not see the end.
    links.messageDialog = [](const QString&, const QString&, const QString&) { return false; };

    // The adapter, the panel and the callbacks all outlive the controller, which lives in the
    // inner block and is destroyed first.
    scanning::action::AcquiraScanActionScanner seam(*m_scanner);
    QWidget panel;
    panel.resize(600, 400);
    {
        mfpPicViewControl_BOOK book(standIn.neighbours(), &panel);
        standIn.attach(book);
        book.setScanner(&seam);
        book.setScanPref(a4Pref(0));
        ASSERT_TRUE(book.mModeStart(0));
        book.mShowInit(0);
        book.mAct_ScanStart(QString());
        // Waiting this way keeps the event loop turning, which the scanner's events need in order
        // to reach the controller. The limit of 60 seconds turns a hung run into a failure.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !book.mGetNowScanning(); }, 60000));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        platform::Listora* list = book.mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->numOfItems(), 1);
        EXPECT_TRUE(QFileInfo::exists(list->path(0)));
        EXPECT_TRUE(list->path(0).contains(QStringLiteral("SCN_MFP")));
        EXPECT_EQ(stripped, 1);
        EXPECT_TRUE(taskArea);
        // Status 2 means that results are present; 0 is the state before a scan and 1 a running
        // one.
        EXPECT_EQ(book.mScanStatusValue(), 2);
    }
}

// Corrected feeder pages: each page is corrected under its own sheet, off
// the window's thread, and the grid and strip list them in feeding order.
TEST_F(BookDevice, CorrectedFeederPagesKeepTheirOrder)
{
    std::vector<QString> strip;
    int sheetsOpen = 0;
    int sheets = 0;
    // Once set, this stays set, so a single overlap among the sheets is still visible when the run
    // is over.
    bool nested = false;
    links.stripCount = [&] { return int(strip.size()); };
    links.addToStrip = [&](const QString& path, const QImage&, int at) {
        // A negative position appends and any other inserts before that entry; the strip must
        // honour it to end up in the same order as the grid.
        strip.insert(at < 0 ? strip.end() : strip.begin() + at, path);
    };
    links.messageDialog = [](const QString&, const QString&, const QString&) { return false; };
    links.correctSheetBegin = [&](const QString& key) {
        EXPECT_EQ(key, QStringLiteral("IDS_ERROR14_MSG_2"));
        nested = nested || sheetsOpen > 0;
        ++sheetsOpen;
        ++sheets;
    };
    links.correctSheetEnd = [&] { --sheetsOpen; };

    scanning::action::AcquiraScanActionScanner seam(*m_scanner);
    QWidget panel;
    panel.resize(600, 400);
    {
        mfpPicViewControl_BOOK book(standIn.neighbours(), &panel);
        standIn.attach(book);
        book.setScanner(&seam);
        core::ScanPref pref = a4Pref(0);
        pref.typeInfo[0].tiltCorrection = 1;
        book.setScanPref(pref);
        ASSERT_TRUE(book.mModeStart(1));
        book.mShowInit(1);
        book.mAct_ScanStart(QString());
        // The end of scanning is not enough here, because pages are still being corrected
        // afterwards on another thread. Status 2 together with no running scan marks the point
        // where all of them are listed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return book.mScanStatusValue() == 2 && !book.mGetNowScanning(); }, 120000));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        // The feeder delivers ten pages, so ten sheets are opened, and each must have been closed
        // again by the end.
        EXPECT_EQ(sheets, 10);
        EXPECT_EQ(sheetsOpen, 0);
        EXPECT_FALSE(nested) << "one sheet at a time";

        platform::Listora* list = book.mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->numOfItems(), 10);
        std::vector<QString> grid;
        for (std::int32_t i = 0; i < list->numOfItems(); ++i)
            grid.push_back(list->path(i));
        EXPECT_EQ(grid, strip);
        // The comparison with the strip shows that both agree; this one shows that the common
        // order is right, as the file names sort in the order in which the pages were written.
        EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end())) << "pages in the order they were fed";
    }
}

// Ten fronts, the stack turned, ten backs: each front is followed by its own
// back in the grid and in the strip.
TEST_F(BookDevice, TwoPassFeederRunInterleavesTenFrontsAndTenBacks)
{
    QStringList questions;
    std::vector<QString> strip;
    int guides = 0;
    links.stripCount = [&] { return int(strip.size()); };
    links.addToStrip = [&](const QString& path, const QImage&, int at) {
        if (at < 0)
            strip.push_back(path);
        else
            strip.insert(strip.begin() + at, path);
    };
    // Accepts the first turn-over guide and refuses any later one, so a guide shown again by
    // mistake cannot start a third pass.
    links.duplexGuide = [&](int, int) { return ++guides == 1; };
    links.messageDialog = [&](const QString& message, const QString&, const QString&) {
        questions << message;
        return false;
    };

    scanning::action::AcquiraScanActionScanner seam(*m_scanner);
    QWidget panel;
    panel.resize(600, 400);
    {
        mfpPicViewControl_BOOK book(standIn.neighbours(), &panel);
        standIn.attach(book);
        book.setScanner(&seam);
        book.setScanPref(a4Pref(6)); // colour document, both sides
        ASSERT_TRUE(book.mModeStart(1));
        book.mShowInit(1);
        book.mAct_ScanStart(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return book.mScanStatusValue() == 2 && !book.mGetNowScanning(); }, 120000));
        EXPECT_EQ(guides, 1);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        EXPECT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"}) << "equal passes: no count question";

        platform::Listora* list = book.mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->numOfItems(), 20);
        std::vector<QString> grid;
        for (std::int32_t i = 0; i < list->numOfItems(); ++i)
            grid.push_back(list->path(i));
        // Pages in the order written: the ten fronts, then the ten backs (last page first).
        std::vector<QString> written = grid;
        // The sorted names give back the order of writing: positions 0 to 9 are the fronts and 10
        // to 19 the backs.
        std::sort(written.begin(), written.end());
        std::vector<QString> expected;
        for (int i = 0; i < 10; ++i) {
            // Turning the stack makes the last sheet's back come first, so front i belongs with
            // entry 19 - i: 0 pairs with 19, and 9 with 10.
            expected.push_back(written[std::size_t(i)]);
            expected.push_back(written[std::size_t(19 - i)]);
        }
        EXPECT_EQ(grid, expected);
        EXPECT_EQ(strip, expected);
    }
}

} // namespace
} // namespace orvello::test
