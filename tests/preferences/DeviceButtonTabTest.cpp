/*
 * Tests the tab that sets what a scan started at the device's buttons does. A test prepares the
 * stored record of the printer, opens the window on it, picks an operation in the event pop-up and
 * then calls the tab's actions as a user's choice would. The actions edit the record returned by
 * current(), and the pop-ups and radio rows must agree with that record afterwards, also when a
 * choice is refused. The rows of a pop-up are positions, not stored values, so lists such as
 * pushScanPopToBtnEvent, sizePopList and rezPopList translate between the two.
 */
#include "PrefsFixture.h"

#include "core/alerts/MessageDlg.h"
#include "platform/foundation/StringTable.h"
#include "scanning/ScanSizeDlog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace preferences;
using platform::FourCharCode;
using platform::LocalizedString;

namespace {

// Runs the event loop until `done` holds (or gives up after a few seconds).
template <typename Predicate> bool waitFor(Predicate done)
{
    QElapsedTimer timer;
    timer.start();
    // Events are processed in short slices because the awaited change comes from the tab's own
    // queued work, which cannot run while the test blocks the thread. After five seconds the loop
    // ends and the last check returns false, so a failure does not hang the run.
    while (!done() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Adds two steps to the fixture. open() changes the stored record first and then opens the window,
// since the tab takes its state from the record at opening; show() turns an operation number into
// a row of the event pop-up. The reference from open() belongs to the controller, so it is used
// while that controller lives.
class DeviceButtonTabTest : public PrefsFixture {
protected:
    // Opens the window on the seven-button network printer, every operation enabled.
    DeviceButtonTab& open(const std::function<void(core::PushScanPref&)>& prepare = {})
    {
        openPrinters(threeScanners());
        makeCurrent("Tamix MX-720");
        core::PushScanPref& stored = recordOf("Tamix MX-720")->pushScanPref;
        stored.pushScanEnable[0] = 1;
        if (prepare)
            prepare(stored);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // has to return a reference.
        EXPECT_TRUE(controller().mInitDialog());
        return controller().buttonTab();
    }

    // Shows `operation` in the event pop-up.
    void show(DeviceButtonTab& tab, int operation)
    {
        // The rows are not in the order of the operation numbers, so the row is searched for. With
        // all operations enabled, operation 5 is found in row 4.
        for (std::size_t i = 0; i < tab.pushScanPopToBtnEvent.size(); ++i) {
            if (tab.pushScanPopToBtnEvent[i] == operation) {
                ASSERT_TRUE(tab.mAct_SelectBtnEventPop(int(i)));
                return;
            }
        }
        // A fatal failure leaves this helper but not the calling test, which goes on with the
        // operation shown before.
        FAIL() << "operation " << operation << " is not listed";
    }
};

// Every operation enabled, the first listed one current.
void enableAll(core::PushScanPref& pref)
{
    for (auto& record : pref.pushScanInfo[0])
        record.enable = 1;
    // With everything enabled, operation 8 is listed first, so the tests that use this helper
    // start in row 0.
    pref.curPushScanOperationID[0] = 8;
}

} // namespace

TEST_F(DeviceButtonTabTest, EventsAreListedByGroupWithinKindAndFilmLast)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        pref.curPushScanOperationID[0] = 5;
    });
    // Four kinds with three operations each, where the remainder by 4 is the kind: 8, 4, 0, then
    // 9, 5, 1, then 10, 6, 2, then 11, 7, 3. Operation 12 would fall into the first kind by that
    // rule but comes last.
    EXPECT_EQ(tab.pushScanPopToBtnEvent, (std::vector<int> {8, 4, 0, 9, 5, 1, 10, 6, 2, 11, 7, 3, 12}));
    EXPECT_EQ(tab.currentOperation(), 5) << "the stored operation is shown again";
    EXPECT_EQ(tab.eventPopup.selected, 4);
    controller().cancel();

    // Disables both the first listed operation and the stored current one, 5. The rest close up in
    // the same order, and the tab falls back to 4, the new first row.
    recordOf("Tamix MX-720")->pushScanPref.pushScanInfo[0][8].enable = 0;
    recordOf("Tamix MX-720")->pushScanPref.pushScanInfo[0][5].enable = 0;
    ASSERT_TRUE(controller().mInitDialog());
    EXPECT_EQ(controller().buttonTab().pushScanPopToBtnEvent, (std::vector<int> {4, 0, 9, 1, 10, 6, 2, 11, 7, 3, 12}));
    EXPECT_EQ(controller().buttonTab().currentOperation(), 4) << "a disabled operation gives way to the first listed";
}

TEST_F(DeviceButtonTabTest, EachOperationShowsTheAreaOfItsKind)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        // Every record starts with asking, so a 1 found later must have been set by the tab when
        // it showed the operation.
        for (auto& record : pref.pushScanInfo[0])
            record.autoSave = 0;
    });
    struct Case {
        int operation;
        bool matrix;
        bool mail;
        bool application;
        int fileSettingsY;
    };
    // The kinds differ in which controls they show: save operations have the save mode, mail
    // operations the size and application pop-ups, and application operations the application
    // pop-up alone. In the last kind the file settings sit lower, at 95 and not 68.
    const Case cases[] = {
        {0, true, false, false, 68},
        {5, true, false, false, 68},
        {2, false, true, true, 68},
        {6, false, true, true, 68},
        {10, false, true, true, 68},
        {3, false, false, true, 95},
        {11, false, false, true, 95},
        {12, true, false, false, 68},
    };
    for (const Case& c : cases) {
        show(tab, c.operation);
        const core::ScanActionInfo& record = controller().session().pushScanPref.pushScanInfo[0][c.operation];
        EXPECT_EQ(tab.saveModeVisible, c.matrix) << c.operation;
        EXPECT_EQ(tab.mailSizePopup.visible, c.mail) << c.operation;
        EXPECT_EQ(tab.appPopup.visible, c.application) << c.operation;
        EXPECT_EQ(tab.fileSettingsY, c.fileSettingsY) << c.operation;
        EXPECT_EQ(record.autoSave, c.matrix ? 0 : 1) << "mail and application operations save without asking";
        // The radio rows run opposite to the flag: row 0 is automatic saving (autoSave 1) and row
        // 1 is asking (autoSave 0).
        EXPECT_EQ(tab.saveModeRow, record.autoSave ? 0 : 1) << c.operation;
        // For mail operations the application pop-up ends with an entry for no application.
        if (c.mail) {
            EXPECT_EQ(tab.appPopup.items.back().title, LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")));
        }
    }
}

TEST_F(DeviceButtonTabTest, TypedNamesAreCheckedBeforeAnotherOperationIsShown)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        pref.pushScanInfo[0][8].autoSave = 1;
    });
    struct Case {
        QString name;
        QString message;
    };
    // The message gives 20 as the limit, yet ten of these characters are accepted below and eleven
    // are not. Each one counts as two: 10 give 20, which just fits, and 11 give 22.
    const QString eleven(11, QChar(0x4E00));
    const Case cases[] = {
        {QString(), LocalizedString(QStringLiteral("IDS_ERROR9_MSG_9"))},
        {eleven, LocalizedString(QStringLiteral("IDS_ERROR9_MSG_8")).arg(QStringLiteral("20"))},
        {QStringLiteral("a/b"), LocalizedString(QStringLiteral("IDS_ERROR4_MSG_11"))},
        {QStringLiteral("a:b"), LocalizedString(QStringLiteral("IDS_ERROR4_MSG_11"))},
        {QStringLiteral(".x"), LocalizedString(QStringLiteral("IDS_ERROR4_MSG_11"))},
    };
    for (const Case& c : cases) {
        tab.nameText = c.name;
        EXPECT_FALSE(tab.mAct_SelectBtnEventPop(1)) << c.name.toStdString();
        EXPECT_EQ(takeAlerts(), std::vector<QString> {c.message}) << c.name.toStdString();
        // The refused change leaves the operation as it was, and the pop-up must return to row 0,
        // or it would name an operation other than the one being edited.
        EXPECT_EQ(tab.currentOperation(), 8);
        EXPECT_EQ(tab.eventPopup.selected, 0);
        EXPECT_FALSE(controller().ok()) << "OK keeps the window open";
        // ok() runs the same check and raises alerts of its own. They are removed here so that the
        // next case finds just the alert of its own name.
        takeAlerts();
    }
    tab.nameText = QString(10, QChar(0x4E00));
    EXPECT_TRUE(tab.mAct_SelectBtnEventPop(1));
    // Leaving the operation is what stores the typed name. It goes to the record of operation 8,
    // the one being left, and not to operation 4, which is shown next.
    EXPECT_EQ(controller().session().pushScanPref.pushScanInfo[0][8].fileName.toQString(), QString(10, QChar(0x4E00)));
    EXPECT_EQ(tab.currentOperation(), 4);
}

TEST_F(DeviceButtonTabTest, AutomaticPictOverTheLimitFallsBackToAsking)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        core::ScanActionInfo& record = pref.pushScanInfo[0][8];
        record.autoSave = 0;
        record.supportFileTypes = {FourCharCode("PICT"), FourCharCode("JPEG"), 0, 0, 0, 0};
        record.curSpportFileID = 0;
        record.curSpportFileID_ADF = 0;
    });
    // Bound as a reference, so the changes made through `record` and `type` below are seen by the
    // tab, and its own changes are seen here.
    core::ScanActionInfo& record = tab.current();
    ASSERT_EQ(tab.currentOperation(), 8);
    ASSERT_EQ(tab.fileTypePopup.selected, 0);
    core::ScanTypeInfo& type = record.scanInfo.typeInfo[std::size_t(record.scanInfo.sheetType)];
    // Size 0 at 600 goes over the limit for PICT, while the same size at 300 is accepted further
    // down.
    type.sheetSize = 0;
    type.resolution = 600;
    // Drops alerts from opening the window, so the comparison sees those of the click alone.
    takeAlerts();
    tab.mAct_OPChangeRadioBtn(0);
    EXPECT_EQ(takeAlerts(), std::vector<QString> {LocalizedString(QStringLiteral("IDS_ERROR13_MSG_2"))});
    EXPECT_EQ(record.autoSave, 0);
    EXPECT_EQ(tab.saveModeRow, 0) << "the click shows until the fall-back";
    // The record keeps asking at once, but the radio row is put back later by the event loop.
    // Checking for row 1 straight after the click would fail.
    EXPECT_TRUE(waitFor([&] { return tab.saveModeRow == 1; }));
    EXPECT_FALSE(tab.radioFallbackPending);

    type.resolution = 300;
    tab.mAct_OPChangeRadioBtn(0);
    EXPECT_TRUE(takeAlerts().empty());
    EXPECT_EQ(record.autoSave, 1);
}

TEST_F(DeviceButtonTabTest, TheDiscLabelApplicationTakesJpegOnly)
{
    desktop->entry("labels.desktop", "Name=Labels\nExec=recorder %F\nX-Orvello-Creator=TUVA\n");
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        core::ScanActionInfo& record = pref.pushScanInfo[0][3];
        record.applicationList = {FourCharCode("mfpA"), FourCharCode("ZWTA"), 0, 0, 0, 0, 0, 0, 0, 0};
        record.curApplicationID = 0;
        record.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), 0, 0, 0, 0};
        // Starts with TIFF, the second file type, for flatbed and feeder alike, so the first
        // attempt to choose the label application meets the wrong type.
        record.curSpportFileID = 1;
        record.curSpportFileID_ADF = 1;
    });
    show(tab, 3);
    core::ScanActionInfo& record = tab.current();
    ASSERT_EQ(tab.appPopup.count(), 2);
    EXPECT_EQ(tab.appPopup.items[0].title, "Orvello");
    takeAlerts();

    // With TIFF chosen the disc-label application is refused, naming it.
    tab.mAct_OPAppPop(1);
    EXPECT_EQ(takeAlerts(), std::vector<QString> {LocalizedString(QStringLiteral("IDS_ERROR9_MSG_4")).arg("Labels")});
    EXPECT_EQ(record.curApplicationID, 0);
    EXPECT_EQ(tab.appPopup.selected, 0);

    // With JPEG and size 0 the message panel asks; Cancel keeps the old application.
    tab.fileTypeChosen(0);
    record.scanInfo.typeInfo[std::size_t(record.scanInfo.sheetType)].sheetSize = 0;
    core::mfpMessageDlgDelegate panel;
    QString asked;
    // mAct_OPAppPop() does not return until the panel is answered, so the click has to be queued
    // before the call. The panel's own event loop then runs it; queued afterwards, it would never
    // be reached.
    QTimer::singleShot(0, [&] {
        asked = panel.mDialog()->findChild<QLabel*>("mMessage")->text();
        panel.mDialog()->findChild<QPushButton*>("mCancel")->click();
    });
    tab.mAct_OPAppPop(1);
    EXPECT_EQ(asked, LocalizedString(QStringLiteral("IDS_ERROR12_MSG_8")).arg("Labels", "Labels"));
    EXPECT_EQ(record.curApplicationID, 0);
    EXPECT_EQ(tab.appPopup.selected, 0);

    // A JPEG operation may not turn to TIFF while the disc-label application is chosen.
    QTimer::singleShot(0, [&] { panel.mDialog()->findChild<QPushButton*>("mOK")->click(); });
    tab.mAct_OPAppPop(1);
    EXPECT_EQ(record.curApplicationID, 1);
    tab.fileTypeChosen(1);
    // The choice of TIFF is undone in the record and in the pop-up alike, since showing one type
    // and storing another would mislead the user.
    EXPECT_EQ(record.curSpportFileID, 0);
    EXPECT_EQ(tab.fileTypePopup.selected, 0);
}

TEST_F(DeviceButtonTabTest, NoReductionStoresTheLastMailSize)
{
    DeviceButtonTab& tab = open(enableAll);
    show(tab, 2);
    ASSERT_EQ(tab.mailSizePopup.count(), 4);
    tab.mailSizeChosen(1);
    EXPECT_EQ(tab.current().changeSendFileSize, 1);
    EXPECT_EQ(tab.current().sendMailFileSize, 1);
    // Row 3 is the last of the four and stands for no reduction: the change flag goes to 0 while
    // the size still stores the row number, 3. Row 1 above sets the flag to 1 and the size to 1.
    tab.mailSizeChosen(3);
    EXPECT_EQ(tab.current().changeSendFileSize, 0);
    EXPECT_EQ(tab.current().sendMailFileSize, 3);
    ASSERT_TRUE(controller().ok());
    // Reads the records back from the preferences, so the checks below look at what was stored and
    // not at what was left in memory. The record is looked up after the read for the same reason.
    ASSERT_TRUE(core::readPrinterPrefs(*prefs, global));
    const core::ScanActionInfo& stored = recordOf("Tamix MX-720")->pushScanPref.pushScanInfo[0][2];
    EXPECT_EQ(stored.sendMailFileSize, 3) << "the stored record survives a read";
    EXPECT_EQ(stored.changeSendFileSize, 0);
}

TEST_F(DeviceButtonTabTest, ScanChoicesFollowTheDatabaseLists)
{
    // The model lists the stitch sizes 18 to 21 among its flatbed sizes.
    modelsFolder = home / "models";
    // The model is changed in a copy under the test's home folder, which leaves the shared
    // resources alone. The folder has to be set and filled before open(), which opens the
    // printers.
    std::filesystem::create_directories(modelsFolder);
    for (const auto& entry :
        std::filesystem::directory_iterator(std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models"))
        std::filesystem::copy(entry.path(), modelsFolder / entry.path().filename());
    QFile model(QString::fromStdString((modelsFolder / "TamixMX720.plist").string()));
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(model.readAll());
    model.close();
    const QString sizes = QStringLiteral("<integer>15</integer>\n\t\t\t\t\t<integer>17</integer>");
    // replace() does nothing when the text is not found, and the test would then pass without the
    // stitch sizes ever being in the list.
    ASSERT_TRUE(text.contains(sizes));
    text.replace(sizes,
        QStringLiteral("<integer>15</integer><integer>18</integer><integer>19</integer><integer>20</integer>"
                       "<integer>21</integer><integer>17</integer>"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
    model.write(text.toUtf8());
    model.close();

    DeviceButtonTab& tab = open(enableAll);
    // Operation 1 never lists document types 1 and 2, which operation 0 offers.
    show(tab, 0);
    const std::vector<int> saveTypes = tab.kindPopIndex2ScanType;
    // At least one of the two types must be on offer for operation 0; otherwise their absence from
    // operation 1 would prove nothing.
    EXPECT_TRUE(std::count(saveTypes.begin(), saveTypes.end(), 1) + std::count(saveTypes.begin(), saveTypes.end(), 2));
    show(tab, 1);
    for (const int type : tab.kindPopIndex2ScanType)
        EXPECT_TRUE(type == 0 || type == 3) << type;
    show(tab, 0);
    tab.mAct_SCTypePop(0);
    ASSERT_EQ(tab.current().scanInfo.sheetType, 0);
    // Sizes 18 to 21 are in the model now but must not be listed. The order is the tab's own and
    // not numeric, and 22, the custom size, comes last.
    EXPECT_EQ(tab.sizePopList, (std::vector<int> {0, 12, 13, 9, 10, 7, 8, 11, 6, 3, 5, 2, 4, 14, 15, 17, 22}));
    ASSERT_EQ(tab.sizePopup.count(), 17);
    EXPECT_EQ(tab.sizePopup.items[15].title, LocalizedString(QStringLiteral("IDS_READ1_MSG_24")));
    // Row 15 stands for size 17, so the stored value shows that the choice went through
    // sizePopList and was not taken as the row number.
    tab.sizeChosen(15);
    EXPECT_EQ(tab.current().scanInfo.typeInfo[0].sheetSize, 17);
}

TEST_F(DeviceButtonTabTest, AnUnlistedResolutionFallsBackToTheDefault)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        core::ScanPref& scan = pref.pushScanInfo[0][8].scanInfo;
        scan.typeInfo[std::size_t(scan.sheetType)].resolution = 123;
    });
    const core::ScanActionInfo& record = tab.current();
    const int resolution = record.scanInfo.typeInfo[std::size_t(record.scanInfo.sheetType)].resolution;
    std::array<int, platform::ModelDescription::kMaxResolutions> listed {};
    int fallback = 0;
    // Asks the database the same question for the same document type, so the expected value
    // follows the model and is not fixed in the test.
    database->getResolusionList(0, platform::kContextPushScan, record.scanInfo.sheetType, listed, fallback);
    EXPECT_EQ(resolution, fallback);
    // Record and pop-up are checked separately: the selected row, translated through rezPopList,
    // must lead to the same resolution as the record.
    EXPECT_EQ(tab.rezPopList[std::size_t(tab.resolutionPopup.selected)], fallback);
}

TEST_F(DeviceButtonTabTest, HighSpeedCropAsksForTheHighSpeedLists)
{
    DeviceButtonTab& tab = open([](core::PushScanPref& pref) {
        enableAll(pref);
        pref.numHighSpeedCrops = 2;
    });
    ASSERT_TRUE(tab.highSpeedCrop.visible);
    const int sheetType = tab.current().scanInfo.sheetType;
    tab.mAct_HiSpeedNetworkChk(true);
    std::array<int, platform::ModelDescription::kMaxResolutions> listed {};
    int fallback = 0;
    const int count = database->getResolusionList(0, platform::kContextHighSpeed, sheetType, listed, fallback);
    // max() keeps a negative count from making a range that ends before it begins; the expected
    // list is then empty.
    EXPECT_EQ(tab.rezPopList, std::vector<int>(listed.begin(), listed.begin() + std::max(count, 0)));
    std::array<int, 2> outline {};
    // The sharpness count in the record has to be refreshed with the resolutions, as it comes from
    // the high-speed lists too.
    EXPECT_EQ(tab.current().scanInfo.typeInfo[std::size_t(sheetType)].numSharpness,
        database->getOutlineList(0, platform::kContextHighSpeed, sheetType, outline, fallback));
}

TEST_F(DeviceButtonTabTest, TheFilmOperationsTypePopUpEditsTheFilmType)
{
    DeviceButtonTab& tab = open(enableAll);
    show(tab, 12);
    ASSERT_EQ(tab.typePopup.count(), 5);
    core::ScanActionInfo& record = tab.current();
    const int sheetType = record.scanInfo.sheetType;
    // For this operation the pop-up's rows are film types, so the choice goes to filmType and the
    // document type stays.
    tab.mAct_SCTypePop(3);
    EXPECT_EQ(record.scanInfo.sheetType, sheetType);
    EXPECT_EQ(record.scanInfo.typeInfo[std::size_t(sheetType)].filmType, 3);
    // Going to another operation and back makes the tab fill the pop-up again from the record,
    // which shows that the film type was kept there.
    show(tab, 8);
    show(tab, 12);
    EXPECT_EQ(tab.typePopup.selected, 3);
}

TEST_F(DeviceButtonTabTest, ACancelledDialogChangesNothing)
{
    DeviceButtonTab& tab = open(enableAll);
    // A copy and not a reference; a reference would follow the changes and the comparison below
    // would always hold.
    const core::ScanActionInfo before = tab.current();
    tab.mAct_SCChangeSetting();
    tab.mAct_OPChangeSetting();
    EXPECT_EQ(tab.current(), before);
}

TEST_F(DeviceButtonTabTest, ACancelledCustomSizeKeepsThePreviousSize)
{
    DeviceButtonTab& tab = open(enableAll);
    scanning::mfpScanSizeDlogDelegate sizeDialog;
    global.sharedScanSizeDlog = &sizeDialog;
    // The row of the custom size is looked up by its value, 22, because its position depends on
    // the sizes the printer offers.
    const auto custom = std::find(tab.sizePopList.begin(), tab.sizePopList.end(), 22);
    ASSERT_NE(custom, tab.sizePopList.end()) << "the fixture printer offers the custom size";
    const int position = int(custom - tab.sizePopList.begin());
    core::ScanTypeInfo& type = tab.current().scanInfo.typeInfo[std::size_t(tab.current().scanInfo.sheetType)];
    const int before = type.sheetSize;
    // If the custom size were already chosen, keeping it and changing to it could not be told
    // apart.
    ASSERT_NE(before, 22);

    bool ran = false;
    // The runner stands in for the user and cancels at once. `ran` proves that the choice got as
    // far as the size dialog, since a size left unchanged would also result if the dialog had
    // never been opened.
    sizeDialog.setRunner([&] {
        ran = true;
        sizeDialog.cancel();
    });
    tab.sizeChosen(position);
    EXPECT_TRUE(ran);
    EXPECT_EQ(type.sheetSize, before) << "Cancel keeps the previous size";
    EXPECT_EQ(tab.sizePopup.selected, tab.scanSizePopCurrent);
    EXPECT_NE(tab.sizePopup.selected, position);

    // The dialog is a local object, so the shared pointer is cleared before it goes out of scope.
    global.sharedScanSizeDlog = nullptr;
}
