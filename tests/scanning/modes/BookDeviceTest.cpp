#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/listora/Listora.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/ScanModeLinks.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include <QTest>
#include <QWidget>

namespace orvello::test {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;
using scanning::modes::ScanModeLinks;

// A flatbed run of the documents-and-photos mode over SANE's test device.
class BookDevice : public ScannerTest { };

TEST_F(BookDevice, FlatbedScanPutsItsPageInGridAndStrip)
{
    core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_dir.path().string());
    core::gMFPGlobal.scanBusy = 0;
    ScanModeLinks& links = ScanModeLinks::shared();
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
    links.messageDialog = [](const QString&, const QString&, const QString&) { return false; };

    scanning::action::AcquiraScanActionScanner seam(*m_scanner);
    QWidget panel;
    panel.resize(600, 400);
    {
        mfpPicViewControl_BOOK book(&panel);
        book.setScanner(&seam);
        core::ScanPref pref;
        pref.sheetType = 0;
        pref.typeInfo[0].enable = 1;
        pref.typeInfo[0].numSizes = 1;
        pref.typeInfo[0].sheetSize = 12;
        pref.typeInfo[0].resolution = 75;
        book.setScanPref(pref);
        ASSERT_TRUE(book.mModeStart(0));
        book.mShowInit(0);
        book.mAct_ScanStart(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !book.mGetNowScanning(); }, 60000));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(',').toStdString();
        platform::Listora* list = book.mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->numOfItems(), 1);
        EXPECT_TRUE(QFileInfo::exists(list->path(0)));
        EXPECT_TRUE(list->path(0).contains(QStringLiteral("SCN_MFP")));
        EXPECT_EQ(stripped, 1);
        EXPECT_TRUE(taskArea);
        EXPECT_EQ(book.mScanStatusValue(), 2);
    }
    links = {};
}

} // namespace
} // namespace orvello::test
