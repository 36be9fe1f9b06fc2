#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "scanning/modes/mfpPicViewControl_FILM.h"

#include "ScanModeStandIn.h"

#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace orvello::test {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::mfpPicViewControl_FILM;
using scanning::modes::ScanModeAnswers;
using scanning::modes::ScanModeStandIn;

// A film run over SANE's test device right after a run that left the
// scanner writing into a folder of its own.
class FilmDevice : public ScannerTest {
protected:
    ScanModeAnswers links;
    ScanModeStandIn standIn {links};
};

TEST_F(FilmDevice, FilmPagesGoToTheModesFolderAndShowInBothModes)
{
    core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_dir.path().string());
    core::gMFPGlobal.scanBusy = 0;
    links = {};
    int stripped = 0;
    bool taskArea = false;
    QStringList alerts;
    links.driverName = [](int) { return QStringLiteral("test"); };
    links.alert = [&](int, const QString& key) { alerts << key; };
    links.addToStrip = [&](const QString&, const QImage& thumbnail, int) {
        EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), 240);
        ++stripped;
    };
    links.setEnableTaskArea = [&](bool enable) { taskArea = enable; };
    // Declines the offer of a further pass, so the run ends after one page and the wait below can
    // finish.
    links.messageDialog = [](const QString&, const QString&, const QString&) { return false; };

    // Another run (a one-click task) had the scanner write elsewhere.
    const platform::FSSpec elsewhere {m_dir.path(), "OSCN_MFP"};
    // The film run has to replace this folder by itself; the checks on SCN_MFP and OSCN_MFP below
    // fail if the setting survives.
    ASSERT_EQ(m_scanner->SetSavedFileInfo("IMG", &elsewhere), platform::noErr);

    // Declared outside the inner block, as the panels are, so that both controllers are destroyed
    // before the scanner they point to.
    scanning::action::AcquiraScanActionScanner seam(*m_scanner);
    QWidget bookPanel, filmPanel;
    bookPanel.resize(600, 400);
    filmPanel.resize(600, 400);
    {
        mfpPicViewControl_BOOK book(standIn.neighbours(), &bookPanel);
        standIn.attach(book);
        book.setScanner(&seam);
        mfpPicViewControl_FILM film(standIn.neighbours(), &filmPanel);
        standIn.attach(film);
        film.setScanner(&seam);
        core::ScanPref pref;
        pref.sheetType = 0;
        pref.typeInfo[0].enable = 1;
        pref.typeInfo[0].numSizes = 1;
        pref.typeInfo[0].sheetSize = 12;
        pref.typeInfo[0].resolution = 75;
        film.setScanPref(pref);
        ASSERT_TRUE(film.mModeStart(0));
        film.mShowInit(0);
        film.mAct_ScanStart();
        // The wait turns the event loop for up to 60 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !film.mGetNowScanning(); }, 60000));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        platform::Listora* list = film.mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->numOfItems(), 1);
        const QFileInfo page(list->path(0));
        EXPECT_TRUE(page.exists());
        EXPECT_EQ(page.dir().dirName(), "SCN_MFP");
        EXPECT_TRUE(page.fileName().startsWith("IMG"));
        // A missing folder and an empty one both pass; only a page written there fails.
        EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "OSCN_MFP") &&
            !std::filesystem::is_empty(m_dir.path() / "OSCN_MFP"));
        EXPECT_EQ(stripped, 1);
        EXPECT_TRUE(taskArea);
        EXPECT_EQ(film.mScanStatusValue(), 2);
        // The document mode shows the same page and counts it as unsaved.
        EXPECT_TRUE(book.mGetHasImage());
        EXPECT_TRUE(book.mHasUnsavedImages());
        EXPECT_EQ(book.mGetContentView()->model().mGetListora(), list);
    }
    // Drops the lambdas that refer to this function's locals.
    links = {};
}

} // namespace
} // namespace orvello::test
