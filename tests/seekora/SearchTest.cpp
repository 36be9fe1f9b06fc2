/*
 * Drives the search engine through SS_SearchStart and SS_SearchCancel on a temporary tree that
 * SetUp fills with pictures, PDFs, links and broken files. A test fills a SearchParam, and run
 * starts it and pumps the Qt event loop until the callback has recorded a finished call. The
 * callbacks have no context argument, so results land in two globals that must be cleared between
 * searches. Other tests call the filter, mount and name functions directly, or replace the
 * metadata query with a scripted one.
 */
#include "PdfBuilder.h"
#include "pdf/TextMatch.h"
#include "search/FileCriteria.h"
#include "search/QuerySource.h"
#include "seekora/Seekora.h"

#include "platform/ingesta/tags/ExifBuilder.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The callee writes 15 offsets through this pointer, in field order. The language does not enforce
// the 15 in a parameter, so both sides must agree on it.
extern "C" void seekora_c_field_offsets(size_t offsets[15]);
extern "C" int seekora_c_exports_present(void);

using namespace orvello::test;
namespace fs = std::filesystem;

namespace {

// What one request's callback received.
struct Received {
    std::vector<std::string> found;
    int finished = 0;
    bool offMainThread = false;
    void clear() { *this = {}; }
};

Received g_first;
Received g_second;

// Anything but a found status with a path counts as a finished call, so a found status with a null
// path would show up as one finish too many.
void Record(Received& into, const char* path, SEARCH_STATUS status)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        into.offMainThread = true;
    if (status == SearchStatusFound && path)
        into.found.emplace_back(path);
    else
        ++into.finished;
}

int FirstCallback(const char* path, SEARCH_STATUS status)
{
    Record(g_first, path, status);
    return 0;
}

int SecondCallback(const char* path, SEARCH_STATUS status)
{
    Record(g_second, path, status);
    return 0;
}

// Callbacks are expected on the main thread, so its event loop must run here; sleeping alone would
// wait in vain. done is asked again at the end, so a condition met in the last turn still counts.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

// The condition stays false, so the full time passes with events handled, and a surplus finished
// call can still arrive.
void Settle(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Lets mktime decide whether daylight saving time holds at that date, so the value matches
    // local wall time.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

void SetModified(const fs::path& path, time_t when)
{
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::string Jpeg(const std::vector<ExifTag>& primary, const std::vector<ExifTag>& exif)
{
    return JpegWithExif(TiffBlock(false, primary, exif));
}

// Pictures need this tag for an EXIF match: noversion.jpg has a fitting description but lacks the
// tag, and is expected in no EXIF result.
const ExifTag kExifVersion = UndefinedTag(0x9000, "0230");

// A folder tree with pictures, PDFs, other files, links and broken files.
class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_first.clear();
        g_second.clear();
        // An EXIF user comment: an 8-byte character code, then "Möwe" in little-endian UTF-16. The
        // lengths are given because the literals contain zero bytes, at which a plain conversion
        // would stop.
        const std::string comment = std::string("UNICODE\0", 8) + std::string("M\0\xF6\0w\0e\0", 8);
        write("photo1.JPG",
            Jpeg({AsciiTag(270, "Harbour at dusk"), AsciiTag(271, "Tamix"), AsciiTag(272, "Cam1")},
                {kExifVersion, AsciiTag(36867, "2024:05:06 07:08:09"), UndefinedTag(37510, comment)}));
        write("photo2.jpg", Jpeg({AsciiTag(271, "Other")}, {kExifVersion, AsciiTag(36868, "2020:01:01 12:00:00")}));
        write("photo3.jpeg", Jpeg({AsciiTag(270, "Harbour")}, {kExifVersion}));
        write(".hidden.jpg", Jpeg({AsciiTag(270, "Harbour")}, {kExifVersion}));
        write("noversion.jpg", Jpeg({AsciiTag(270, "Harbour")}, {}));
        write("zero.jpg", Jpeg({}, {kExifVersion, AsciiTag(36867, "0000:00:00 00:00:00")}));
        write("doc.pdf", seekora::test::PagesPdf({{seekora::test::TextLayer({"Invoice", " harbour fees"})}}));
        write("broken.pdf", "%PDF-1.4\ntrailer <<\n/Size 99999999999\n>>\nstartxref\n0\n");
        write("corrupt.jpg", "\xFF\xD8\xFF\xE1\xFF\xFF" + std::string(300, '\xAB'));
        write("notes.txt", "harbour");
        write("sub/deep.jpg", Jpeg({AsciiTag(270, "Harbour deep")}, {kExifVersion}));
        write("sub/sub2/deeper.pdf", seekora::test::PagesPdf({{seekora::test::TextLayer({"harbour"})}}));
        fs::create_directory_symlink(m_dir / "sub", m_dir / "link-to-sub");
        fs::create_symlink(m_dir / "photo1.JPG", m_dir / "link-photo.jpg");
        fs::create_symlink(m_dir / "missing.jpg", m_dir / "dangling.jpg");
        fs::create_symlink(m_dir / "loop.jpg", m_dir / "loop.jpg");
        // A walk that entered linked folders would go from sub back to the root and down again
        // without end.
        fs::create_symlink(m_dir.path(), m_dir / "sub" / "back-to-root");
        write("locked/inside.jpg", Jpeg({AsciiTag(270, "Harbour")}, {kExifVersion}));
        ::chmod((m_dir / "locked").c_str(), 0);
    }

    // Gives the folder its permissions back, since an ordinary user could not clear it otherwise,
    // and stops a search that a failed test left running before its tree goes away.
    void TearDown() override
    {
        ::chmod((m_dir / "locked").c_str(), 0700);
        SS_SearchCancel();
    }

    void write(const std::string& name, const std::string& bytes) { m_dir.write(name, bytes); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // The struct starts zeroed and holds no criterion yet. It borrows its strings and dates, and
    // the engine is given its address, so the struct and what it points to have to live until the
    // finished call.
    SearchParam request(int andMode = 1)
    {
        SearchParam param {};
        param.folderPath = m_root.c_str();
        param.isCheckSubFolder = 1;
        param.isAndSearch = static_cast<char>(andMode);
        param.folderKind = 2;
        param.callback = FirstCallback;
        return param;
    }

    // Runs the request to its finished call; answers the names found, relative to the tree.
    std::set<std::string> run(SearchParam& param)
    {
        g_first.clear();
        SS_SearchStart(&param);
        EXPECT_TRUE(WaitFor([] { return g_first.finished > 0; })) << "the search did not finish";
        EXPECT_FALSE(g_first.offMainThread);
        std::set<std::string> names;
        // Cuts the root and its slash: with root /tmp/t, /tmp/t/sub/deep.jpg becomes sub/deep.jpg.
        // The minimum keeps substr from throwing on a path shorter than the root.
        for (const std::string& found : g_first.found)
            names.insert(found.substr(std::min(found.size(), m_root.size() + 1)));
        EXPECT_EQ(names.size(), g_first.found.size()) << "a path was reported twice";
        return names;
    }

    // The lock on "locked" holds only for users without the power to ignore it.
    std::set<std::string> withLocked(std::set<std::string> names, bool matches) const
    {
        if (matches && ::geteuid() == 0)
            names.insert("locked/inside.jpg");
        return names;
    }

    TempDir m_dir;
    std::string m_root = m_dir.path().string();
};

using Names = std::set<std::string>;

} // namespace

TEST(SeekoraHeader, CompilesAsCWithTheFieldsInOrder)
{
    size_t offsets[15];
    seekora_c_field_offsets(offsets);
    const size_t expected[15] = {offsetof(SearchParam, fileNameKey), offsetof(SearchParam, keyword),
        offsetof(SearchParam, modStartDate), offsetof(SearchParam, modEndDate), offsetof(SearchParam, tokenStartDate),
        offsetof(SearchParam, tokenEndDate), offsetof(SearchParam, searchInExif), offsetof(SearchParam, searchInPDF),
        offsetof(SearchParam, isCheckSubFolder), offsetof(SearchParam, isDistinct), offsetof(SearchParam, isAndSearch),
        offsetof(SearchParam, fileList), offsetof(SearchParam, folderKind), offsetof(SearchParam, folderPath),
        offsetof(SearchParam, callback)};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(offsets[i], expected[i]) << i;
        if (i > 0) {
            EXPECT_GT(offsets[i], offsets[i - 1]) << i;
        }
    }
    EXPECT_TRUE(seekora_c_exports_present());
}

TEST_F(Search, RequestRule)
{
    const std::string empty;
    SearchParam nothing = request();
    EXPECT_EQ(run(nothing), Names {});
    EXPECT_EQ(g_first.finished, 1);

    // A keyword without searchInExif or searchInPDF has nowhere to be looked for, so the request
    // ends empty like one with no criterion.
    SearchParam keywordOnly = request();
    keywordOnly.keyword = "harbour";
    EXPECT_EQ(run(keywordOnly), Names {});

    // An empty name key is a request, with no name criterion: every searched type.
    SearchParam emptyName = request();
    emptyName.fileNameKey = empty.c_str();
    emptyName.isCheckSubFolder = 0;
    // notes.txt and photo3.jpeg have other extensions, .hidden.jpg is hidden, and dangling.jpg and
    // loop.jpg lead to no file. Broken contents do not matter to this request.
    EXPECT_EQ(run(emptyName),
        (Names {"photo1.JPG", "photo2.jpg", "noversion.jpg", "zero.jpg", "doc.pdf", "broken.pdf", "corrupt.jpg",
            "link-photo.jpg"}));
}

TEST_F(Search, FileNamesWithTheExtensionRule)
{
    SearchParam param = request();
    // Case is ignored in the key and in the extension, so photo1.JPG matches; photo3.jpeg fits by
    // name but its extension is not searched. With isDistinct the capitals must match.
    param.fileNameKey = "PHOTO";
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "photo2.jpg", "link-photo.jpg"}));
    param.isDistinct = 1;
    EXPECT_EQ(run(param), Names {});
    param.fileNameKey = "deep";
    param.isDistinct = 0;
    EXPECT_EQ(run(param), (Names {"sub/deep.jpg", "sub/sub2/deeper.pdf"}));
    param.isCheckSubFolder = 0;
    EXPECT_EQ(run(param), Names {});
}

TEST_F(Search, ModificationDatesAreInclusive)
{
    const time_t start = LocalTime(2023, 3, 1, 0, 0, 0);
    const time_t end = LocalTime(2023, 3, 31, 23, 59, 59);
    SetModified(m_dir / "photo1.JPG", start);
    SetModified(m_dir / "photo2.jpg", end);
    SetModified(m_dir / "zero.jpg", end + 1);
    SetModified(m_dir / "doc.pdf", start - 1);
    // New files would carry the present time, so these are moved a day before the range.
    // link-photo.jpg is absent from the result although its target fits: the link's own date
    // decides.
    for (const char* name :
        {"noversion.jpg", "broken.pdf", "corrupt.jpg", "sub/deep.jpg", "sub/sub2/deeper.pdf", "link-photo.jpg"})
        SetModified(m_dir / name, start - 86400);
    SearchParam param = request();
    param.modStartDate = &start;
    param.modEndDate = &end;
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "photo2.jpg"}));
}

TEST_F(Search, ExifKeywordInEveryTextTag)
{
    struct Case {
        const char* keyword;
        char distinct;
        Names found;
    };
    // The words sit in different tags: description (270), make (271), model (272) and the UTF-16
    // user comment. link-photo.jpg repeats photo1.JPG, because contents are read through the link.
    const Case cases[] = {
        {"harbour", 0, {"photo1.JPG", "link-photo.jpg", "sub/deep.jpg"}},
        {"harbour", 1, {}},
        {"cam1", 0, {"photo1.JPG", "link-photo.jpg"}},
        {"other", 0, {"photo2.jpg"}},
        {"MÖWE", 0, {"photo1.JPG", "link-photo.jpg"}},
    };
    for (const Case& c : cases) {
        SearchParam param = request();
        param.keyword = c.keyword;
        param.searchInExif = 1;
        param.isDistinct = c.distinct;
        const bool lockedMatches = std::string(c.keyword) == "harbour" && !c.distinct;
        EXPECT_EQ(run(param), withLocked(c.found, lockedMatches)) << c.keyword;
    }
}

TEST_F(Search, ExifShootingDates)
{
    const time_t dayStart = LocalTime(2024, 5, 6, 0, 0, 0);
    const time_t dayEnd = LocalTime(2024, 5, 6, 23, 59, 59);
    const time_t exact = LocalTime(2020, 1, 1, 12, 0, 0);
    SearchParam param = request();
    param.tokenStartDate = &dayStart;
    param.tokenEndDate = &dayEnd;
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "link-photo.jpg"}));
    // Only the digitized date: it stands in; both bounds inclusive.
    param.tokenStartDate = &exact;
    param.tokenEndDate = &exact;
    EXPECT_EQ(run(param), Names {"photo2.jpg"});
    // A missing end leaves the range open, so the 2024 picture joins. zero.jpg has only an
    // all-zero date and stays out.
    param.tokenEndDate = nullptr;
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "photo2.jpg", "link-photo.jpg"}));
}

TEST_F(Search, PdfPageText)
{
    SearchParam param = request();
    param.keyword = "HARBOUR";
    param.searchInPDF = 1;
    EXPECT_EQ(run(param), (Names {"doc.pdf", "sub/sub2/deeper.pdf"}));
    // The page holds "Invoice" and " harbour fees" as two strings; the match runs over their seam.
    param.keyword = "invoice harbour";
    EXPECT_EQ(run(param), Names {"doc.pdf"});
}

TEST_F(Search, AllCriteriaAndAnyCriterion)
{
    // With both content switches on, a hit in either kind of content meets the keyword. The name
    // is a second condition, which the PDFs and sub/deep.jpg fail.
    SearchParam param = request(1);
    param.fileNameKey = "photo";
    param.keyword = "harbour";
    param.searchInExif = 1;
    param.searchInPDF = 1;
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "link-photo.jpg"}));
    param.isAndSearch = 0;
    EXPECT_EQ(run(param),
        withLocked(
            {"photo1.JPG", "photo2.jpg", "link-photo.jpg", "sub/deep.jpg", "doc.pdf", "sub/sub2/deeper.pdf"}, true));
}

TEST_F(Search, FileListWithFoldersEnds)
{
    const std::string sub = path("sub");
    const std::string photo = path("photo1.JPG");
    const std::string gone = path("gone.jpg");
    const char* paths[] = {sub.c_str(), photo.c_str(), gone.c_str()};
    const SearchPathList list {paths, 3};
    SearchParam param = request();
    param.folderPath = nullptr;
    param.folderKind = 3;
    param.fileList = &list;
    param.fileNameKey = "";
    // The listed folder is walked, the picture taken as it is, and the missing gone.jpg dropped.
    // Without sub-folders the listed folder is skipped as a whole, even sub/deep.jpg directly
    // inside it.
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "sub/deep.jpg", "sub/sub2/deeper.pdf"}));
    param.isCheckSubFolder = 0;
    EXPECT_EQ(run(param), Names {"photo1.JPG"});
}

TEST_F(Search, NoFolderAndNoListFinishesEmpty)
{
    SearchParam param = request();
    param.folderPath = nullptr;
    param.fileNameKey = "photo";
    EXPECT_EQ(run(param), Names {});
    const std::string missing = path("no-such-folder");
    param.folderPath = missing.c_str();
    EXPECT_EQ(run(param), Names {});
}

TEST_F(Search, CancelEndsWithOneFinishedCall)
{
    for (int folder = 0; folder < 40; ++folder)
        for (int file = 0; file < 50; ++file)
            write("many/f" + std::to_string(folder) + "/p" + std::to_string(file) + ".jpg", "x");
    SearchParam param = request();
    param.fileNameKey = "p";
    SS_SearchStart(&param);
    // Cancels at once, with 2000 files (40 folders of 50) to go through. The caller still gets its
    // finished call, and the later Settle leaves time for a wrong second one to show.
    EXPECT_EQ(SS_SearchCancel(), 1);
    ASSERT_TRUE(WaitFor([] { return g_first.finished > 0; }));
    Settle(700);
    EXPECT_EQ(g_first.finished, 1);
    EXPECT_LT(g_first.found.size(), 2000u);
    EXPECT_FALSE(g_first.offMainThread);

    // A cancel with no search running changes nothing for the next search.
    EXPECT_EQ(SS_SearchCancel(), 1);
    param.folderPath = m_root.c_str();
    param.fileNameKey = "photo";
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "photo2.jpg", "link-photo.jpg"}));
}

TEST_F(Search, TwoStartsInARowGiveOneFinishedCall)
{
    SearchParam first = request();
    first.fileNameKey = "photo";
    SearchParam second = request();
    second.fileNameKey = "doc";
    second.callback = SecondCallback;
    SS_SearchStart(&first);
    SS_SearchStart(&second);
    // The predicate is the caller's own struct, not a copy, and the second start replaces it even
    // while the first search runs.
    EXPECT_EQ(gSearchPredicate, &second);
    ASSERT_TRUE(WaitFor([] { return g_first.finished + g_second.finished > 0; }));
    Settle(700);
    // The second start stops the running search and begins none of its own: the one finished call
    // goes to the second callback, with no results although doc.pdf would match.
    EXPECT_EQ(g_first.finished, 0);
    EXPECT_EQ(g_second.finished, 1);
    EXPECT_TRUE(g_second.found.empty());
}

TEST_F(Search, StartJustAfterAnEndGetsAFreshEngine)
{
    // The first request is refused, so its end is scheduled at once; the second
    // starts before the first's finished call and must run to its own end.
    SearchParam refused = request();
    SearchParam second = request();
    second.fileNameKey = "photo";
    second.callback = SecondCallback;
    SS_SearchStart(&refused);
    SS_SearchStart(&second);
    ASSERT_TRUE(WaitFor([] { return g_second.finished > 0; }));
    // Unlike a start during a running search, this gives both callbacks their own finished call,
    // and the second finds photo1.JPG, photo2.jpg and link-photo.jpg.
    Settle(700);
    EXPECT_EQ(g_first.finished, 1);
    EXPECT_EQ(g_second.finished, 1);
    EXPECT_EQ(g_second.found.size(), 3u);
}

TEST_F(Search, BadEntriesAreNotResults)
{
    SearchParam param = request(0);
    param.keyword = "harbour";
    param.searchInExif = 1;
    param.searchInPDF = 1;
    // Either criterion is enough here. loop.jpg, notes.txt and photo3.jpeg have the letter in
    // their names and .hidden.jpg has the keyword in its contents, so only the rules on entries
    // keep them out.
    param.fileNameKey = "o";
    const Names found = run(param);
    // Broken files with an "o" in their names are still found by the name.
    struct Entry {
        const char* name;
        bool reported;
    };
    const Entry entries[] = {{"broken.pdf", true}, {"corrupt.jpg", true}, {"noversion.jpg", true},
        {"dangling.jpg", false}, {"loop.jpg", false}, {"notes.txt", false}, {"photo3.jpeg", false},
        {".hidden.jpg", false}};
    for (const Entry& e : entries)
        EXPECT_EQ(found.count(e.name), e.reported ? 1u : 0u) << e.name;
    for (const std::string& name : found) {
        for (const char* linkedFolder : {"link-to-sub", "back-to-root"})
            EXPECT_EQ(name.find(linkedFolder), std::string::npos) << "entered a linked folder: " << name;
    }
}

TEST_F(Search, FilterAnswersAlikeWhetherOrNotTheKindIsKnown)
{
    using seekora::EntryKind;
    struct Case {
        const char* name;
        EntryKind listed; // as readdir reports it
        bool accepted;
        bool isFolder;
    };
    const Case cases[] = {
        {"photo1.JPG", EntryKind::File, true, false},
        {"notes.txt", EntryKind::File, false, false},
        {"sub", EntryKind::Folder, false, true},
        {"link-photo.jpg", EntryKind::Link, true, false},
        {"link-to-sub", EntryKind::Link, false, false},
        {"dangling.jpg", EntryKind::Link, false, false},
        {"loop.jpg", EntryKind::Link, false, false},
        {"gone.jpg", EntryKind::Unknown, false, false},
    };
    const int folder = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    for (const Case& c : cases) {
        // Some file systems give no entry type in readdir, so each entry is tried a second time as
        // Unknown and must get the same answer.
        for (const EntryKind kind : {c.listed, EntryKind::Unknown}) {
            // Starts with the wrong value, so an output the filter does not set fails the check.
            bool isFolder = !c.isFolder;
            const seekora::WalkedFile file {folder, c.name, c.name, m_root};
            EXPECT_EQ(seekora::defaultFilter(file, kind, seekora::kSearchAll, &isFolder), c.accepted) << c.name;
            EXPECT_EQ(isFolder, c.isFolder) << c.name;
        }
    }
    ::close(folder);
}

namespace {

// Differs from the 0 and 1 that the mount test's body returns and from 128 plus a signal number,
// so the parent can tell a skip from a failure.
constexpr int kCannotMount = 77;

// Opens without O_CREAT, since the targets are existing kernel files. The kernel does not take an
// id map in parts, hence the single write.
bool WriteSmallFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Runs `body` in a child process with a mount namespace of its own (and, for
// a user without the right to mount, a user namespace where it may), so that
// nothing it mounts is seen outside or outlives it. Answers the child's exit
// code: `body`'s answer, or kCannotMount where mounting is impossible.
int RunWithPrivateMounts(const std::function<int()>& body)
{
    // Taken before unshare: inside the new user namespace the ids read as the overflow id until
    // the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Empties the stdio buffers, or the child would inherit pending output and could print it a
    // second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return kCannotMount;
    if (child == 0) {
        // Root needs only the mount namespace; other users gain the right to mount inside a new
        // user namespace, where the system allows one.
        if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0)
            ::_exit(kCannotMount);
        // setgroups has to be denied first, or the kernel refuses the group map of an ordinary
        // user. A map of "0 1000 1" makes user 1000 appear as 0 inside.
        if (uid != 0 &&
            (!WriteSmallFile("/proc/self/setgroups", "deny") ||
                !WriteSmallFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteSmallFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")))
            ::_exit(kCannotMount);
        // Cuts propagation for the whole tree. Shared mounts can stay shared in a new namespace,
        // and the test's mounts would then appear outside as well.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kCannotMount);
        // No destructor of the parent's objects may run here: they would remove its folders.
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A child killed by signal 11 gives 139, which is neither success nor a skip.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// A volume mounted inside the searched folder (a memory file system, a folder
// bound from elsewhere) is not walked; the folders of the searched volume are.
TEST_F(Search, VolumesMountedInsideTheFolderAreNotWalked)
{
    TempDir elsewhere;
    elsewhere.write("bound/bound.jpg", Jpeg({AsciiTag(270, "Harbour")}, {kExifVersion}));
    fs::create_directory(m_dir / "mnt-memory");
    fs::create_directory(m_dir / "mnt-bound");
    const std::string memory = path("mnt-memory");
    const std::string bound = path("mnt-bound");
    const std::string source = (elsewhere / "bound").string();
    const int code = RunWithPrivateMounts([&] {
        // A bind mount may sit on the same device as the folder around it, so comparing device
        // numbers could find the tmpfs and still miss this one.
        if (::mount("orvello-test", memory.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            ::mount(source.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return kCannotMount;
        // A failed gtest check in the child does not reach the parent's test result, so failures
        // are counted, printed and turned into the exit code.
        int failures = 0;
        const auto fail = [&failures](const std::string& what) {
            std::fprintf(stderr, "mount check failed: %s\n", what.c_str());
            ++failures;
        };
        const std::string picture = Jpeg({AsciiTag(270, "Harbour")}, {kExifVersion});
        if (std::FILE* file = std::fopen((memory + "/memory.jpg").c_str(), "we")) {
            std::fwrite(picture.data(), 1, picture.size(), file);
            std::fclose(file);
        }
        const int folder = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string table = orvello::test::readFile("/proc/self/mountinfo");
        const std::string resolved = fs::canonical(m_dir.path()).string();
        struct Case {
            const char* name;
            bool mountPoint;
        };
        for (const Case c : {Case {"mnt-memory", true}, Case {"mnt-bound", true}, Case {"sub", false}}) {
            if (seekora::isMountPoint(folder, c.name) != c.mountPoint)
                fail(std::string("isMountPoint ") + c.name);
            if (seekora::isAlias(path(c.name)) != c.mountPoint)
                fail(std::string("isAlias ") + c.name);
            if (seekora::isListedMountPoint(table, resolved + "/" + c.name) != c.mountPoint)
                fail(std::string("mount table ") + c.name);
            bool isFolder = false;
            seekora::defaultFilter(
                {folder, c.name, c.name, m_root}, seekora::EntryKind::Folder, seekora::kSearchAll, &isFolder);
            if (isFolder == c.mountPoint)
                fail(std::string("filter ") + c.name);
        }
        ::close(folder);
        SearchParam param = request(0);
        param.fileNameKey = ".jpg";
        const Names found = run(param);
        for (const char* name : {"mnt-memory/memory.jpg", "mnt-bound/bound.jpg"}) {
            if (found.count(name))
                fail(std::string("walked into ") + name);
        }
        if (!found.count("sub/deep.jpg"))
            fail("the searched volume's own sub-folder was not walked");
        // A mount point named in a file list is not walked either.
        const char* paths[] = {memory.c_str(), bound.c_str()};
        const SearchPathList list {paths, 2};
        param.folderPath = nullptr;
        param.folderKind = 3;
        param.fileList = &list;
        if (!run(param).empty())
            fail("walked a mount point of the file list");
        return failures == 0 ? 0 : 1;
    });
    if (code == kCannotMount)
        GTEST_SKIP() << "mounting is not possible here";
    EXPECT_EQ(code, 0) << "the child's report is above";
}

TEST(MountTable, MountPointsAreReadFromTheFifthFieldWithTheirEscapes)
{
    // The fifth field of a line is the mount point and the fourth the root within its file system.
    // Names are escaped in octal: \040 is a blank, \134 a backslash. The last line has no line
    // feed and must still be read.
    const std::string table = "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                              "40 22 8:1 /photos /media/My\\040Photos rw - ext4 /dev/sda1 rw\n"
                              "41 22 8:1 /x /srv/back\\134slash rw - ext4 /dev/sda1 rw";
    struct Case {
        const char* path;
        bool listed;
    };
    // /photos and / stand only in the fourth field, /media is only the beginning of a mount point,
    // and the escaped spelling is not the real name.
    const Case cases[] = {{"/proc", true}, {"/media/My Photos", true}, {"/media/My\\040Photos", false},
        {"/srv/back\\slash", true}, {"/photos", false}, {"/", false}, {"/media", false}};
    for (const Case& c : cases)
        EXPECT_EQ(seekora::isListedMountPoint(table, c.path), c.listed) << c.path;
}

namespace {

// Takes over the given descriptor and closes it even when the step fails; the answer is the next
// folder or -1. A chain of steps thus keeps one descriptor open.
int Descend(int folder, const char* name)
{
    const int next = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(folder);
    return next;
}

// A chain of folders longer than PATH_MAX below `root` with one file at its
// bottom, made and removed through descriptors, since no path reaches it.
class DeepChain {
public:
    // Each level adds 17 characters with its slash, so 600 levels make 10200, well over a PATH_MAX
    // of 4096.
    static constexpr int kLevels = 600;
    static constexpr const char* kLevel = "one-level-deeper";

    DeepChain(const std::string& root, const std::string& name, const std::string& bytes, time_t modified)
        : m_root(root)
        , m_name(name)
        , m_path(root)
    {
        int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < kLevels && folder >= 0; ++level) {
            ::mkdirat(folder, kLevel, 0700);
            folder = Descend(folder, kLevel);
            m_path += std::string("/") + kLevel;
        }
        m_path += "/" + name;
        const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file >= 0) {
            m_written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            // Set after the write, which would change the modification time again.
            const timespec times[2] = {{modified, 0}, {modified, 0}};
            ::futimens(file, times);
            ::close(file);
        }
        ::close(folder);
    }

    // Goes down to the last folder, removes the file, then climbs with ".." and removes at each
    // step the folder just left, which is empty by then.
    ~DeepChain()
    {
        int folder = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < kLevels && folder >= 0; ++level)
            folder = Descend(folder, kLevel);
        ::unlinkat(folder, m_name.c_str(), 0);
        for (int level = 0; level < kLevels && folder >= 0; ++level) {
            folder = Descend(folder, "..");
            ::unlinkat(folder, kLevel, AT_REMOVEDIR);
        }
        ::close(folder);
    }

    bool written() const { return m_written; }
    const std::string& path() const { return m_path; }

private:
    std::string m_root;
    std::string m_name;
    std::string m_path;
    bool m_written = false;
};

// Lowers the number of descriptors the process may open, for one test.
class DescriptorLimit {
public:
    // Allows as many descriptors as are open now plus the headroom: with 10 open and a headroom of
    // 64 the limit is 74.
    explicit DescriptorLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        // New descriptors take the lowest free numbers, below the limit.
        rlim_t open = 0;
        for (auto entry = fs::directory_iterator("/proc/self/fd"); entry != fs::directory_iterator(); ++entry)
            ++open;
        // Only the soft limit is lowered. The hard limit stays, since an ordinary user could not
        // raise it again in the destructor.
        rlimit lowered = m_saved;
        lowered.rlim_cur = open + headroom;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved {};
};

} // namespace

TEST_F(Search, FilesDeeperThanPathMaxAreFound)
{
    const time_t dayStart = LocalTime(2022, 7, 1, 0, 0, 0);
    const time_t dayEnd = LocalTime(2022, 7, 1, 23, 59, 59);
    const DeepChain chain(
        m_root, "bottom.jpg", Jpeg({AsciiTag(270, "Lighthouse keeper")}, {kExifVersion}), dayStart + 3600);
    ASSERT_TRUE(chain.written());
    ASSERT_GT(chain.path().size(), static_cast<size_t>(PATH_MAX));
    struct Case {
        const char* criterion;
        std::function<void(SearchParam&)> set;
    };
    const Case cases[] = {
        {"name", [](SearchParam& p) { p.fileNameKey = "bottom"; }},
        {"EXIF keyword",
            [](SearchParam& p) {
                p.keyword = "lighthouse";
                p.searchInExif = 1;
            }},
        {"modification date",
            [&](SearchParam& p) {
                p.modStartDate = &dayStart;
                p.modEndDate = &dayEnd;
            }},
    };
    for (const Case& c : cases) {
        SearchParam param = request();
        c.set(param);
        run(param);
        EXPECT_EQ(g_first.found, std::vector<std::string> {chain.path()}) << c.criterion;
    }
}

TEST_F(Search, WideTreesKeepFewFoldersOpen)
{
    // Every folder has a sub-folder: a walk that kept each folder open until its
    // sub-folders were walked would run out of descriptors here.
    constexpr size_t kFolders = 300;
    for (size_t i = 0; i < kFolders; ++i)
        write("wide/w" + std::to_string(i) + "/inner/spot" + std::to_string(i) + ".jpg", "x");
    // Set after the 300 folders are written and lifted at the end of the scope. The 64 spare
    // descriptors are fewer than the folders, so the walk must close them as it goes.
    const DescriptorLimit limit(64);
    SearchParam param = request();
    param.fileNameKey = "spot";
    EXPECT_EQ(run(param).size(), kFolders);
}

TEST_F(Search, FilesSwappedForFifosDuringTheWalkAreSkipped)
{
    // x.pdf and x.jpg keep changing between a plain file and a FIFO, so that the
    // walk lists a file and then opens a FIFO.
    std::atomic<bool> stop {false};
    // rename replaces the target in one step, so the walk meets a file or a FIFO, not a gap
    // between them. A blocking open of a FIFO for reading waits for a writer, and none comes here,
    // so such a walk would run into the time limit of run.
    std::thread swapper([&] {
        while (!stop) {
            for (const char* name : {"x.pdf", "x.jpg"}) {
                const std::string fifo = path(".fifo");
                const std::string file = path(".file");
                ::mkfifo(fifo.c_str(), 0600);
                ::rename(fifo.c_str(), path(name).c_str());
                write(".file", "not this");
                ::rename(file.c_str(), path(name).c_str());
            }
        }
    });
    SearchParam pdfText = request(1);
    pdfText.keyword = "harbour";
    pdfText.searchInPDF = 1;
    SearchParam anyContent = request(0);
    anyContent.keyword = "harbour";
    anyContent.searchInPDF = 1;
    anyContent.searchInExif = 1;
    for (int round = 0; round < 2; ++round) {
        for (SearchParam* param : {&pdfText, &anyContent}) {
            const Names found = run(*param);
            EXPECT_EQ(found.count("x.pdf") + found.count("x.jpg"), 0u);
            EXPECT_EQ(found.count("doc.pdf"), 1u);
        }
    }
    stop = true;
    // The thread must be joined before its object is destroyed, or the process ends, and before
    // the fixture's folder goes. An ASSERT in the loop above would leave the function without this
    // join.
    swapper.join();
}

TEST(FileNameMatch, BytesThatAreNotUtf8ReadAsReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string text;
        std::u32string decoded;
    };
    // A sequence cut short gives one U+FFFD for its valid beginning, as with E2 82. Otherwise each
    // bad byte gives one: C0 AF yields two, and ED A0 80 three, since A0 may not follow ED. Some
    // literals are split because a hex escape would take the letter b as a digit.
    const Case cases[] = {
        {"Latin 1 letter", "caf\xE9s", U"caf\uFFFDs"},
        {"lone continuation bytes",
            "a\x80\xBF"
            "b",
            U"a\uFFFD\uFFFDb"},
        {"cut three-byte sequence",
            "a\xE2\x82"
            "b",
            U"a\uFFFDb"},
        {"sequence cut by the end", "a\xF0\x9F\x98", U"a\uFFFD"},
        {"overlong form", "\xC0\xAFx", U"\uFFFD\uFFFDx"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"valid text unchanged", "\xE6\x97\xA5\xF0\x9F\x98\x80", U"\u65E5\U0001F600"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seekora::DecodeUtf8Replacing(c.text), c.decoded) << c.name;
    EXPECT_TRUE(seekora::keyWordSearch("Caf\xE9 HARBOUR.jpg", "harbour", false));
    EXPECT_TRUE(seekora::keyWordSearch("Caf\xE9 HARBOUR.jpg", "Caf", true));
    // These three bytes are U+FFFD in UTF-8, the character that the name's byte E9 is read as. The
    // raw byte E9 in a key does not match it, and neither does a proper é.
    EXPECT_TRUE(seekora::keyWordSearch("Caf\xE9 HARBOUR.jpg", "\xEF\xBF\xBD", true));
    EXPECT_FALSE(seekora::keyWordSearch("Caf\xE9 HARBOUR.jpg", "Caf\xE9", true));
    EXPECT_FALSE(seekora::keyWordSearch("Caf\xE9 HARBOUR.jpg", "caf\xC3\xA9", false));
}

TEST_F(Search, NamesThatAreNotUtf8AreFoundAndReportedAsTheirBytes)
{
    const std::string name = "caf\xE9 harbour.jpg";
    write(name, "x");
    const time_t when = LocalTime(2021, 6, 1, 12, 0, 0);
    SetModified(m_dir / name, when);
    SearchParam byName = request();
    byName.fileNameKey = "HARBOUR";
    SearchParam byDate = request();
    byDate.modStartDate = &when;
    byDate.modEndDate = &when;
    for (SearchParam* param : {&byName, &byDate}) {
        // The name comes back with its raw byte E9, not with the three bytes of U+FFFD; otherwise
        // the open below would fail.
        EXPECT_EQ(run(*param), Names {name});
        ASSERT_EQ(g_first.found.size(), 1u);
        const int fd = ::open(g_first.found[0].c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << "the reported path does not open the file";
        if (fd >= 0)
            ::close(fd);
    }
}

namespace {

// A scripted metadata query: it reports its results, then ends after a delay.
class FakeQuery : public seekora::QuerySource {
public:
    static inline std::vector<std::string> s_results;
    static inline int s_finishAfter = 0;
    static inline int s_started = 0;
    static inline bool s_finishedSent = false;

    bool start(const Request&) override
    {
        ++s_started;
        s_finishedSent = false;
        QTimer::singleShot(50, QCoreApplication::instance(), [this] {
            m_results = s_results;
            if (gathered)
                gathered();
        });
        QTimer::singleShot(s_finishAfter, QCoreApplication::instance(), [this] {
            s_finishedSent = true;
            if (finished && !m_stopped)
                finished();
        });
        return true;
    }
    void stop() override { m_stopped = true; }
    std::vector<std::string> results() const override { return m_results; }

private:
    std::vector<std::string> m_results;
    bool m_stopped = false;
};

} // namespace

TEST_F(Search, QueryAndContentWalkBothEndBeforeTheFinishedCall)
{
    seekora::SetQuerySourceFactory([] { return std::make_unique<FakeQuery>(); });
    FakeQuery::s_results = {path("photo1.JPG"), path("sub/deep.jpg"), path("photo2.jpg")};
    // Long after the walk of this small folder should be done, so a request that ended with the
    // walk alone would be caught by the check in the wait.
    FakeQuery::s_finishAfter = 2500;
    FakeQuery::s_started = 0;
    SearchParam param = request(0);
    param.isCheckSubFolder = 0;
    // The query answers the name criterion and the walk the PDF text. link-photo.jpg also fits the
    // key, but the scripted query does not report it, so it is missing until the walk serves names
    // below.
    param.fileNameKey = "photo";
    param.keyword = "invoice";
    param.searchInPDF = 1;
    bool finishedBeforeQuery = false;
    g_first.clear();
    SS_SearchStart(&param);
    ASSERT_TRUE(WaitFor([&] {
        if (g_first.finished > 0 && !FakeQuery::s_finishedSent)
            finishedBeforeQuery = true;
        return g_first.finished > 0;
    }));
    EXPECT_FALSE(finishedBeforeQuery);
    EXPECT_EQ(FakeQuery::s_started, 1);
    // Query hits outside the folder itself are dropped without sub-folders; the walk finds the PDF.
    const std::set<std::string> found(g_first.found.begin(), g_first.found.end());
    EXPECT_EQ(found, (std::set<std::string> {path("photo1.JPG"), path("photo2.jpg"), path("doc.pdf")}));

    // Without permission for queries, the walk serves the request alone.
    EXPECT_EQ(useSpotlight(0), 0);
    FakeQuery::s_started = 0;
    param.keyword = nullptr;
    param.searchInPDF = 0;
    EXPECT_EQ(run(param), (Names {"photo1.JPG", "photo2.jpg", "link-photo.jpg"}));
    EXPECT_EQ(FakeQuery::s_started, 0);
    // Both settings hold for the whole process, so later tests would otherwise run without queries
    // or with the scripted one.
    useSpotlight(1);
    seekora::SetQuerySourceFactory(nullptr);
}
