// Files that are not what their names say: FIFOs and huge sparse files.
#include "PdfBuilder.h"
#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"
#include "search/ExifAnalysis.h"
#include "stream/FileShims.h"
#include "stream/IOStream.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace seekora;
using namespace seekora::test;

namespace {

// Runs `open` on another thread; answers whether it came back within a few seconds
// with `result`. A reader still blocked on the FIFO is then let go by a writer.
bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<bool()>& open, bool* result)
{
    auto running = std::async(std::launch::async, open);
    if (running.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        *result = running.get();
        return true;
    }
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    running.wait();
    if (writer >= 0)
        ::close(writer);
    return false;
}

} // namespace

TEST(HostileFile, FifoInAFilesPlaceIsRefusedWithoutWaiting)
{
    orvello::test::TempDir dir;
    const std::string pdf = (dir / "x.pdf").string();
    const std::string jpg = (dir / "x.jpg").string();
    ASSERT_EQ(::mkfifo(pdf.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(jpg.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::function<bool(const std::string&)> open;
    };
    const auto stream = [](unsigned short mode) {
        return [mode](const std::string& path) {
            CFileStream file;
            return file.CreateFileStream(path.c_str(), 0, nullptr) && file.Open(mode);
        };
    };
    const Case cases[] = {
        {"PDF reader", pdf, [](const std::string& path) { return CPDFFile().Open(path.c_str()); }},
        {"PDF reader on a picture name", jpg, [](const std::string& path) { return CPDFFile().Open(path.c_str()); }},
        {"EXIF reader", jpg,
            [](const std::string& path) { return ExifAnalysis::startExifAnalysisAtPath(path) != nullptr; }},
        {"file stream for reading", pdf, stream(kStreamRead)},
        {"file stream for writing", pdf, stream(kStreamWrite)},
        {"file stream for both", pdf, stream(kStreamRead | kStreamWrite)},
        {"file handle", pdf,
            [](const std::string& path) {
                HANDLE handle = CreateFile(path.c_str(), GENERIC_READ);
                return handle && CloseHandle(handle);
            }},
    };
    for (const Case& c : cases) {
        bool opened = true;
        EXPECT_TRUE(ReturnsWithoutWaiting(
            c.path, [&] { return c.open(c.path); }, &opened))
            << c.name;
        EXPECT_FALSE(opened) << c.name;
    }
}

namespace {

// A 4 GB file that is a hole but for `head` at its start and `tail` at its end.
std::string SparseFile(const orvello::test::TempDir& dir, const std::string& name, const std::string& head,
    const std::string& tail = std::string())
{
    constexpr off_t kSize = off_t(4) << 30;
    const std::string path = (dir / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    if (!tail.empty()) {
        EXPECT_EQ(::pwrite(fd, tail.data(), tail.size(), kSize - static_cast<off_t>(tail.size())),
            static_cast<ssize_t>(tail.size()));
    }
    EXPECT_EQ(::ftruncate(fd, kSize), 0);
    ::close(fd);
    return path;
}

// Opens the file in a child process whose memory may grow by at most `room`
// bytes beyond what it holds already; answers the child's exit status: 0 for a
// refused file, 1 for an opened one, anything else for a failure (such as memory
// running out). Under the address sanitizer, whose shadow memory takes address
// space of its own, the growth is not limited.
int OpenInBoundedChild(const std::string& path, [[maybe_unused]] rlim_t room)
{
    const pid_t child = ::fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        const struct rlimit limit {
            now + room, now + room
        };
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        // The child is a copy of the test runner: nothing may return into it.
        int code = 2;
        try {
            CPDFFile file;
            code = file.Open(path.c_str()) ? 1 : 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(HostileFile, SparsePdfIsRefusedWithinBoundedMemory)
{
    orvello::test::TempDir dir;
    constexpr int64_t kFileSize = int64_t(4) << 30;
    // As many objects as a 4 GB file could list.
    const std::string size = std::to_string(kFileSize / 20);
    const std::string header = "%PDF-1.4\n";
    const std::string trailer = "trailer <<\n/Size " + size + " /Root 1 0 R\n>>\n";
    // A table at the end of the file with one entry for an object numbered far beyond it.
    const std::string farSection = "xref\n200000000 1\n0000000009 00000 n \n" + trailer + "startxref\n";
    const std::string farTail = "\n" + farSection + "XXXXXXXXXX\n%%EOF\n";
    const std::string farOffset = std::to_string(kFileSize - static_cast<int64_t>(farTail.size()) + 1);
    struct Case {
        const char* name;
        std::string head;
        std::string tail;
    };
    const Case cases[] = {
        {"a header, then nothing", header, ""},
        {"trailer at the start", header + "xref\n0 1\n0000000000 65535 f \n" + trailer + "startxref\n9\n%%EOF\n", ""},
        {"table at the start, trailer at the end", header + "xref\n0 3\n0000000000 65535 f \n",
            "\n" + trailer + "startxref\n9\n%%EOF\n"},
        {"table in the hole", header, "\n" + trailer + "startxref\n1000000\n%%EOF\n"},
        {"one object numbered far beyond the table", header, "\n" + farSection + farOffset + "\n%%EOF\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenInBoundedChild(SparseFile(dir, "x.pdf", c.head, c.tail), rlim_t(256) << 20), 0) << c.name;
}

TEST(HostileFile, CancelEndsTheReading)
{
    orvello::test::TempDir dir;
    const std::string path = dir.write("hello.pdf", PagesPdf({{TextLayer({"Hello"})}})).string();
    std::atomic<bool> cancel {true};
    CPDFFile file;
    EXPECT_FALSE(file.Open(path.c_str(), &cancel));
    cancel = false;
    ASSERT_TRUE(file.Open(path.c_str(), &cancel));
    EXPECT_TRUE(file.FindText("hello", 0, kSearchEncodingMacRoman));
    cancel = true;
    EXPECT_FALSE(file.FindText("hello", 0, kSearchEncodingMacRoman));
}
