/*
 * Exercises the choosing and making of save folders against a temporary home directory. The tests
 * hand a fresh MFPGlobal to SaveFolders, which records the folder it settles on in that global, so
 * the checks compare the global's directory fields with what is really on disk. The base fixture
 * must have redirected HOME first, because pictures() is only a path inside that home and creates
 * nothing itself.
 */
#include "core/settings/SaveFolders.h"

#include "SettingsFixture.h"
#include "platform/fundora/FileUtil.h"

#include <QDate>

using namespace core;
using namespace platform;
namespace fs = std::filesystem;

using SaveFoldersTest = SettingsFixture;

TEST_F(SaveFoldersTest, TheAutomaticSaveFolderAndTodaysFolderAreMadeInPictures)
{
    MFPGlobal global;
    SaveFolders folders(global);
    ASSERT_TRUE(folders.mResolveOrvelloDir(true));
    EXPECT_TRUE(global.autoSaveDir.ok);
    EXPECT_EQ(global.autoSaveDir.dirID, pictures() / "Orvello");
    EXPECT_EQ(global.pictureDir.dirID, pictures());
    for (const QString& path : global.saveDirPaths)
        EXPECT_EQ(path, global.autoSaveDir.pathNSStr);
    const QDate today = QDate::currentDate();
    // Month and day are padded to two digits: 7 March 2024 gives Save_20240307.
    const auto todayFolder = pictures() / "Orvello" /
        QString::asprintf("Save_%d%02d%02d", today.year(), today.month(), today.day()).toStdString();
    EXPECT_TRUE(fs::is_directory(todayFolder));
    EXPECT_EQ(global.todayDir.dirID, todayFolder);
    EXPECT_TRUE(alerts->shown().empty());
}

TEST_F(SaveFoldersTest, ADeletedSaveFolderIsMadeAgainAndAChosenOneKept)
{
    MFPGlobal global;
    SaveFolders folders(global);
    ASSERT_EQ(folders.mCheckAutoSaveDir(false), noErr);
    // The global still names the deleted folder here, so the next check has to look at the disk
    // instead of relying on the recorded value.
    fs::remove_all(pictures() / "Orvello");
    ASSERT_EQ(folders.mCheckAutoSaveDir(false), noErr);
    EXPECT_TRUE(fs::is_directory(pictures() / "Orvello"));

    // Lies outside Pictures and exists before it is chosen, so the check has no reason to replace
    // it with the default.
    fs::create_directories(home / "Elsewhere");
    DirInfo chosen;
    ASSERT_EQ(mfp_File_GetDirInfoFromNSStrPath(QString::fromStdString((home / "Elsewhere").string()), chosen), noErr);
    global.autoSaveDir = chosen;
    ASSERT_EQ(folders.mCheckAutoSaveDir(false), noErr);
    EXPECT_EQ(global.autoSaveDir.dirID, home / "Elsewhere");
}

TEST_F(SaveFoldersTest, ResolvingASavePathPrefersWhatExists)
{
    MFPGlobal global;
    SaveFolders folders(global);
    // An existing path comes back unchanged even though it is a file and not a folder; a missing
    // one falls back to the automatic folder.
    const auto file = home.write("notes.txt", "x");
    EXPECT_EQ(folders.mResolveSaveDirPath(QString::fromStdString(file.string())).toStdString(), file.string());
    EXPECT_EQ(folders.mResolveSaveDirPath(QString::fromStdString((home / "gone").string())).toStdString(),
        (pictures() / "Orvello").string());
}

TEST_F(SaveFoldersTest, AFolderThatCannotBeMadeShowsOneAlertAndAnswersNo)
{
    // A regular file holding the name Pictures makes creating a directory beneath it fail.
    home.write("Pictures", "a file where the Pictures folder should be");
    MFPGlobal global;
    SaveFolders folders(global);
    EXPECT_FALSE(folders.mResolveOrvelloDir(false));
    EXPECT_EQ(alerts->shown().size(), 1u);
    EXPECT_TRUE(folders.mResolveSaveDirPath(QString()).isNull());
}

TEST_F(SaveFoldersTest, PictureFolderChangesOnlyToAUsableFolder)
{
    MFPGlobal global;
    SaveFolders folders(global);
    fs::create_directories(home / "Album");
    folders.mSetPicFolder(QString::fromStdString((home / "Album").string()));
    EXPECT_EQ(global.pictureDir.dirID, home / "Album");
    // A refused folder leaves the earlier choice, Album, in place.
    folders.mSetPicFolder(QString::fromStdString((home / "missing").string()));
    EXPECT_EQ(global.pictureDir.dirID, home / "Album");
}
