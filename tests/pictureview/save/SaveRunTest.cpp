// Save runs to JPEG, TIFF and PICT: names, ticks, progress, history and the
// after-save dialog; turned pictures; failures that must leave nothing.

#include "SaveFixture.h"

#include "core/alerts/ProgressSheet.h"
#include "core/settings/MFPGlobal.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/setora/HistoryManager.h"

#include <exiv2/exiv2.hpp>

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Covers save runs tick by tick and what follows them. A test scripts a dialog, starts the run
// with mAct_SaveStd, and may then change something (delete a source, press stop, pull the card)
// before or between ticks, since the writing happens in the ticks and not at the start. Results
// are judged by the names and bytes in "dest", the history, the alerts and the saved marks.
// AfterSaveTest, further down, adds the real message panel, driven by timers because it blocks its
// caller, and checks the progress sheet's window and runs cut short by a missing card.
class SaveRunTest : public SaveFixture { };

TEST_F(SaveRunTest, ThreeCheckedPagesBecomeNumberedJpegsOnePerTick)
{
    // The plain name is taken, so numbering starts at IMG_0001.jpg and this file must survive
    // untouched.
    write("dest/IMG.jpg", "someone's picture");
    add(picture("a.png", 30, 20));
    // The unchecked picture takes no tick and no number: c.png becomes IMG_0002.jpg, not
    // IMG_0003.jpg.
    add(picture("b.png", 30, 20), false);
    add(picture("c.png", 30, 20));
    add(picture("d.png", 30, 20));
    answerSaveDialog(kKindJPEG, qdir("dest"));

    m_engine.mAct_SaveStd(&m_view);
    ASSERT_TRUE(m_engine.hasPendingRun());
    // The maximum is one less than the number of files, 2 for three pictures, while the advances
    // counted at the end are 3.
    EXPECT_EQ(m_engine.progressRecord().maximum, 2);
    // One row per tick, each including the file that was there before the run.
    const std::vector<std::string> expected[] = {
        {"IMG.jpg", "IMG_0001.jpg"},
        {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg"},
        {"IMG.jpg", "IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"},
    };
    for (const auto& names : expected) {
        // Checked before each tick, this shows that the dialog does not come until the last file
        // is written.
        EXPECT_TRUE(m_dialogs.empty());
        m_engine.mSaveOrSendMailFiles();
        EXPECT_EQ(namesIn(dir("dest")), names);
    }
    EXPECT_FALSE(m_engine.hasPendingRun());
    EXPECT_EQ(m_engine.progressRecord().advances, 3);
    EXPECT_EQ(bytesOf(qdir("dest") + "/IMG.jpg"), "someone's picture");
    ASSERT_EQ(m_history.size(), 3u);
    for (const HistoryEntry& entry : m_history) {
        EXPECT_EQ(entry.type, platform::HistoryManager::readHistoryKey);
        EXPECT_EQ(entry.source, platform::HistoryManager::scanHistoryKey);
    }
    EXPECT_EQ(m_history[2].path, qdir("dest") + "/IMG_0003.jpg");
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].message, "IDS_KEEP3_MSG_2");
    EXPECT_EQ(m_dialogs[0].ok, "IDS_KEEP3_MSG_3");
    EXPECT_TRUE(m_list->getPicDataH()[0].saved);
    EXPECT_FALSE(m_list->getPicDataH()[1].saved);
    // The engine remembers the destination for the dialog's OK button, which opens that folder.
    EXPECT_TRUE(m_engine.mGetOpenDirAfterSaveAction().qpath() == qdir("dest"));
    EXPECT_TRUE(alertKeys().isEmpty());

    // The camera model of a kept scan is the printer's.
    const auto exif = platform::ingesta::ReadExif(dir("dest") / "IMG_0001.jpg");
    // The checks stop the test here because the next lines dereference the result, first the
    // optional and then the iterator, which equals end() when the key is missing.
    ASSERT_TRUE(exif.has_value());
    const auto model = exif->findKey(Exiv2::ExifKey("Exif.Image.Model"));
    ASSERT_NE(model, exif->end());
    EXPECT_EQ(model->toString(), "Tamix MX720");
}

TEST_F(SaveRunTest, StopAfterTheSecondFileKeepsBothAndShowsNoDialog)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        add(picture(name, 20, 20));
    answerSaveDialog(kKindTIFF, qdir("dest"));
    m_engine.mAct_SaveStd(&m_view);
    m_engine.mSaveOrSendMailFiles();
    // Stop is pressed after the first file. The next tick still writes its own file before it ends
    // the run, so two files exist and c.png is not reached.
    core::mfpProgressSheetDelegate::currentSheetDelegate()->mAct_Break();
    m_engine.mSaveOrSendMailFiles();

    EXPECT_FALSE(m_engine.hasPendingRun());
    EXPECT_TRUE(m_engine.userCanceled());
    EXPECT_EQ(namesIn(dir("dest")), (std::vector<std::string> {"IMG.tif", "IMG_0001.tif"}));
    // Files finished before the stop count as saved and stay in the history; a cancelled
    // multi-page PDF, in contrast, is removed.
    EXPECT_EQ(m_history.size(), 2u);
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_FALSE(m_engine.displayedProgress());
}

TEST_F(SaveRunTest, ATurnedPageIsSavedTurnedAndItsSourceStays)
{
    const QString source = picture("page.jpg", 40, 20);
    // The bytes are taken before the run, to show that turning works on a copy and not on the
    // source.
    const std::string before = bytesOf(source);
    const int index = add(source);
    m_list->getPicDataH()[index].quarterTurns = 1;
    answerSaveDialog(kKindJPEG, qdir("dest"));
    m_engine.mAct_SaveStd(&m_view);
    runQueue();

    const QImage saved = readImage(qdir("dest") + "/IMG.jpg");
    // The 4 x 4 mark in the corner of the 40 x 20 source moves to columns 16 to 19 and rows 0 to 3
    // of the 20 x 40 result, so pixel (18, 1) lies inside it. The bound of 150 instead of 255
    // leaves room for JPEG loss.
    EXPECT_EQ(saved.size(), QSize(20, 40));
    // Turned clockwise: the top-left mark is now at the top right.
    EXPECT_GT(qBlue(saved.pixel(18, 1)), 150);
    EXPECT_EQ(bytesOf(source), before);
}

TEST_F(SaveRunTest, ACardPictureIsCopiedByteForByteEvenWhenTurned)
{
    // In card mode mAct_SaveStd asks the card dialog, so the answers go into that port and not
    // into the one answerSaveDialog fills.
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    const QString source = picture("DSC0001.jpg", 40, 20);
    const int index = add(source);
    m_list->getPicDataH()[index].quarterTurns = 1;
    SaveCardDialogPort& dialog = SaveCardDialogPort::shared();
    dialog.script.result = 1;
    dialog.answers.destPath = qdir("dest");
    // Card pictures keep their own names, so the clash has to be with DSC0001.jpg; the copy then
    // gets the number behind that name.
    write("dest/DSC0001.jpg", "taken");

    m_engine.mAct_SaveStd(&m_view);
    runQueue();

    EXPECT_EQ(namesIn(dir("dest")), (std::vector<std::string> {"DSC0001.jpg", "DSC0001_0001.jpg"}));
    // Equal bytes mean the copy was neither turned nor encoded again, although the record asks for
    // a quarter turn.
    EXPECT_EQ(bytesOf(qdir("dest") + "/DSC0001_0001.jpg"), bytesOf(source));
    ASSERT_EQ(m_history.size(), 1u);
    EXPECT_EQ(m_history[0].source, platform::HistoryManager::memcardHistoryKey);
}

// Each failure shows the file-error alert, ends the run and leaves nothing
// of its own in the destination.
TEST_F(SaveRunTest, AFailedWriteEndsTheRunWithAnAlertAndNoStrayFile)
{
    struct Case {
        const char* what;
        // Called once the run has started and before its first tick, so the failure meets the
        // engine while it is writing.
        std::function<void(SaveFixture&)> breakIt;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"vanished source", [](SaveFixture& f) { std::filesystem::remove(f.dir("src") / "b.png"); }, kKindJPEG},
        {"damaged source", [](SaveFixture& f) { f.write("src/b.png", "not a picture"); }, kKindPICT},
        {"vanished folder", [](SaveFixture& f) { std::filesystem::remove_all(f.dir("dest")); }, kKindTIFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is made afresh because one case deletes it.
        std::filesystem::remove_all(dir("dest"));
        std::filesystem::create_directories(dir("dest"));
        // An empty list makes this case's picture index 0, which the last check relies on.
        m_list->deleteAll();
        m_history.clear();
        m_dialogs.clear();
        // Alerts are not cleared between cases, so each case is measured by the increase of one.
        const std::size_t alertsBefore = alertKeys().size();
        add(picture("b.png", 20, 20));
        answerSaveDialog(c.kind, qdir("dest"));
        m_engine.mAct_SaveStd(&m_view);
        // The start has to succeed; otherwise the alert below could come from the dialog step
        // instead of the broken write.
        ASSERT_TRUE(m_engine.hasPendingRun());
        c.breakIt(*this);
        runQueue();

        EXPECT_EQ(alertKeys().size(), alertsBefore + 1);
        // In the vanished-folder case there may be no folder to list, and its absence is a valid
        // outcome.
        if (std::filesystem::exists(dir("dest"))) {
            EXPECT_TRUE(namesIn(dir("dest")).empty());
        }
        EXPECT_TRUE(m_history.empty());
        EXPECT_TRUE(m_dialogs.empty());
        EXPECT_FALSE(m_list->getPicDataH()[0].saved);
    }
}

TEST_F(SaveRunTest, AReadOnlyFolderIsRefusedWithAnAlert)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    add(picture("a.png", 20, 20));
    answerSaveDialog(kKindJPEG, qdir("dest"));
    m_engine.mAct_SaveStd(&m_view);
    // Permissions change after the start, so the refusal comes from the write. Read and execute
    // still let the folder be listed and entered, but no file can be created in it.
    std::filesystem::permissions(dir("dest"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    runQueue();
    // Write permission is given back before the checks, so that the temporary folder can be
    // removed whatever they find.
    std::filesystem::permissions(dir("dest"), std::filesystem::perms::owner_all);
    EXPECT_EQ(alertKeys().size(), 1);
    EXPECT_TRUE(namesIn(dir("dest")).empty());
}

TEST_F(SaveRunTest, HistoryKindsFollowTheRunAndTheMediaMode)
{
    struct Case {
        bool mail;
        bool app;
        std::int32_t mode;
        QString type;
        QString source;
    };
    using H = platform::HistoryManager;
    // Mail and application runs decide the type by themselves and leave the source empty, even in
    // card mode. A plain save is a read entry whose source follows the media mode. In disk mode
    // both stay empty, yet an entry is still added.
    const Case cases[] = {
        {true, false, core::kMediaDocument, H::mailHistoryKey, {}},
        {false, true, core::kMediaMemoryCard, H::sendAppHistoryKey, {}},
        {false, false, core::kMediaFilm, H::readHistoryKey, H::scanHistoryKey},
        {false, false, core::kMediaMemoryCard, H::readHistoryKey, H::memcardHistoryKey},
        {false, false, core::kMediaDisk, {}, {}},
    };
    for (const Case& c : cases) {
        m_history.clear();
        // The path need not exist, because the hook from SetUp just records the strings.
        m_engine.addItemToHistory("/x/IMG.jpg", c.mail, c.app, c.mode);
        ASSERT_EQ(m_history.size(), 1u);
        EXPECT_EQ(m_history[0].type, c.type);
        EXPECT_EQ(m_history[0].source, c.source);
    }
}

} // namespace

#include "platform/fundora/FileUtil.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace {

// Works with the real message panel. The panel runs its own event loop inside
// mOpenSaveCompleteDialog, so the clicks have to be queued before it opens.
class AfterSaveTest : public SaveFixture {
protected:
    // Clicks a button of the message panel once it shows; answers its OK title.
    QString clickLater(const char* first, const char* second = nullptr)
    {
        // The lambda captures by value, so the title travels back through a shared string that
        // both sides hold.
        auto shownOk = std::make_shared<QString>();
        // A zero timer fires when an event loop next runs, which here is the panel's own, so the
        // panel is the active modal widget by then.
        QTimer::singleShot(0, [=] {
            QWidget* panel = QApplication::activeModalWidget();
            ASSERT_NE(panel, nullptr);
            *shownOk = panel->findChild<QPushButton*>("mOK")->text();
            panel->findChild<QPushButton*>(first)->click();
            // The second click is queued instead of made directly, so the first is fully handled
            // before it. If the first closed the panel, no modal widget is left and the click is
            // skipped.
            if (second)
                QTimer::singleShot(0, [=] {
                    if (QWidget* still = QApplication::activeModalWidget())
                        still->findChild<QPushButton*>(second)->click();
                });
        });
        // This returns when the panel has closed, so the string has been filled by the time it is
        // read.
        m_engine.mOpenSaveCompleteDialog(true);
        return *shownOk;
    }
};

TEST_F(AfterSaveTest, OKShowsTheFolderInTheFolderView)
{
    // SetUp put a recording hook here; the default brings back the panel that clickLater needs.
    m_engine.services().runMessageDialog = SaveServices::defaults().runMessageDialog;
    // No run takes place, so the folder that OK should show is set by hand.
    m_engine.mSetOpenDirAfterSaveAction(platform::FSRef::fromPath(qdir("dest")));
    m_engine.mSetSaveFileKind(kKindJPEG);
    EXPECT_EQ(clickLater("mOK"), "IDS_KEEP3_MSG_3");
    EXPECT_EQ(m_folderViews, QStringList {qdir("dest")});
}

TEST_F(AfterSaveTest, WithoutAPageLayoutApplicationToStartThePanelStaysOpen)
{
    m_engine.services().runMessageDialog = SaveServices::defaults().runMessageDialog;
    // The kind is PDF and an application is named, so OK now offers to hand the folder to it,
    // while the launcher in gMFPGlobal is still null from SetUp.
    m_engine.services().pageLayoutApplication = [] { return std::optional<QString>("/apps/layout.desktop"); };
    m_engine.mSetOpenDirAfterSaveAction(platform::FSRef::fromPath(qdir("dest")));
    m_engine.mSetSaveFileKind(kKindPDF);
    // No launch object: OK cannot hand the folder over and the panel stays for Cancel.
    EXPECT_EQ(clickLater("mOK", "mCancel"), "IDS_KEEP3_MSG_4");
    EXPECT_TRUE(m_folderViews.isEmpty());
    // The Cancel click did close the panel; none is left waiting.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AfterSaveTest, TheSheetsWindowGetsItsButtonsBack)
{
    QWidget window;
    window.show();
    // SetUp answers no window for the sheet, so a real one is supplied to see its flags change.
    m_engine.services().sheetWindow = [&window] { return &window; };
    m_engine.mSavingProgressSheet_Start(3);
    // While files are being saved the window must not offer a close button.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    m_engine.mSavingProgressSheet_End();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m_engine.displayedProgress());
}

TEST_F(AfterSaveTest, AGoneCardEndsTheRunWithoutWriting)
{
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    add(picture("DSC1.jpg", 5, 5));
    add(picture("DSC2.jpg", 5, 5));
    SaveCardDialogPort& dialog = SaveCardDialogPort::shared();
    dialog.script.result = 1;
    dialog.answers.destPath = qdir("dest");
    m_engine.mAct_SaveStd(&m_view);
    // The card disappears after the run has started, so the start itself goes normally and the
    // first tick is the one to notice.
    m_engine.services().memCardGone = [] { return true; };
    // One tick is enough to end the run with two pictures still waiting. It ends quietly, without
    // a file, a dialog or an alert.
    EXPECT_EQ(runQueue(), 1);
    EXPECT_TRUE(namesIn(dir("dest")).empty());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_TRUE(alertKeys().isEmpty());
}

// Today's subfolder is made as the run starts; a run that wrote nothing into
// it takes it away again, one that wrote a copy leaves it with the copy.
TEST_F(AfterSaveTest, TodaysFolderStaysOnlyWithACopyInIt)
{
    struct Case {
        const char* name;
        int copiesBeforeTheCardIsPulled;
        // Names expected directly in "dest" afterwards: the dated folder or nothing.
        std::vector<std::string> left;
    };
    // The folder's name depends on the day, so it is taken from the same helper that makes today's
    // path and not written out here.
    const QString today = platform::mfp_File_MakePathTodaySubDir(0, qdir("dest"));
    const std::string todayName = QFileInfo(today).fileName().toStdString();
    const Case cases[] = {
        {"pulled at once", 0, {}},
        {"pulled after one copy", 1, {todayName}},
    };
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    add(picture("DSC1.jpg", 5, 5));
    // A second picture keeps the run going after the first copy, so that the card can go missing
    // in the middle of it.
    add(picture("DSC2.jpg", 5, 5));
    for (const Case& c : cases) {
        // Starting from an empty "dest" keeps one case's dated folder from being taken for the
        // next one's.
        std::filesystem::remove_all(dir("dest"));
        std::filesystem::create_directories(dir("dest"));
        SaveCardDialogPort& dialog = SaveCardDialogPort::shared();
        dialog.script.result = 1;
        dialog.answers.destPath = qdir("dest");
        dialog.answers.createTodayDir = true;
        int copies = 0;
        // The counter goes up each time the engine asks. With 0 the first question gives 0 >= 0
        // and the card is gone at once; with 1 the first gives 0 >= 1, so one copy is made, and
        // the second gives 1 >= 1.
        m_engine.services().memCardGone = [&copies, &c] { return copies++ >= c.copiesBeforeTheCardIsPulled; };
        m_engine.mAct_SaveStd(&m_view);
        runQueue();
        EXPECT_EQ(namesIn(dir("dest")), c.left) << c.name;
    }
}

} // namespace
