// Appending pages to a PDF the user chose: the chosen file is only read, the
// result is a new regular file, and a PDF that cannot take the pages (cut
// page tree, encryption) fails the save leaving nothing.

#include "SaveFixture.h"

#include "platform/emitra/CEmitra.h"
#include "platform/ingesta/pdf/PdfPages.h"

#include <QProcess>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Tests here build or borrow a PDF in a temporary folder, append a small new page to it, and check
// the error code, the page counts and what is left in the folders. Two routes are driven: append()
// calls the one-file writer directly, while the queue route scripts the dialog, calls mAct_SavePDF
// and lets runQueue do the work, so alerts and dialogs can be checked too. WriteWatch adds the
// kernel's own record of changes to a chosen file. Tests that need a sample from this folder skip
// themselves when it is not installed.
const std::filesystem::path kShippedPdfs = "/usr/share/gocode/src/github.com/jung-kurt/gofpdf/pdf";

// Counts with the program's own PDF reader, so a result has to be readable by the program as well
// as present.
int pagesOf(const std::filesystem::path& pdf)
{
    return platform::pdf::getPDFNumOfPages(platform::FSSpec::fromPath(QString::fromStdString(pdf.string())));
}

// lstat describes the name itself where stat would follow it, so a result that was merely a link
// to the original cannot pass for a regular file. The word struct is needed because a function
// shares the name stat. On failure the test is marked failed and a zeroed record comes back:
// ASSERT cannot be used in a function that returns a value.
struct stat lstatOf(const std::filesystem::path& path)
{
    struct stat info { };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Watches a file and its folder for anything written, created or changed.
class WriteWatch {
public:
    // IN_NONBLOCK lets seen() stop at an empty queue instead of waiting for an event that ought
    // not to come.
    explicit WriteWatch(const std::filesystem::path& file)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Opening and reading raise other events, which are left out, so a mere reader goes
        // unrecorded. IN_ATTRIB counts a chmod as a change, so permissions have to be set before
        // the watch starts.
        constexpr std::uint32_t changes = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
        // Names coming and going in the folder: a scratch file that is created and removed again
        // still leaves its events here.
        constexpr std::uint32_t entries = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
        // The first failing step ends the chain and leaves m_ok false. Check ok() before relying
        // on seen(), because a watch that was not set up reports nothing, just as an untouched
        // file does.
        m_ok = m_fd >= 0 && ::inotify_add_watch(m_fd, file.c_str(), changes) >= 0 &&
            ::inotify_add_watch(m_fd, file.parent_path().c_str(), changes | entries) >= 0;
    }
    ~WriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_ok; }
    // What was seen since the watch began, one line per event; empty when nothing.
    std::string seen() const
    {
        std::string events;
        // The buffer is read as inotify_event records and needs their alignment. It must also hold
        // at least one event with the longest file name, or read() fails instead of returning part
        // of it.
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        // Reading takes the events off the queue, so a second call returns just what happened
        // since the first. The loop ends when read() gives -1 because nothing is left.
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                events += "mask " + std::to_string(event->mask) + " " + (event->len ? event->name : "") + "\n";
                // Records vary in length. len counts the name with its null padding and is 0 for
                // an event on the watched file itself; after a 16-byte header and a name padded to
                // 16 bytes, the next record starts 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int m_fd = -1;
    bool m_ok = false;
};

class AppendTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        // The picture stays in "src" for the whole test, so a listing of that folder has to expect
        // new.png.
        m_newPage = platform::FSSpec::fromPath(picture("new.png", 15, 15));
    }

    // A PDF the program made, with `pages` pages, in "src".
    std::filesystem::path familyPDF(const std::string& name, int pages)
    {
        std::vector<platform::FSSpec> sources;
        for (int n = 0; n < pages; ++n)
            sources.push_back(platform::FSSpec::fromPath(picture(name + std::to_string(n) + ".png", 40, 30)));
        const std::filesystem::path path = dir("src") / name;
        EXPECT_EQ(
            platform::CEmitra::ExportToPDF(sources, platform::FSSpec {dir("src"), name}, false, 0), platform::noErr);
        // The source pictures go once the PDF holds their pages, so that a later listing of "src"
        // shows the PDF without them.
        for (const platform::FSSpec& source : sources)
            std::filesystem::remove(source.path());
        return path;
    }

    // Appends one new page to `chosen` through the one-file writer, into "dest" as `name`.
    platform::OSErr append(const std::filesystem::path& chosen, const std::string& name, platform::FSSpec* written)
    {
        const std::vector<platform::FSSpec> pages {m_newPage};
        // The folder and the last name are passed on as given. A link is not resolved here, so the
        // writer itself has to cope with being handed one.
        const platform::FSSpec target {chosen.parent_path(), chosen.filename().string()};
        platform::FSSpec dest {dir("dest"), name};
        const platform::OSErr error = m_engine.mExe_SaveMultiPDF(pages, dest, false, 0, &target);
        if (written)
            *written = dest;
        return error;
    }

    platform::FSSpec m_newPage;
};

// Covers a relative link, an absolute one and a link to a link. The first is used again at the
// end: had an earlier round grown the original, the count would then be higher than 4.
TEST_F(AppendTest, AChosenLinkIsOnlyReadAndTheResultIsANewRegularFile)
{
    const std::filesystem::path original = familyPDF("original.pdf", 3);
    const std::string before = readFile(original);
    std::filesystem::create_directories(dir("links"));
    // A relative target is resolved from the folder holding the link, here "links", hence the step
    // up to reach "src".
    std::filesystem::create_symlink("../src/original.pdf", dir("links") / "relative.pdf");
    std::filesystem::create_symlink(original, dir("links") / "absolute.pdf");
    std::filesystem::create_symlink("relative.pdf", dir("links") / "link-to-link.pdf");
    // Taken before the first append, to tell a new file from the original under another name.
    const ino_t originalInode = lstatOf(original).st_ino;
    int n = 0;
    for (const char* chosen : {"relative.pdf", "absolute.pdf", "link-to-link.pdf", "relative.pdf"}) {
        SCOPED_TRACE(chosen);
        platform::FSSpec written;
        ASSERT_EQ(append(dir("links") / chosen, "Joined" + std::to_string(n++) + ".pdf", &written), platform::noErr);
        const struct stat result = lstatOf(written.path());
        EXPECT_TRUE(S_ISREG(result.st_mode)) << "the new file is no link";
        EXPECT_EQ(result.st_nlink, 1u) << "the new file is no second name of another";
        EXPECT_NE(result.st_ino, originalInode);
        // Three pages of the original and the one appended.
        EXPECT_EQ(pagesOf(written.path()), 4);
        EXPECT_EQ(readFile(original), before) << "the original is left as it was";
        EXPECT_EQ(pagesOf(original), 3);
        EXPECT_EQ(lstatOf(original).st_nlink, 1u);
    }
    // The link still holds its own text, so it was neither replaced by a file nor pointed
    // elsewhere.
    EXPECT_EQ(std::filesystem::read_symlink(dir("links") / "link-to-link.pdf"), "relative.pdf");
    EXPECT_EQ(namesIn(dir("src")), (std::vector<std::string> {"new.png", "original.pdf"}));
    EXPECT_EQ(
        namesIn(dir("dest")), (std::vector<std::string> {"Joined0.pdf", "Joined1.pdf", "Joined2.pdf", "Joined3.pdf"}));
}

// The permissions alone would not stop a process running as root, so the watch and the byte
// comparison check separately that nothing was written.
TEST_F(AppendTest, AReadOnlyPdfIsAddedToWithoutBeingWritten)
{
    const std::filesystem::path original = familyPDF("original.pdf", 2);
    const std::string before = readFile(original);
    std::filesystem::permissions(original, std::filesystem::perms(0444));
    // Not even a scratch file beside it: the folder may be read-only too.
    std::filesystem::permissions(dir("src"), std::filesystem::perms(0555));
    // Started after both permission changes, which would otherwise be recorded as IN_ATTRIB
    // events.
    WriteWatch watch(original);
    ASSERT_TRUE(watch.ok());

    platform::FSSpec written;
    const platform::OSErr result = append(original, "Joined.pdf", &written);
    // The events are collected before the folder's mode is put back, because that chmod would be
    // recorded too.
    const std::string seen = watch.seen();
    // Restored before the first ASSERT on the result: a failing ASSERT leaves the test at once,
    // and a folder without write permission would keep its entries from being removed afterwards.
    std::filesystem::permissions(dir("src"), std::filesystem::perms(0755));
    ASSERT_EQ(result, platform::noErr);
    EXPECT_EQ(pagesOf(written.path()), 3);
    EXPECT_EQ(seen, "") << "the original or its folder was written to";
    EXPECT_EQ(readFile(original), before);
    EXPECT_TRUE(alertKeys().isEmpty());
}

// Two kinds of encryption have to give the same error: a file that needs a password and one that
// opens without. Being able to read the pages is therefore not enough for a PDF to be accepted.
TEST_F(AppendTest, AnEncryptedPdfFailsWithItsOwnMessageAndLeavesNothing)
{
    const std::filesystem::path needsPassword = kShippedPdfs / "Fpdf_SetProtection.pdf";
    if (!std::filesystem::exists(needsPassword))
        GTEST_SKIP() << "the password-protected sample PDF is not installed";
    // Encrypted with an empty user password: readable, still encrypted.
    const std::filesystem::path openToRead = dir("src") / "open-to-read.pdf";
    const std::filesystem::path plain = familyPDF("plain.pdf", 1);
    // execute() waits for qpdf and returns its exit code, or a negative value when it cannot be
    // started. A machine without the tool thus fails here, whereas a missing sample skips the
    // test.
    ASSERT_EQ(QProcess::execute(QStringLiteral("qpdf"),
                  {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                      QStringLiteral("--"), QString::fromStdString(plain.string()),
                      QString::fromStdString(openToRead.string())}),
        0);
    for (const std::filesystem::path& encrypted : {needsPassword, openToRead}) {
        SCOPED_TRACE(encrypted.string());
        EXPECT_EQ(append(encrypted, "Joined.pdf", nullptr), platform::pdfEncryptedErr);
        EXPECT_TRUE(namesIn(dir("dest")).empty());
    }

    // Through the queue: the user is told why.
    add(picture("a.png", 10, 10));
    // The dialog's answers have to be in place before mAct_SavePDF. The preview lists the added
    // page as item 0 and names the PDF to append to.
    SavePDFDialogPort::shared().preview.dataArray = QVariantList {QVariantMap {{"itemID", 0}}};
    SavePDFDialogPort::shared().preview.sourcePDFPath = QString::fromStdString(openToRead.string());
    answerPDFDialog(kKindAddPDF, qdir("dest"), "Joined");
    m_engine.mAct_SavePDF(&m_view);
    runQueue();
    EXPECT_EQ(alertKeys(), QStringList {"ERR_MSG_PDF_ENCRYPTED"});
    EXPECT_TRUE(m_dialogs.empty());
}

// A PDF from elsewhere whose page tree node is cut off at a point, as a broken
// download or disk leaves it: the node is blanked from the cut to its end
// (the cross-reference offsets stay right) or the rest of it is missing (they
// point past their objects).
TEST_F(AppendTest, APdfWhosePageTreeIsCutIsRefusedLeavingNothing)
{
    const std::filesystem::path foreign = kShippedPdfs / "Fpdf_MultiCell.pdf";
    if (!std::filesystem::exists(foreign))
        GTEST_SKIP() << "the sample PDFs are not installed";
    const std::string bytes = readFile(foreign);
    const size_t node = bytes.find("<</Type /Pages");
    ASSERT_NE(node, std::string::npos);
    // The search starts two bytes back to step over the line break directly before "<<". It finds
    // the one before that, so the range begins with the object's own header line.
    const size_t start = bytes.rfind('\n', node - 2) + 1;
    // The 6 is the length of "endobj", which makes that word part of the range being cut.
    const size_t end = bytes.find("endobj", node) + 6;
    const int pages = pagesOf(foreign);
    ASSERT_EQ(pages, 4);
    struct Case {
        // Counted over the whole object, header line and "endobj" included. At 98 the cut falls
        // behind the dictionary, in the closing word, and the append is expected to succeed.
        int percent; // where in the page tree node the cut falls
        bool blanked;
        bool whole; // the cut spares the node's dictionary
    };
    const Case cases[] = {
        {5, true, false},
        {25, true, false},
        {50, true, false},
        {75, true, false},
        {90, true, false},
        {98, true, true},
        {5, false, false},
        {50, false, false},
        {90, false, false},
        {98, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% " << (c.blanked ? "blanked" : "missing"));
        // Multiplying before dividing keeps the integer result exact enough: in a range from 1000
        // to 1200, 25 percent gives 1000 + 200 * 25 / 100 = 1050.
        const size_t cut = start + (end - start) * size_t(c.percent) / 100;
        // Blanking puts back as many bytes as it takes, so the length is unchanged. Leaving them
        // out moves everything behind the node forward by end - cut bytes.
        const std::string damaged =
            bytes.substr(0, cut) + (c.blanked ? std::string(end - cut, ' ') : std::string()) + bytes.substr(end);
        const std::filesystem::path chosen = m_root.write("src/damaged.pdf", damaged);
        platform::FSSpec written;
        const platform::OSErr result = append(chosen, "Joined.pdf", &written);
        if (c.whole) {
            ASSERT_EQ(result, platform::noErr);
            EXPECT_EQ(pagesOf(written.path()), pages + 1);
            // The next case uses the same name, and the check below expects an empty folder after
            // either outcome.
            std::filesystem::remove(written.path());
        } else {
            EXPECT_EQ(result, platform::ioErr);
        }
        EXPECT_TRUE(namesIn(dir("dest")).empty());
        EXPECT_EQ(readFile(chosen), damaged);
    }

    // A page tree that counts four pages but lists two.
    std::string shortKids = bytes;
    const size_t kids = shortKids.find("/Kids [3 0 R 5 0 R 7 0 R 9 0 R ]");
    ASSERT_NE(kids, std::string::npos);
    // Both strings are 32 characters long, the dropped entries being replaced by spaces, so no
    // offset moves and the short list is the sole damage.
    shortKids.replace(kids, 32, "/Kids [3 0 R 5 0 R             ]");
    const std::filesystem::path chosen = m_root.write("src/short.pdf", shortKids);
    EXPECT_EQ(append(chosen, "Joined.pdf", nullptr), platform::ioErr);
    EXPECT_TRUE(namesIn(dir("dest")).empty());
}

// The direct route reports an error and writes nothing; through the queue the pages being saved
// are kept instead, as a PDF of their own, and the user gets one alert.
TEST_F(AppendTest, ACutPageTreeAfterChoosingFailsTheRunAndKeepsTheNewPages)
{
    const std::filesystem::path chosen = familyPDF("family.pdf", 2);
    std::string bytes = readFile(chosen);
    const size_t node = bytes.find("/Type /Pages");
    ASSERT_NE(node, std::string::npos);
    // The range starts behind "<<" and stops before "endobj", so the object keeps its frame but
    // loses its entries and the closing ">>". The spaces keep the file's length.
    const size_t start = bytes.rfind("<<", node) + 2;
    const size_t end = bytes.find("endobj", node);
    bytes.replace(start, end - start, std::string(end - start, ' '));
    add(picture("a.png", 10, 10));
    SavePDFDialogPort::shared().preview.dataArray = QVariantList {QVariantMap {{"itemID", 0}}};
    SavePDFDialogPort::shared().preview.sourcePDFPath = QString::fromStdString(chosen.string());
    answerPDFDialog(kKindAddPDF, qdir("dest"), "Joined");
    m_engine.mAct_SavePDF(&m_view);
    // Damaged between choosing and saving.
    m_root.write("src/family.pdf", bytes);
    runQueue();

    EXPECT_EQ(alertKeys().size(), 1);
    ASSERT_EQ(namesIn(dir("dest")), std::vector<std::string> {"Joined.pdf"});
    // Had the append worked, there would be 3 pages: two from the chosen PDF and the new one.
    EXPECT_EQ(pagesOf(dir("dest") / "Joined.pdf"), 1) << "the new pages stay, on their own";
    EXPECT_TRUE(m_dialogs.empty());
}

} // namespace
