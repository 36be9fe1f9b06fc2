// The older one-click preferences dialog and the task buttons' tool tips,
// over a printer's stored tasks in a temporary preference file.
#include "../platform/kickora/ApplicationsFixture.h"
#include "TaskDialogStandIns.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "core/settings/Titles.h"
#include "dialogs/DialogHost.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/TaskButtonToolTips.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneClickDDTextField.h"
#include "oneclick/settings/OneClickTabColumns.h"
#include "oneclick/settings/OneClickTextMatrix.h"
#include "oneclick/settings/oneClickController.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"
#include "uikit/MMButton.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::NoApplications;
using orvello::test::PlayedPanel;
using orvello::test::TempDir;
using platform::FourCharCode;
using platform::LocalizedString;

namespace {

// Has no 36. The test that drops an application on the Custom tab passes its own list with 36 in
// it.
const std::vector<int> kLinkablePanelButtons {31, 41, 44, 33, 35, 42, 43, 32};

// Gives each test one valid printer whose tasks are enabled, save by themselves as "IMG" and scan
// type 0 at 300 dpi. The records sit in the fixture's own global, not in the process-wide one, so
// tests cannot see each other's edits.
class LegacyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("Printer");
        for (core::ScanActionInfo& task : record.oneClickInfo) {
            task.enable = 1;
            task.autoSave = 1;
            task.fileName = platform::Str255("IMG");
            // curSpportFileID is a position in this list: 0 is JPEG, 1 TIFF and 2 PDF. The tests
            // below count on that order.
            task.supportFileTypes = {FourCharCode("JPEG"), FourCharCode("TIFF"), FourCharCode("PDF ")};
            task.scanInfo.typeInfo[0].resolution = 300;
        }
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        // The same name as the record's, so that the record is the one found for the current
        // printer.
        global.currentPrinterName = platform::Str255("Printer");
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    // A reference into the live record, for preparing a task before the dialog opens and for
    // reading what OK wrote. It is valid as long as printerPrefs is not assigned again.
    core::ScanActionInfo& stored(int kind) { return global.printerPrefs[0].oneClickInfo[std::size_t(kind)]; }
    // The window works on the fixture's members, so it must be gone before they are. The offered
    // list is copied into the function and stays valid after this call returns.
    std::unique_ptr<oneClickController> dialog(std::vector<int> offered = kLinkablePanelButtons)
    {
        return std::make_unique<oneClickController>(records, apps, &prefs, global, [offered] { return offered; });
    }
    // Makes a small script in the temporary folder. The content is the same either way; the
    // owner's execute permission is what separates an application from a plain file.
    QString file(const char* name, bool executable)
    {
        const QString path = QString::fromStdString((dir / name).string());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    // Reads a label or a line edit. Another kind of widget, or a null control, gives an empty
    // string, so a missing control fails the comparison instead of crashing.
    static QString textOf(QWidget* control)
    {
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* field = qobject_cast<QLineEdit*>(control))
            return field->text();
        return {};
    }

    // The order matters: prefs writes into dir, settings refers to global, and records refers to
    // settings, global and prefs. Destruction runs the other way round.
    TempDir dir;
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    platform::PreferenceManager prefs {dir / "prefs.plist"};
    PrinterTaskRecords records {settings, global, &prefs};
    NoApplications apps;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

} // namespace

// With cells 78 wide and 4 apart, column n covers 82n to 82n + 78, both ends included. So 78 is
// still column 0, 79 falls in the gap, 82 starts column 1, 816 is the end of column 9, and 820
// lies past the last cell.
TEST(LegacyTabColumns, ClicksLandOnACellOrNowhere)
{
    struct Case {
        double x;
        std::optional<int> column;
    };
    // Cells 78 wide, 4 apart, ten of them.
    const Case cases[] = {
        {0, 0}, {78, 0}, {79, std::nullopt}, {82, 1}, {82 * 9 + 78, 9}, {82 * 10, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnAt(c.x, 78, 4), c.column) << c.x;
}

TEST_F(LegacyDialogTest, OnlySaveMailOcrAndPdfGetTabButtons)
{
    auto window = dialog();
    ASSERT_TRUE(window->initDialog());
    // From column to the task whose tab it opens. A column missing here must be disabled both in
    // the column table and in the label row.
    const std::map<int, int> tabs {{0, kKindSave}, {3, kKindMail}, {4, kKindOCR}, {7, kKindPDF}};
    for (int column = 0; column < kLegacyTabColumns; ++column) {
        const auto found = tabs.find(column);
        const bool enabled = found != tabs.end();
        EXPECT_EQ(window->columns()[std::size_t(column)].enabled(), enabled) << column;
        EXPECT_EQ(window->tabButtonLabels()->isCellEnabled(column), enabled) << column;
        if (enabled) {
            EXPECT_EQ(window->columns()[std::size_t(column)].tab, found->second) << column;
        }
    }
    EXPECT_EQ(window->currentTab(), kKindSave);

    // A click on a disabled cell does nothing; one on the Mail cell shows the Mail tab.
    OneClickTextMatrix* labels = window->tabButtonLabels();
    // Column 1 is not in the map above, so its cell is disabled and the current tab stays on Save.
    QTest::mouseClick(labels, Qt::LeftButton, {}, labels->cellRect(1).center());
    EXPECT_EQ(window->currentTab(), kKindSave);
    QTest::mouseClick(labels, Qt::LeftButton, {}, labels->cellRect(3).center());
    EXPECT_EQ(window->currentTab(), kKindMail);
    EXPECT_TRUE(labels->isCellSelected(3));
    EXPECT_FALSE(labels->isCellSelected(0));
}

TEST_F(LegacyDialogTest, CancelStoresNothingAndOkStoresTheTwelveTasks)
{
    auto window = dialog();
    // A copy, so that it still holds the old tasks when it is compared after Cancel.
    const auto before = global.printerPrefs[0].oneClickInfo;
    ASSERT_TRUE(window->initDialog());
    window->pushRadioButton(kKindSave, false);
    window->cancel();
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(global.printerPrefs[0].oneClickInfo, before);

    // The same window is opened again on purpose: its edited tasks still hold the cancelled change
    // until the opening replaces them.
    ASSERT_TRUE(window->initDialog());
    EXPECT_EQ(window->editedTasks()[kKindSave].autoSave, 1) << "the opening reloads the stored tasks";
    // False chooses asking each time, which sets autoSave to 0 in the edited task; the stored task
    // follows at OK.
    window->pushRadioButton(kKindSave, false);
    window->pushRadioButton(kKindPDF, false);
    window->ok();
    EXPECT_EQ(window->result(), 1);
    EXPECT_EQ(stored(kKindSave).autoSave, 0);
    EXPECT_EQ(stored(kKindPDF).autoSave, 0);
    // Compares the untouched tasks too, since OK writes the whole set and not just the two that
    // changed.
    for (int kind = 0; kind < core::kNumOneClickKinds; ++kind)
        EXPECT_EQ(stored(kind), window->editedTasks()[std::size_t(kind)]) << kind;
}

TEST_F(LegacyDialogTest, AskingEachTimeGreysTheSaveTextsAndTheirDetailsButton)
{
    auto window = dialog();
    ASSERT_TRUE(window->initDialog());
    // Controls are found by task and number: 15 is the save details button, 12 and 14 are texts of
    // the same tab.
    QWidget* details = window->control(kKindSave, 15);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isEnabled());
    window->pushRadioButton(kKindSave, false);
    EXPECT_FALSE(details->isEnabled());
    EXPECT_EQ(window->control(kKindSave, 12)->palette().color(QPalette::WindowText), QColor(Qt::gray));
}

TEST_F(LegacyDialogTest, AJpegTaskOfTheTextTypeMovesToItsFirstAllowedKind)
{
    stored(kKindSave).scanInfo.sheetType = 5;
    stored(kKindSave).curSpportFileID = 0; // JPEG
    stored(kKindPDF).scanInfo.sheetType = 5;
    stored(kKindPDF).curSpportFileID = 2; // PDF, allowed
    auto window = dialog();
    ASSERT_TRUE(window->initDialog());
    // Position 0 is JPEG, which sheet type 5 does not allow, so the task moves to the next kind in
    // its list, TIFF at 1. PDF is allowed and stays at 2.
    EXPECT_EQ(window->editedTasks()[kKindSave].curSpportFileID, 1) << "TIFF";
    // The text on the tab has to follow the moved kind, not the stored one.
    EXPECT_EQ(textOf(window->control(kKindSave, 14)), LocalizedString("IDS_KEEP1_MSG_10"));
    EXPECT_EQ(window->editedTasks()[kKindPDF].curSpportFileID, 2);
}

TEST_F(LegacyDialogTest, TheMailTabShowsTheStoredMailApplicationEntry)
{
    const QString mailer = file("mailer", true);
    // The wanted mailer is second, so that showing it proves the stored position was used and not
    // simply the first entry.
    MailerList list {{file("first", true), false}, {mailer, true}};
    prefs.setPrefObject(MailerListToStored(list), MailerListKey());
    struct Case {
        int stored;
        QString shown;
        int edited;
    };
    // Position 1 is the mailer. Position 2 is one past the end of the two entries and -1 names
    // none: both show the same fallback text and leave -1 in the edited task.
    const Case cases[] = {
        {1, QStringLiteral("mailer"), 1},
        {2, LocalizedString("IDS_CUSTOM1_MSG_9"), -1},
        {-1, LocalizedString("IDS_CUSTOM1_MSG_9"), -1},
    };
    for (const Case& c : cases) {
        // Set before a new window is made for each case, because the stored tasks are read at the
        // opening.
        stored(kKindMail).curApplicationID = std::int16_t(c.stored);
        auto window = dialog();
        ASSERT_TRUE(window->initDialog());
        EXPECT_EQ(textOf(window->control(kKindMail, 14)), c.shown) << c.stored;
        EXPECT_EQ(window->editedTasks()[kKindMail].curApplicationID, c.edited) << c.stored;
    }
}

namespace {

} // namespace

// The Mail tab's save details open the mail dialog on the Mail task: it
// offers the task's mail program, and OK takes name and program back into
// the edited task (a program new to the mail list joins it); Cancel keeps
// the task as it was.
TEST_F(LegacyDialogTest, TheMailTabsSaveDetailsEditTheMailTaskInTheMailDialog)
{
    orvello::test::ApplicationsFixture desktop;
    const QString alpha =
        desktop.entry("alpha.desktop", "Name=Alpha Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
    // Installed but not in the stored mail list, so picking it later has to add an entry.
    desktop.entry("zeta.desktop", "Name=Zeta Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
    platform::Kickora launcher;
    global.launcher = &launcher;
    // Set in both places: the window was handed the fixture's global, while the mail dialog is
    // built without one.
    core::gMFPGlobal.launcher = &launcher;
    dialogs::mfpMailSendDlogDelegate mail;
    auto panel = std::make_unique<PlayedPanel>();
    // The mail dialog takes over the panel, so the test keeps a reference for changing what the
    // panel plays. It is valid while the mail dialog keeps that panel.
    PlayedPanel& played = *panel;
    mail.setHost(std::move(panel));

    // Alpha is the list's one entry, at position 0, which is what the task's curApplicationID
    // points to below.
    prefs.setPrefObject(MailerListToStored({{alpha, false}}), MailerListKey());
    core::ScanActionInfo& task = stored(kKindMail);
    task.curApplicationID = 0;
    task.folderSpec = platform::FSSpec::fromPath(QString::fromStdString(dir.path().string()));
    auto window = dialog();
    ASSERT_TRUE(window->initDialog());
    window->selectTab(kKindMail);
    QWidget* details = window->control(kKindMail, 15);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isEnabled());

    const auto before = window->editedTasks()[kKindMail];
    // Runs while the panel is open, inside pushSaveDetail. The name is changed before Cancel, so
    // that an edit leaking into the task would be noticed.
    played.play = [&] {
        EXPECT_EQ(mail.controls.mailPop.selectedTitle(), QStringLiteral("Alpha Mail"))
            << "the task's mail program is offered";
        mail.controls.name = QStringLiteral("Letter");
        mail.cancel();
    };
    window->pushSaveDetail();
    EXPECT_EQ(window->editedTasks()[kKindMail], before) << "Cancel keeps the task";

    played.play = [&] {
        mail.controls.name = QStringLiteral("Letter");
        mail.controls.mailPop.selected = mail.controls.mailPop.indexOfTitle(QStringLiteral("Zeta Mail"));
        mail.ok();
    };
    window->pushSaveDetail();
    const core::ScanActionInfo& edited = window->editedTasks()[kKindMail];
    EXPECT_EQ(edited.fileName.toQString(), QStringLiteral("Letter"));
    EXPECT_EQ(edited.curApplicationID, 1) << "Zeta joins the mail list after Alpha";
    EXPECT_EQ(textOf(window->control(kKindMail, 14)), QStringLiteral("Zeta Mail"));
    // The edited task already says position 1, but that refers to the window's own longer list;
    // the preferences still hold Alpha alone until the window's OK.
    EXPECT_EQ(MailerListFromStored(prefs.prefObjectForKey(MailerListKey())).size(), 1u) << "stored only by OK";

    window->ok();
    const MailerList list = MailerListFromStored(prefs.prefObjectForKey(MailerListKey()));
    // Must hold before list[1] is read.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].deletable);
    EXPECT_EQ(stored(kKindMail).curApplicationID, 1);
    EXPECT_EQ(stored(kKindMail).fileName.toQString(), QStringLiteral("Letter"));
    // The launcher is a local of this test, so the process-wide pointer must not outlive it.
    core::gMFPGlobal.launcher = nullptr;
}

TEST_F(LegacyDialogTest, OneDroppedApplicationReplacesTheCustomOne)
{
    const QString first = file("first-app", true);
    // The Custom application is kept in the printer's record, beside the tasks and not inside one
    // of them.
    global.printerPrefs[0].oneClickLaunchAppSpec = platform::FSSpec::fromPath(first);
    auto window = dialog({31, 32, 33, 35, 36});
    ASSERT_TRUE(window->initDialog());
    auto* field = qobject_cast<OneClickDDTextField*>(window->control(kKindCustom, 17));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("first-app"));
    window->selectTab(kKindCustom);

    const QString second = file("second-app", true);
    // Each drop is refused for its own reason, the last because it is empty. After each one the
    // edited application must still be the first.
    const QStringList refused[] = {
        {first, second}, // several files
        {QString::fromStdString((dir / "gone").string())}, // missing
        {file("notes.txt", false)}, // not an application
        {},
    };
    for (const QStringList& drop : refused) {
        EXPECT_FALSE(field->performDrop(drop)) << drop.join(u',').toStdString();
        EXPECT_EQ(window->editedLaunchApplication().qpath(), first);
    }
    // Accepted because it is one existing executable file. The field shows just its name, while
    // the full path is stored at OK.
    EXPECT_TRUE(field->performDrop({second}));
    EXPECT_EQ(field->text(), QStringLiteral("second-app"));
    window->ok();
    EXPECT_EQ(global.printerPrefs[0].oneClickLaunchAppSpec.qpath(), second);
}

TEST_F(LegacyDialogTest, OutOfRangeStoredCodesAreBroughtIntoTheirTables)
{
    // 40 and 9 lie past the end of their tables, and the film task's -3 before the start. The
    // opening must succeed with all three, since these codes are used as positions.
    stored(kKindSave).scanInfo.sheetType = 40;
    stored(kKindSave).curSpportFileID = 9;
    stored(kKindFilm).scanInfo.sheetType = -3;
    auto window = dialog();
    ASSERT_TRUE(window->initDialog());
    const core::ScanActionInfo& save = window->editedTasks()[kKindSave];
    // Asks for a valid position and not for a particular one, so the choice of replacement stays
    // open.
    EXPECT_GE(save.scanInfo.sheetType, 0);
    EXPECT_LT(save.scanInfo.sheetType, core::kNumSheetTypes);
    EXPECT_GE(save.curSpportFileID, 0);
    EXPECT_LT(save.curSpportFileID, core::kNumSupportFiles);
}

TEST_F(LegacyDialogTest, APrinterWithoutTasksDoesNotOpen)
{
    // A record not marked valid has no tasks to edit, so initDialog answers false instead of
    // opening.
    global.printerPrefs[0].valid = 0;
    EXPECT_FALSE(dialog()->initDialog());
}

TEST_F(LegacyDialogTest, TaskButtonsTakeTheirToolTipsByTag)
{
    stored(kKindSave).fileName = platform::Str255("Trip");
    stored(kKindSave).scanInfo.sheetType = 0;
    stored(kKindSave).scanInfo.typeInfo[0].sheetSize = 1;
    auto window = dialog();
    std::vector<std::unique_ptr<uikit::MMButton>> owned;
    std::vector<QWidget*> buttons;
    for (int tag : {31, 42, 43, 41, 44, 36, 99}) {
        owned.push_back(std::make_unique<uikit::MMButton>());
        owned.back()->setTag(tag);
        // A text of its own, so that a button left alone can be told from one whose tip was
        // cleared.
        owned.back()->setToolTip(QStringLiteral("old"));
        // Plain pointers for the window; owned keeps the buttons alive until the end of the test.
        buttons.push_back(owned.back().get());
    }
    window->setButtonsToolTip(buttons);
    const core::ScanTypeInfo& type = stored(kKindSave).scanInfo.typeInfo[0];
    // The tip is built from the stored task: the type label, the size title, 300 dpi from SetUp
    // and the file name "Trip" set above.
    EXPECT_EQ(buttons[0]->toolTip(),
        LocalizedString("IDS_MAINTAB3_MSG_9")
            .arg(SheetTypeLabel(0), core::mfp_Util_MakeScanSizeTitle(1, type.sheetSizeCustom, 0),
                core::mfp_Util_MakeResolutionTitle(300), QStringLiteral("Trip"), LocalizedString("IDS_DLG6_MSG_2")));
    EXPECT_EQ(buttons[1]->toolTip(), LocalizedString("IDS_ORVEX_MSG_27"));
    EXPECT_EQ(buttons[2]->toolTip(), buttons[1]->toolTip()) << "both photo tasks share one text";
    EXPECT_EQ(buttons[3]->toolTip(), LocalizedString("IDS_ORVEX_MSG_25"));
    EXPECT_EQ(buttons[4]->toolTip(), LocalizedString("IDS_ORVEX_MSG_26"));
    EXPECT_TRUE(buttons[5]->toolTip().contains(LocalizedString("IDS_ONECLICK_MSG_42"))) << "no Custom application";
    EXPECT_EQ(buttons[6]->toolTip(), QStringLiteral("old")) << "other tags get none";

    // The kept buttons: the first two; the others lose their tool tips.
    window->setOneClickButtons(buttons, 2);
    // Even a kept button is emptied at first; setMainButtonsToolTip then fills the kept two again,
    // while buttons[3], outside the first two, stays empty.
    EXPECT_TRUE(buttons[0]->toolTip().isEmpty());
    window->setMainButtonsToolTip();
    EXPECT_FALSE(buttons[0]->toolTip().isEmpty());
    EXPECT_FALSE(buttons[1]->toolTip().isEmpty());
    EXPECT_TRUE(buttons[3]->toolTip().isEmpty());
}

TEST(TaskButtonToolTips, TheFileKindCheckKeepsOrMovesTheCurrentKind)
{
    const platform::OSType jpeg = FourCharCode("JPEG"), tiff = FourCharCode("TIFF"), pdf = FourCharCode("PDF ");
    struct Case {
        const char* name;
        std::array<platform::OSType, 3> types;
        int sheetType;
        int current;
        // The kinds the application takes, in its order of preference. An empty list sets no
        // limit.
        std::vector<platform::OSType> allowed;
        int expected;
    };
    // The application's order wins over the record's: with {pdf, tiff} the answer is 2, PDF,
    // although TIFF comes earlier in the record. When no kind fits, as with JPEG alone under type
    // 5 or PDF missing from the record, the position stays 0. A current position of 40 comes back
    // as 0.
    const Case cases[] = {
        {"allowed stays", {jpeg, tiff, pdf}, 0, 0, {}, 0},
        {"text type drops JPEG", {jpeg, tiff, pdf}, 5, 0, {}, 1},
        {"only JPEG: nothing left", {jpeg, 0, 0}, 5, 0, {}, 0},
        {"the application's first kind", {jpeg, tiff, pdf}, 0, 0, {pdf, tiff}, 2},
        {"a kind the record lacks", {jpeg, tiff, 0}, 0, 0, {pdf}, 0},
        {"out-of-range current", {jpeg, tiff, pdf}, 0, 40, {}, 0},
    };
    for (const Case& c : cases) {
        core::ScanActionInfo record;
        std::copy(c.types.begin(), c.types.end(), record.supportFileTypes.begin());
        record.scanInfo.sheetType = c.sheetType;
        record.curSpportFileID = std::int16_t(c.current);
        // Changes curSpportFileID in the record itself, so the result is read from there.
        CheckFileType(record, c.allowed);
        EXPECT_EQ(record.curSpportFileID, c.expected) << c.name;
    }
}
