#include "core/launch/ProcessInfo.h"

#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace core;

TEST(ProcessInfo, EachRoleWritesItsOwnSlot)
{
    orvello::test::TempDir dir;
    const auto file = dir / "process info";
    std::int32_t ui = -1, push = -1;
    EXPECT_NE(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 0);
    EXPECT_EQ(push, 0);

    EXPECT_EQ(mfp_Util_OverwritePID_INFO(1111, 0, file), 1);
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(2222, 1, file), 2);
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(3333, 2, file), 2) << "a folder start is a user-interface copy";
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(ui, 3333);
    EXPECT_EQ(push, 2222);
    EXPECT_EQ(std::filesystem::file_size(file), 8u);

    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0, 1, file), 1) << "the other copy still runs";
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0, 0, file), 0);
}

TEST(ProcessInfo, ShortFilesReadAsZero)
{
    orvello::test::TempDir dir;
    const auto file = dir.write("process info", std::string("\x05\0\0", 3));
    std::int32_t ui = -1, push = -1;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&ui, &push, file), platform::noErr);
    EXPECT_EQ(push, 0);
}

TEST(ProcessInfo, OnlyLiveCopiesOfThisProgramCount)
{
    EXPECT_TRUE(IsRunningCopy(::getpid()));
    EXPECT_FALSE(IsRunningCopy(0));
    EXPECT_FALSE(IsRunningCopy(1)) << "another program";

    QProcess other;
    other.start("sleep", {"5"});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_FALSE(IsRunningCopy(static_cast<pid_t>(other.processId()))) << "running, but not us";
    other.kill();
    other.waitForFinished();
    EXPECT_FALSE(IsRunningCopy(static_cast<pid_t>(other.processId())));
}

TEST(WorkFolderLease, TheLastCopyAloneMayRemoveTheWorkFolder)
{
    orvello::test::TempDir dir;
    WorkFolderLease first(dir.path());
    ASSERT_TRUE(first.held());
    {
        WorkFolderLease second(dir.path());
        ASSERT_TRUE(second.held());
        EXPECT_FALSE(second.tryBecomeLast());
    }
    EXPECT_TRUE(first.tryBecomeLast());
}
