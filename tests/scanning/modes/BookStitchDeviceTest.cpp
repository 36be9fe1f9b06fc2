// A stitch from the documents-and-photos mode over SANE's test device: Scan
// on a stitch type opens the program's stitch window, whose buttons scan
// both halves; the second half is dragged into place and the crop frame
// sized with the mouse, and Next on the last step puts exactly one merged
// page into the mode's grid and strip.
#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/merge/mfpMergeWorkingView.h"
#include "scanning/modes/ProgramMergeWindow.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include "ScanModeStandIn.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace orvello::test {
namespace {

using scanning::merge::MergeWindow;
using scanning::merge::mfpMergeWindowController;
using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

constexpr int kStitchA3 = 18; // two A4 halves

class BookStitchDevice : public ScannerTest {
protected:
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};

    void SetUp() override
    {
        ScannerTest::SetUp();
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_dir.path().string());
        core::gMFPGlobal.scanBusy = 0;
        // The stitch window scans through the program's scanner object.
        core::gMFPGlobal.scanner = m_scanner.get();
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        links = {};
        links.driverName = [](int) { return QStringLiteral("test"); };
        links.alert = [this](int, const QString& key) { alerts << key; };
        links.stripCount = [this] { return stripped; };
        links.addToStrip = [this](const QString&, const QImage&, int) { ++stripped; };
        links.messageDialog = [this](const QString& message, const QString&, const QString&) {
            questions << message;
            return false;
        };
    }
    void TearDown() override
    {
        platform::SetAlertPresenter(nullptr);
        core::gMFPGlobal.scanner = nullptr;
        core::gMFPGlobal.scanBusy = 0;
        ScannerTest::TearDown();
    }

    // The flatbed's colour document type on the stitch size, at 75 dpi.
    static core::ScanPref stitchPref()
    {
        core::ScanPref pref;
        pref.sheetType = 0;
        core::ScanTypeInfo& type = pref.typeInfo[0];
        type.enable = 1;
        type.numSizes = 1;
        type.sheetSize = kStitchA3;
        type.nowMerge = 1;
        type.numSizes_Merge = 1;
        type.sheetSize_Merge = kStitchA3;
        type.resolution = 75;
        return pref;
    }

    // Next for a half: the pass runs and the buttons come back on the next step.
    static void scanHalf(mfpMergeWindowController& stitch)
    {
        const int step = stitch.currentStep();
        MergeWindow* window = stitch.window();
        QTest::mouseClick(window->nextButton, Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return stitch.currentStep() == step + 1 && window->nextButton->isEnabled(); }, 60000))
            << "the half never arrived";
    }

    QStringList alerts;
    QStringList questions;
    int stripped = 0;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

TEST_F(BookStitchDevice, TwoHalvesPositionedAndCroppedBecomeOneMergedPageInTheGrid)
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
    book.setScanPref(stitchPref());
    ASSERT_TRUE(book.mModeStart(0));
    book.mShowInit(0);

    book.mAct_ScanStart(QString());
    mfpMergeWindowController* stitch = mfpMergeWindowController::sharedInstance();
    ASSERT_NE(stitch, nullptr);
    MergeWindow* window = stitch->window();
    ASSERT_TRUE(window->isVisible()) << "the stitch window opens instead of a scan";
    EXPECT_EQ(book.gridItemCount(), 0);
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);

    ASSERT_NO_FATAL_FAILURE(scanHalf(*stitch));
    QImage half;
    ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(stitch->stitch().fixedPage().spec, half), 0);
    ASSERT_NO_FATAL_FAILURE(scanHalf(*stitch));
    ASSERT_EQ(stitch->currentStep(), 2) << "positioning";

    // The second half dragged 40 points into the first and 6 up, the pointer over it.
    // The half moves under the pointer, so each point is where the pointer is on screen.
    auto* movable = window->movableImageView;
    const QRectF placed = stitch->movableFrame();
    QPoint pointer = movable->mapToGlobal(movable->rect().center());
    QTest::mousePress(movable, Qt::LeftButton, {}, movable->mapFromGlobal(pointer));
    for (const QPoint step : {QPoint(-10, 0), QPoint(-10, 0), QPoint(-10, 0), QPoint(-10, 0), QPoint(0, -6)}) {
        pointer += step;
        QTest::mouseMove(movable, movable->mapFromGlobal(pointer));
    }
    QTest::mouseRelease(movable, Qt::LeftButton, {}, movable->mapFromGlobal(pointer));
    EXPECT_EQ(stitch->movableFrame(), placed.translated(-40, 6));

    // The crop: the frame's right edge dragged 30 points in.
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    ASSERT_EQ(stitch->currentStep(), 3);
    auto* trimming = window->trimmingView;
    ASSERT_TRUE(trimming->isVisible());
    const QRectF whole = trimming->trimmingResultRect();
    const QRectF frame = trimming->testFrame();
    QPoint handle(int(frame.x() + frame.width() - 4), int(trimming->height() - (frame.y() + frame.height() * 0.5)));
    QTest::mousePress(trimming, Qt::LeftButton, {}, handle);
    handle += QPoint(-30, 0);
    QTest::mouseMove(trimming, handle);
    QTest::mouseRelease(trimming, Qt::LeftButton, {}, handle);
    const QRectF crop = trimming->trimmingResultRect();
    ASSERT_EQ(crop, whole.adjusted(0, 0, -30, 0));

    const std::array<float, 2> offset = stitch->stitch().offset();
    const std::array<float, 4> fractions = stitch->stitch().crop(crop);
    ASSERT_LT(offset[0], 0.0f) << "the halves overlap";
    const platform::FSSpec mergedFile = stitch->stitch().fixedPage().spec;
    QTest::mouseClick(window->nextButton, Qt::LeftButton); // step "4": merge

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !book.mGetNowScanning(); }, 10000));
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
    platform::Listora* list = book.mGetContentView()->model().mGetListora();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->numOfItems(), 1) << "exactly one merged page";
    EXPECT_EQ(list->path(0), mergedFile.qpath());
    EXPECT_EQ(stripped, 1);
    EXPECT_EQ(book.mScanStatusValue(), 2);
    EXPECT_EQ(questions, QStringList {"IDS_SERIES1_MSG_2"}) << "then the offer to scan more";

    // Side by side less the overlap, then cropped.
    QImage merged;
    ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(mergedFile, merged), 0);
    const double joinedWidth = 2.0 * half.width() - std::lround(-offset[0] * half.width());
    const double joinedHeight = half.height() + std::lround(std::abs(offset[1]) * half.height());
    EXPECT_NEAR(merged.width(), joinedWidth * (fractions[3] - fractions[1]), 2.0);
    EXPECT_NEAR(merged.height(), joinedHeight * (fractions[2] - fractions[0]), 2.0);
    EXPECT_LT(merged.width(), 2 * half.width());
    EXPECT_GT(merged.width(), half.width());
}

} // namespace
} // namespace orvello::test
