/*
 * Checks the folder rules of the dialog that saves from a memory card, above all that OK proves
 * the destination writable by making today's subfolder and removing it again. Each test calls
 * mInitDlog first and then run(), which queues a press of OK and opens the panel on a grid model.
 * Since the proof leaves nothing to look at, the tests detect it through the parent folder's
 * modification time. backdate() has to come before the first reading of that time.
 */
#include "DialogsFixture.h"

#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePCDlog_MEM.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/fundora/FileUtil.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <utime.h>

using namespace dialogs;

class MemCardSaveTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        dialog = &pictureViewDialogs->saveCard;
        host = &scripted(*dialog);
        platform::OSErr error = platform::noErr;
        cardList = std::make_unique<platform::Listora>(0, &error, nullptr);
        emptyList = std::make_unique<platform::Listora>(0, &error, nullptr);
        // The record only names a path; no file is written for it. One record is enough to make
        // the card count as not empty.
        platform::PicData picture;
        picture.pathNSStr = QStringLiteral("/media/card/DCIM/DSC_0001.JPG");
        cardList->addData(picture);
        card.mSetListora(cardList.get());
        emptyCard.mSetListora(emptyList.get());
    }

    // The press is queued before the panel opens because mStartDialog runs it. The result is 1
    // when OK was accepted and 0 when it was refused.
    int run(pictureview::PicGridModel* grid)
    {
        host->runs.push_back([this] { dialog->ok(); });
        return dialog->mStartDialog(grid);
    }
    QString today(const QString& folder) const { return platform::mfp_File_MakePathTodaySubDir(kTodaySave, folder); }
    // The folder's modification time, which every subfolder made or removed in it changes.
    static std::int64_t changeTime(const QString& folder)
    {
        struct stat info { };
        ::stat(QFile::encodeName(folder).constData(), &info);
        // Nanoseconds since the epoch. The cast comes first so that the multiplication is done in
        // 64 bits.
        return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    static void backdate(const QString& folder)
    {
        // Sets access and modification time to a moment far in the past. Without it, a subfolder
        // made and removed right after the setup could leave the same time stamp on a file system
        // with coarse clocks.
        const struct utimbuf old {
            1000000000, 1000000000
        };
        ::utime(QFile::encodeName(folder).constData(), &old);
    }

    mfpSavePCDlog_MEM* dialog = nullptr;
    ScriptedHost* host = nullptr;
    // The models hold plain pointers to these lists. Members are destroyed in reverse order, so
    // the lists, declared first, outlive the models; window likewise has to precede both models.
    std::unique_ptr<platform::Listora> cardList;
    std::unique_ptr<platform::Listora> emptyList;
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel card {window};
    pictureview::PicGridModel emptyCard {window};
};

TEST_F(MemCardSaveTest, TheProofLeavesNoSubfolderBehind)
{
    backdate(root());
    const std::int64_t before = changeTime(root());
    dialog->mInitDlog(root(), true, false);
    EXPECT_EQ(dialog->controls.destPath, today(root()));
    ASSERT_EQ(run(&card), 1);
    EXPECT_NE(changeTime(root()), before) << "the subfolder was made and taken away again";
    EXPECT_FALSE(QFileInfo::exists(today(root())));
    EXPECT_TRUE(dialog->mGetCreateTodayDirFlag());
    EXPECT_EQ(dialog->mGetDestPath(), root());
    EXPECT_TRUE(alerts->shown().empty());
}

TEST_F(MemCardSaveTest, AnExistingSubfolderKeepsWhatItHolds)
{
    const std::string name = today(root()).mid(root().size() + 1).toStdString();
    home.write(name + "/DSC_0001.JPG", "jpeg");
    std::filesystem::create_directories(home / "second");
    // The second folder's subfolder is empty, which is the harder case: being empty must not be
    // taken as a sign that the check made it.
    const QString emptyToday = today(path("second"));
    std::filesystem::create_directories(emptyToday.toStdString());
    for (const QString& folder : {root(), path("second")}) {
        dialog->mInitDlog(folder, true, true);
        ASSERT_EQ(run(&card), 1);
        EXPECT_TRUE(QFileInfo(today(folder)).isDir()) << "a subfolder the check did not make stays";
        EXPECT_TRUE(dialog->mGetLaunchApplCBFlag());
    }
    EXPECT_EQ(orvello::test::readFile(home / name / "DSC_0001.JPG"), "jpeg");
}

TEST_F(MemCardSaveTest, AnEmptyCardSkipsTheProof)
{
    // The cast gives both elements the same type; a bare nullptr would keep the list's type from
    // being deduced.
    for (pictureview::PicGridModel* grid : {&emptyCard, static_cast<pictureview::PicGridModel*>(nullptr)}) {
        backdate(root());
        const std::int64_t before = changeTime(root());
        dialog->mInitDlog(root(), true, false);
        ASSERT_EQ(run(grid), 1);
        EXPECT_EQ(changeTime(root()), before) << "nothing was made";
    }
}

TEST_F(MemCardSaveTest, ALongPathIsRefusedBeforeAnythingIsMade)
{
    // The folder itself exists, but today's subfolder would make its path longer still.
    const QString folder = folderOfLength(950);
    dialog->mInitDlog(folder, true, false);
    EXPECT_EQ(run(&card), 0);
    // One run shows that the panel did open and that the refusal came from OK.
    EXPECT_EQ(host->runCount, 1);
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(shownAlerts()[0], std::make_pair(2, text("IDS_ERROR13_MSG_1")));
    EXPECT_TRUE(orvello::test::namesIn(folder.toStdString()).empty());
}

TEST_F(MemCardSaveTest, FolderChecksKeepThePanelOpen)
{
    dialog->mInitDlog(path("missing"), false, false);
    EXPECT_EQ(run(&card), 0);
    EXPECT_EQ(shownAlerts().back(), std::make_pair(2, text("IDS_ERROR9_MSG_10")));
    EXPECT_EQ(dialog->controls.destPath, path("missing"));
    // The next folder selection answers with the root, replacing the missing folder that was just
    // refused.
    host->folders = {root()};
    dialog->mAct_SelectDestDir();
    EXPECT_EQ(dialog->mGetDestPath(), root());
    dialog->controls.todayBox.on = true;
    dialog->mAct_TodayDirCB();
    EXPECT_EQ(dialog->controls.destPath, today(root()));
    dialog->controls.todayBox.on = false;
    dialog->mAct_TodayDirCB();
    // With the box off the root itself is the destination, and it exists, so OK succeeds.
    EXPECT_EQ(run(&card), 1);
    EXPECT_FALSE(dialog->mGetCreateTodayDirFlag());
}
