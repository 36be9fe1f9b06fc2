// What a save killed half-way leaves in the folder it saved into, and how
// the next save there clears it without touching what a running copy writes.

#include "SaveFixture.h"

#include "pictureview/save/SaveFiles.h"

#include "support/HeldChild.h"
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Another copy saving into `folder`: a forked child that starts writing a
// file there, says so and then waits, mid-write, until it is killed.
HeldChild savingCopy(const std::filesystem::path& folder)
{
    return HeldChild([folder] {
        // Kept until the child is killed, as a save in progress keeps it.
        static TemporaryFile output;
        if (output.create(folder, ".jpg") != platform::noErr)
            return false;
        const int fd = ::open(output.spec().path().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        return fd >= 0 && ::write(fd, "\xff\xd8\xff\xe0 half a picture", 20) == 20;
    });
}

std::vector<std::string> hiddenIn(const std::filesystem::path& folder)
{
    std::vector<std::string> hidden;
    for (const std::string& name : namesIn(folder)) {
        if (name.starts_with("."))
            hidden.push_back(name);
    }
    return hidden;
}

void makeOld(const std::filesystem::path& file)
{
    struct timespec times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class LeftoversTest : public SaveFixture { };

TEST_F(LeftoversTest, TheNextSaveClearsWhatAKilledSaveLeftButNotWhatARunningOneWrites)
{
    const QString page = picture("page.png", 30, 20);
    HeldChild killed = savingCopy(dir("dest"));
    ASSERT_TRUE(killed.ready());
    const std::vector<std::string> leftBehind = hiddenIn(dir("dest"));
    ASSERT_EQ(leftBehind.size(), 1u);
    killed.kill();
    ASSERT_EQ(hiddenIn(dir("dest")), leftBehind) << "a kill leaves the file being written";

    HeldChild running = savingCopy(dir("dest"));
    ASSERT_TRUE(running.ready());
    std::vector<std::string> inUse = hiddenIn(dir("dest"));
    std::erase(inUse, leftBehind.front());
    ASSERT_EQ(inUse.size(), 1u);

    platform::FSSpec saved {dir("dest"), "IMG.jpg"};
    ASSERT_EQ(m_engine.mExe_SaveJPEG(page, saved), platform::noErr);
    EXPECT_EQ(hiddenIn(dir("dest")), inUse) << "the killed save's file went, the running one's stays";

    running.kill();
    platform::FSSpec next {dir("dest"), "IMG_0001.jpg"};
    ASSERT_EQ(m_engine.mExe_SaveJPEG(page, next), platform::noErr);
    EXPECT_EQ(namesIn(dir("dest")), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg"}));
}

// Earlier versions left a second name of the PDF they appended to, or an
// empty reservation, under ".orvello-XXXXXX.<extension>" beside the saved file.
TEST_F(LeftoversTest, OldTemporariesOfEarlierCopiesGoWithTheNextSave)
{
    const std::filesystem::path users = m_root.write("dest/Report.pdf", "%PDF-1.4 the user's own");
    ASSERT_EQ(::link(users.c_str(), (dir("dest") / ".orvello-Ab12Cd.pdf").c_str()), 0);
    makeOld(dir("dest") / ".orvello-Ab12Cd.pdf");
    makeOld(m_root.write("dest/.orvello-Qw34Er.jpg", ""));
    makeOld(m_root.write("dest/.orvello-Zx56Cv.tif", ""));
    m_root.write("dest/.orvello-Fr78Sh.jpg", ""); // newer than this copy: may be another's
    makeOld(m_root.write("dest/.orvello-notes.txt", "not a name of ours"));

    platform::FSSpec saved {dir("dest"), "IMG.jpg"};
    ASSERT_EQ(m_engine.mExe_SaveJPEG(picture("page.png", 30, 20), saved), platform::noErr);
    EXPECT_EQ(namesIn(dir("dest")),
        (std::vector<std::string> {".orvello-Fr78Sh.jpg", ".orvello-notes.txt", "IMG.jpg", "Report.pdf"}));
    EXPECT_EQ(readFile(users), "%PDF-1.4 the user's own");
}

} // namespace
