// Every size the test scanner's model offers, scanned through the documents
// and photos mode over SANE's test device: the title the user reads names
// the sheet, the page is that sheet at the resolution scanned, and a PDF of
// the page is that sheet in points. The stitch sizes scan their halves.
#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/acquira/SheetSizes.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/pdf/PdfPages.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ScanRules.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/modes/ProgramMergeWindow.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/PaperSheets.h"

#include "ScanModeStandIn.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <array>

namespace orvello::test {
namespace {

using platform::ModelDescription;
using scanning::merge::mfpMergeWindowController;
using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

// Each mode number does double duty: it picks the size list in offeredSizes and it starts the mode
// in scanFirstPage.
constexpr int kFlatbed = 0;
constexpr int kFeeder = 1;
constexpr int kDocumentType = 0; // colour document, on the flatbed and in the feeder
// At this resolution a sheet 210 mm wide is 210 * 75 / 25.4 = 620.08, so 620 pixels, and the whole
// 300 mm area is 886 pixels.
constexpr int kDpi = 75;
constexpr double kMMPerInch = 25.4;
constexpr double kPointsPerInch = 72;
// The test device's scan area (resources/sane/test.conf).
constexpr double kWholeAreaMM = 300;

// The size code with no entry of its own to look up: its rectangle comes from the model, so
// scanEveryOfferedSize handles it before it searches PaperSheets.
constexpr int kCustom = 22;

int pixels(double mm)
{
    return static_cast<int>(std::lround(mm * kDpi / kMMPerInch));
}

// Left unrounded, as PDF page sizes may be fractional: 210 mm is 595.28 points, compared within
// one point.
double points(double mm)
{
    return mm * kPointsPerInch / kMMPerInch;
}

// Fixture that runs the documents and photos mode against the real test device, with the mode's
// links to the rest of the program answered by ScanModeAnswers. The tests only choose the scan
// mode; scanEveryOfferedSize does the rest.
class SheetSizeDevice : public ScannerTest {
protected:
    // Declared before standIn, which is constructed from it; members are initialised in the order
    // of declaration.
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};

    void SetUp() override
    {
        // The base class goes first, because m_dir and m_scanner, used on the next lines, belong
        // to it.
        ScannerTest::SetUp();
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_dir.path().string());
        core::gMFPGlobal.scanBusy = 0;
        core::gMFPGlobal.scanner = m_scanner.get(); // the stitch window scans through it
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        links = {};
        links.driverName = [](int) { return QStringLiteral("test"); };
        // Alerts the mode raises are kept as keys instead of shown; scanEveryOfferedSize expects
        // the list to be empty after a scan of a listed size.
        links.alert = [this](int, const QString& key) { m_modeAlerts << key; };
        links.messageDialog = [](const QString&, const QString&, const QString&) { return false; };
        // A failed assertion here ends SetUp, and the test body is then skipped, so no size is
        // scanned without a model.
        ASSERT_EQ(m_db.setDatabaseFolder(), platform::noErr);
        ASSERT_EQ(m_db.setDatabase(platform::Str255("TamixTestScanner")), platform::noErr);
    }
    void TearDown() override
    {
        platform::SetAlertPresenter(nullptr);
        // The globals let go of the scanner before the base class winds down, so no global pointer
        // is left to a scanner that belongs to this fixture.
        core::gMFPGlobal.scanner = nullptr;
        core::gMFPGlobal.scanBusy = 0;
        ScannerTest::TearDown();
    }

    std::vector<int> offeredSizes(int scanMode) const
    {
        std::array<int, ModelDescription::kMaxSizes> sizes {};
        int defaultSize = -1;
        const int count = m_db.getSizeList(scanMode, platform::kContextBrowser, kDocumentType, sizes, defaultSize);
        // A negative count is taken as 0, since an end before the beginning would be an invalid
        // range. The caller then fails on the empty list.
        return {sizes.begin(), sizes.begin() + std::max(count, 0)};
    }

    // The document type on `size` at 75 dpi, the custom rectangle the model's.
    core::ScanPref prefFor(int size) const
    {
        core::ScanPref pref;
        pref.sheetType = kDocumentType;
        core::ScanTypeInfo& type = pref.typeInfo[kDocumentType];
        type.enable = 1;
        type.numSizes = 1;
        type.sheetSize = size;
        type.resolution = kDpi;
        float left = 0, top = 0, right = 0, bottom = 0;
        std::uint8_t unit = 0;
        m_db.getCustomSize(left, top, right, bottom, unit);
        // The rectangle is kept in tenths, in the order top, left, bottom, right: 300 becomes
        // 3000. The cast drops any further decimals, and 16 bits hold at most 3276.7.
        // scanEveryOfferedSize divides by 10 again to get the expected sheet.
        type.sheetSizeCustom = {
            std::int16_t(top * 10), std::int16_t(left * 10), std::int16_t(bottom * 10), std::int16_t(right * 10)};
        // A stitch size is scanned as two halves, so the merge fields carry the size of one half
        // while sheetSize keeps the full stitch code.
        if (scanning::IsStitchSize(size)) {
            type.nowMerge = 1;
            type.numSizes_Merge = 1;
            type.sheetSize_Merge = platform::acquira::StitchHalfSize(size);
        }
        return pref;
    }

    // The first page of one run of the mode on `size`.
    QString scanFirstPage(int scanMode, int size)
    {
        // The seam and the panel are declared before the book, so they are destroyed after it and
        // stay valid for as long as it uses them.
        scanning::action::AcquiraScanActionScanner seam(*m_scanner);
        QWidget panel;
        panel.resize(600, 400);
        mfpPicViewControl_BOOK book(standIn.neighbours(), &panel);
        standIn.attach(book);
        book.setScanner(&seam);
        book.setScanPref(prefFor(size));
        if (!book.mModeStart(scanMode))
            return {};
        book.mShowInit(scanMode);
        book.mAct_ScanStart(QString());
        // The wait runs the event loop, so the scan can make progress in it. Both conditions must
        // hold before the list is read; after a minute the empty path returned makes expectSheet
        // fail on an unreadable picture.
        if (!QTest::qWaitFor([&] { return book.mScanStatusValue() == 2 && !book.mGetNowScanning(); }, 60000))
            return {};
        platform::Listora* list = book.mGetContentView()->model().mGetListora();
        return list && list->numOfItems() > 0 ? list->path(0) : QString();
    }

    // The first half a stitch window scans for `size`; the stitch is then given up.
    QString scanFirstHalf(int size)
    {
        scanning::action::AcquiraScanActionScanner seam(*m_scanner);
        scanning::merge::mfpMergeWindowController stitchWindow;
        scanning::modes::ProgramMergeWindow program(stitchWindow);
        QWidget panel;
        panel.resize(600, 400);
        mfpPicViewControl_BOOK book(standIn.neighbours(), &panel);
        standIn.attach(book);
        book.setScanner(&seam);
        book.setMergeWindowOpener(&program);
        book.setScanPref(prefFor(size));
        // The stitch run starts on the flatbed whatever mode the size list came from.
        if (!book.mModeStart(kFlatbed))
            return {};
        book.mShowInit(kFlatbed);
        book.mAct_ScanStart(QString());
        mfpMergeWindowController* stitch = mfpMergeWindowController::sharedInstance();
        if (!stitch || !stitch->window()->isVisible())
            return {};
        QPushButton* next = stitch->window()->nextButton;
        // The click on the next button starts the first half; step 1 with the button enabled again
        // means that the half is in.
        QTest::mouseClick(next, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return stitch->currentStep() == 1 && next->isEnabled(); }, 60000))
            return {};
        // A copy: giving the stitch up deletes the half.
        const QString half = stitch->stitch().fixedPage().spec.qpath();
        const QString kept = QString::fromStdString((m_dir / "half.tif").string());
        // QFile::copy does not overwrite, so without this the half of an earlier stitch size would
        // stay and be measured again.
        QFile::remove(kept);
        QFile::copy(half, kept);
        stitch->cancel();
        // The book is a local, so the run has to be over before this function returns and destroys
        // it. An ASSERT cannot be used here, because it needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !book.mGetNowScanning(); }, 10000)) << "the stitch is given up";
        return kept;
    }

    // The page is the sheet in pixels, and a PDF of it is the sheet in points.
    void expectSheet(const QString& page, const PaperSheet& sheet)
    {
        const QImage scanned(page);
        ASSERT_FALSE(scanned.isNull()) << page.toStdString();
        EXPECT_NEAR(scanned.width(), pixels(sheet.widthMM), 1);
        EXPECT_NEAR(scanned.height(), pixels(sheet.heightMM), 1);
        const platform::FSSpec pdf = platform::FileRef::fromPath(m_dir / "page.pdf");
        // The path is the same for each page, so the PDF of the previous size is removed first and
        // cannot be measured in place of the new one.
        std::filesystem::remove(pdf.path());
        ASSERT_EQ(platform::CEmitra::ExportToPDF({platform::FileRef::fromPath(page.toStdString())}, pdf, false, 0),
            platform::noErr);
        QSizeF size;
        ASSERT_EQ(platform::pdf::getPDFPageSize(pdf, 1, size), platform::noErr);
        // One pixel at 75 dpi is 72 / 75 = 0.96 points, so this tolerance is about the same one
        // pixel allowed for the picture.
        EXPECT_NEAR(size.width(), points(sheet.widthMM), 1.0);
        EXPECT_NEAR(size.height(), points(sheet.heightMM), 1.0);
    }

    // Each size the model offers in `scanMode`: its title, then its page.
    void scanEveryOfferedSize(int scanMode)
    {
        const std::vector<int> sizes = offeredSizes(scanMode);
        // Without this an empty list would skip the loop and the test would pass with nothing
        // scanned.
        ASSERT_FALSE(sizes.empty());
        for (const int size : sizes) {
            SCOPED_TRACE(testing::Message() << "size " << size);
            m_modeAlerts.clear();
            if (size == kCustom) {
                const core::ScanPref pref = prefFor(size);
                const core::ScanTypeInfo& type = pref.typeInfo[kDocumentType];
                // Right and bottom are taken as width and height, which fits a rectangle that
                // starts at 0, 0; a right edge of 3000 gives 300 mm.
                const PaperSheet custom {"", type.sheetSizeCustom.right / 10.0, type.sheetSizeCustom.bottom / 10.0};
                ASSERT_NO_FATAL_FAILURE(expectSheet(scanFirstPage(scanMode, size), custom));
                continue;
            }
            const auto known = PaperSheets().find(size);
            // Has to be fatal, because the next line reads through the iterator.
            ASSERT_NE(known, PaperSheets().end()) << "the model offers a size code that does not exist";
            PaperSheet sheet = known->second;
            EXPECT_EQ(core::mfp_Util_MakeScanSizeTitle(size, {}, 0), QString::fromUtf8(sheet.title));
            // A width of 0 in the table stands for the whole scan area, so the page is expected to
            // be 300 by 300 mm, or 886 by 886 pixels.
            if (sheet.widthMM == 0)
                sheet = {sheet.title, kWholeAreaMM, kWholeAreaMM};
            // For a stitch size only the first half is measured, so the table's measurements for
            // such a code have to be those of one half.
            const QString page = scanning::IsStitchSize(size) ? scanFirstHalf(size) : scanFirstPage(scanMode, size);
            EXPECT_TRUE(m_modeAlerts.isEmpty()) << m_modeAlerts.join(',').toStdString();
            ASSERT_NO_FATAL_FAILURE(expectSheet(page, sheet));
        }
    }

    ModelDescription m_db;
    QStringList m_modeAlerts;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

TEST_F(SheetSizeDevice, EveryFlatbedSizeScansTheSheetItsTitleNames)
{
    scanEveryOfferedSize(kFlatbed);
}

// The same loop over the feeder's own size list, still with the document type kDocumentType.
TEST_F(SheetSizeDevice, EveryFeederSizeScansTheSheetItsTitleNames)
{
    scanEveryOfferedSize(kFeeder);
}

} // namespace
} // namespace orvello::test
