/*
 * Takes the task settings dialog through opening, editing, Apply and Cancel without a window.
 * initDialog turns a task code into one of the twelve stored records, for example 31 into record 0
 * and 33 into record 2, and the setters change a working copy. apply() writes that copy to the
 * global settings and the preferences, while cancel() drops it. The tests therefore compare
 * current(), the working copy, with stored(), the record in the global settings.
 */
#include "oneclick/settings/OneclickSettingController.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::TempDir;
using platform::FourCharCode;

namespace {

// The applications installed on the test's computer, by creator code.
class InstalledApplications final : public ApplicationFinder {
public:
    // A creator code that is not in the map counts as not installed. Tests fill the map before
    // opening the dialog, which searches while it opens.
    std::optional<QString> applicationForCreator(platform::OSType creator) const override
    {
        const auto found = installed.find(creator);
        return found == installed.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    // An empty name means that none is known. The dialog then shows the file name of the
    // application instead.
    QString installNameForCreator(platform::OSType creator) const override
    {
        const auto found = installNames.find(creator);
        return found == installNames.end() ? QString() : found->second;
    }
    std::map<platform::OSType, QString> installed;
    std::map<platform::OSType, QString> installNames;
};

class SettingControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("Printer");
        for (core::ScanActionInfo& task : record.oneClickInfo) {
            task.fileName = platform::Str255("IMG");
            task.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PDF ")};
        }
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("Printer");
        // The folder is really created, so that the automatic save folder handed to the dialog
        // exists on disk.
        QDir().mkpath(autoSave());
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    QString autoSave() const { return QString::fromStdString((dir / "Pictures").string()); }
    // Writes a real file and returns its path. Existence matters, because the mail pop-up leaves
    // out entries whose file is gone. The file is closed when f goes out of scope.
    QString file(const char* name, const QByteArray& bytes = "x")
    {
        const QString path = QString::fromStdString((dir / name).string());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Every controller made here shares the same records, preferences and applications, so
    // anything a new one finds again must have been stored.
    std::unique_ptr<OneclickSettingController> dialog()
    {
        return std::make_unique<OneclickSettingController>(records, &prefs, apps, autoSave());
    }
    // Gives direct access to a stored record, bypassing the dialog. Tests use it to prepare a
    // record before opening and to see what apply() has written.
    core::ScanActionInfo& stored(int kind) { return global.printerPrefs[0].oneClickInfo[std::size_t(kind)]; }
    std::vector<platform::AlertRequest> alerts() const { return m_alerts->shown(); }

    // The folder is declared first and so is destroyed last, after the preference manager that
    // keeps its file inside it.
    TempDir dir;
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    platform::PreferenceManager prefs {dir / "prefs.plist"};
    PrinterTaskRecords records {settings, global, &prefs};
    InstalledApplications apps;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

} // namespace

TEST_F(SettingControllerTest, RefusedCodesShowNothing)
{
    auto settings = dialog();
    // These codes are turned down silently, unlike a printer without tasks, which raises an alert
    // in the next test.
    for (int code : {37, 38, 39, 40, 45}) {
        EXPECT_FALSE(settings->initDialog(code, 2)) << code;
        EXPECT_FALSE(settings->isOpen());
    }
    EXPECT_TRUE(alerts().empty());
}

TEST_F(SettingControllerTest, APrinterWithoutTasksAlertsAndDoesNotOpen)
{
    // An invalid record makes fetching the tasks fail even though the printer's name still
    // matches.
    global.printerPrefs[0].valid = 0;
    auto settings = dialog();
    EXPECT_FALSE(settings->initDialog(31, 2));
    EXPECT_FALSE(settings->isOpen());
    ASSERT_EQ(alerts().size(), 1U);
    EXPECT_EQ(alerts()[0].level, 2);
}

TEST_F(SettingControllerTest, ApplyStoresTheTwelveTasksAndTheNamesCancelDiscards)
{
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(31, 2));
    settings->setRezType(600);
    settings->setSaveKind(1);
    settings->setTypedFileName(QStringLiteral("Scan"));
    settings->setAutoSave(true);
    ASSERT_TRUE(settings->apply());
    EXPECT_EQ(stored(0).scanInfo.typeInfo[0].resolution, 600);
    EXPECT_EQ(stored(0).curSpportFileID, 1);
    EXPECT_EQ(stored(0).fileName, platform::Str255("Scan"));
    // The typed name goes in front of the stored one, and the old name stays available in the
    // list.
    EXPECT_EQ(settings->getFileNames(), (QStringList {QStringLiteral("Scan"), QStringLiteral("IMG")}));
    // A separate object reads the names back through the preferences, which shows that apply()
    // wrote them there and did not just keep them in the dialog.
    TaskFileNames names;
    names.load(&prefs);
    EXPECT_EQ(names.namesFor(0).first(), QStringLiteral("Scan"));

    ASSERT_TRUE(settings->initDialog(31, 2));
    EXPECT_EQ(settings->current().scanInfo.typeInfo[0].resolution, 600) << "shown on reopening";
    // Both edits are made after reopening and are never applied, so 600 and the name Scan have to
    // come back.
    settings->setRezType(1200);
    settings->setTypedFileName(QStringLiteral("Other"));
    settings->cancel();
    EXPECT_FALSE(settings->isOpen());
    EXPECT_EQ(stored(0).scanInfo.typeInfo[0].resolution, 600);
    ASSERT_TRUE(settings->initDialog(31, 2));
    EXPECT_EQ(settings->current().scanInfo.typeInfo[0].resolution, 600) << "unstored edits are gone";
    EXPECT_EQ(settings->typedFileName(), QStringLiteral("Scan"));
}

TEST_F(SettingControllerTest, ABadNameStopsApplyAndStoresNothing)
{
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(31, 2));
    settings->setAutoSave(true);
    // The resolution is changed along with the bad name. If apply() stored anything before
    // checking the name, 150 would turn up in the record.
    settings->setRezType(150);
    settings->setTypedFileName(QStringLiteral("a:b"));
    EXPECT_FALSE(settings->apply());
    EXPECT_NE(stored(0).scanInfo.typeInfo[0].resolution, 150);
    ASSERT_EQ(alerts().size(), 1U);
}

TEST_F(SettingControllerTest, ATaskWithoutFolderGetsTheAutomaticSaveFolder)
{
    // Clears the folder before opening, as the fallback is applied while the task is loaded.
    stored(0).folderSpec = {};
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(31, 2));
    EXPECT_EQ(settings->destinationFolder(), autoSave());
}

TEST_F(SettingControllerTest, SaveChoosesBetweenTheCompleteDialogAndTheFileManager)
{
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(31, 2));
    EXPECT_EQ(settings->applicationItems().size(), 2);
    // For a save task the row is stored as it is: 0 and 1 are the application numbers themselves,
    // with no list behind them.
    settings->mailerPopup(1);
    EXPECT_EQ(settings->current().curApplicationID, 1);
    EXPECT_EQ(settings->applicationItem(), 1);
    settings->mailerPopup(0);
    EXPECT_EQ(settings->current().curApplicationID, 0);
}

TEST_F(SettingControllerTest, MailPopupStoresTheListIndexOfTheChosenEntry)
{
    // Entry 0 points to a missing file and is not shown, so rows and list entries are one apart:
    // row 0 is entry 1 and row 1 is entry 2. The rows for none and add follow as 2 and 3.
    const MailerList list {{QStringLiteral("/nonexistent/gone.desktop"), true}, {file("mine.desktop"), true},
        {file("other.desktop"), true}};
    prefs.setPrefObject(MailerListToStored(list), MailerListKey());
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(33, 2));
    const QStringList items = settings->applicationItems();
    ASSERT_EQ(items.size(), 4) << "two existing entries, none, add";
    EXPECT_FALSE(settings->mailerPopup(1));
    EXPECT_EQ(settings->current().curApplicationID, 2) << "the second shown item is list entry 2";
    EXPECT_EQ(settings->applicationItem(), 1);
    EXPECT_FALSE(settings->mailerPopup(2));
    EXPECT_EQ(settings->current().curApplicationID, -1);
    // A result of true tells the caller to open the list. The choice stays at -1 until
    // setMailerSetting() delivers the answer.
    EXPECT_TRUE(settings->mailerPopup(3)) << "the last item opens the list";
    EXPECT_EQ(settings->current().curApplicationID, -1) << "unchanged until the list answers";
}

TEST_F(SettingControllerTest, MailListAnswerIsStoredOnApply)
{
    // The creator is set in the record and installed before opening, since the found application
    // is merged into the list at that point.
    stored(2).applicationList[0] = FourCharCode("MAIL");
    apps.installed[FourCharCode("MAIL")] = file("found.desktop");
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(33, 2));
    ASSERT_EQ(settings->mailerList().size(), 1U) << "the known mail creator is merged in";
    MailerList answer = settings->mailerList();
    answer.push_back({file("added.desktop"), true});
    // The list dialog hands back its none row as well. It must not reach the preferences, so of
    // these three entries two are kept.
    answer.push_back({QStringLiteral("None"), false});
    settings->setMailerSetting(answer, 1);
    EXPECT_EQ(settings->current().curApplicationID, 1);
    ASSERT_TRUE(settings->apply());
    const MailerList kept = MailerListFromStored(prefs.prefObjectForKey(MailerListKey()));
    ASSERT_EQ(kept.size(), 2U) << "no none entry is stored";
    EXPECT_TRUE(kept[1].deletable);
    EXPECT_EQ(stored(2).curApplicationID, 1);

    // Without a list the row passed along has to be ignored. If it were used, the number would
    // change from 1 to 0.
    settings->setMailerSetting(std::nullopt, 0);
    EXPECT_EQ(settings->current().curApplicationID, 1) << "Cancel in the list changes nothing";
}

TEST_F(SettingControllerTest, CustomTaskFillsItsApplicationFromTheFirstCreatorUntilReset)
{
    // The creator stays in the record and the application stays installed for the whole test. When
    // the reopened dialog still shows -1, it is the stored reset that prevents the search, not a
    // failed lookup.
    stored(5).applicationList[0] = FourCharCode("EDIT");
    apps.installed[FourCharCode("EDIT")] = file("editor");
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(36, 2));
    EXPECT_EQ(settings->current().curApplicationID, 1);
    EXPECT_FALSE(settings->needsApplication());
    settings->resetApplication(false);
    EXPECT_EQ(settings->current().curApplicationID, -1);
    EXPECT_TRUE(settings->needsApplication());
    ASSERT_TRUE(settings->apply());
    ASSERT_TRUE(settings->initDialog(36, 2));
    EXPECT_EQ(settings->current().curApplicationID, -1) << "no new search once reset is stored";
    EXPECT_TRUE(settings->current().launchAppSpec.isNone());
}

TEST_F(SettingControllerTest, SevenButtonPdfTabsShareOneApplication)
{
    auto settings = dialog();
    // The tab is picked before opening, and event 80 selects tab 1. On a device with seven
    // buttons, code 32 then opens record 10 instead of another of the three PDF records 1, 10 and
    // 11.
    settings->setPDFTabSelection(80);
    ASSERT_TRUE(settings->initDialog(32, 7));
    EXPECT_EQ(settings->getKindID(), 10);
    settings->chooseApplication(file("viewer"));
    ASSERT_TRUE(settings->apply());
    // Only one tab was edited, yet apply() has to copy its application to the records of all
    // three.
    for (int kind : {1, 10, 11})
        EXPECT_EQ(stored(kind).launchAppSpec.qpath(), settings->current().launchAppSpec.qpath()) << kind;
}

TEST_F(SettingControllerTest, PdfTabSelectionFromPanelEvents)
{
    auto settings = dialog();
    // One dialog goes through the events in turn, so an event without a tab of its own has to set
    // tab 0 actively. After 112 has selected tab 1, for instance, 64 must bring it back to 0.
    const std::pair<int, int> cases[] = {{96, 2}, {80, 1}, {112, 1}, {64, 0}, {3, 0}};
    for (const auto& [event, tab] : cases) {
        settings->setPDFTabSelection(event);
        EXPECT_EQ(settings->pdfTab(), tab) << event;
    }
}

TEST_F(SettingControllerTest, CopyStoresTheBrightnessOfItsPosition)
{
    auto settings = dialog();
    ASSERT_TRUE(settings->initDialog(41, 7));
    // In the initial colour mode position 0 is stored as brightness -400. In colour mode 2 the
    // slider feeds another field, and position 6 gives threshold 180. The dialog remains usable
    // after the first apply(), so it is not reopened in between.
    settings->setBrightnessPosition(0);
    ASSERT_TRUE(settings->apply());
    EXPECT_EQ(stored(6).scanInfo.typeInfo[0].brightness, -400);
    settings->setColorMode(2);
    settings->setBrightnessPosition(6);
    ASSERT_TRUE(settings->apply());
    EXPECT_EQ(stored(6).scanInfo.typeInfo[0].threshold, 180);
}

TEST_F(SettingControllerTest, TheOcrTaskShowsItsApplicationByTheNameItIsInstalledUnder)
{
    struct Case {
        const char* installName;
        const char* shown;
    };
    // The second case has no install name, so the file name of the application is shown.
    const Case cases[] = {{"Page Reader", "Page Reader"}, {"", "ocr-reader"}};
    for (const Case& c : cases) {
        // The first creator is not installed, so the search has to go on to the second. That is
        // why index 1 is expected below.
        stored(3).applicationList[0] = FourCharCode("GONE");
        stored(3).applicationList[1] = FourCharCode("OCRA");
        apps.installed[FourCharCode("OCRA")] = file("ocr-reader");
        apps.installNames[FourCharCode("OCRA")] = QString::fromUtf8(c.installName);
        auto settings = dialog();
        ASSERT_TRUE(settings->initDialog(35, 2));
        EXPECT_EQ(settings->applicationText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(settings->current().curApplicationID, 1) << "the index of the creator found";
        EXPECT_FALSE(settings->needsApplication());
    }
}
