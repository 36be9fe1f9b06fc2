// Who may read what the program writes: the files saved for the user as any
// desktop program saves them (0666 less the umask), an appended PDF as its
// original, and the program's own files for the user alone.

#include "SaveFixture.h"

#include "core/launch/PushScanRequest.h"
#include "core/settings/MFPGlobal.h"
#include "platform/classic/FourCharCode.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/fundora/FileUtil.h"
#include "platform/setora/PrefFile.h"

#include <QDateTime>
#include <functional>
#include <sys/stat.h>

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Writes files by the different routes under three umasks and compares the permission bits on disk
// with what is expected. The umask belongs to the whole process, so ScopedUmask sets it for one
// round and puts it back; what a test measures has to be written inside that scope. Three rules
// are checked: files saved for the user follow the umask, an appended PDF takes the mode of its
// original, and the program's own files and folders stay at 0600 and 0700 whatever the umask is.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Lets the paths that the engine reports as QString be checked by the same rules.
mode_t modeOf(const QString& path)
{
    return modeOf(std::filesystem::path(path.toStdString()));
}

class ScopedUmask {
public:
    // umask() has no way to read the value without setting one: it returns the previous mask,
    // which is kept for the destructor.
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    // Runs on an early return too, so a failing ASSERT does not leave later tests with a changed
    // umask.
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// For a saved file these give 0644, 0600 and 0664. As the three results differ, a fixed mode in
// the writer cannot satisfy them all.
constexpr mode_t kUmasks[] = {022, 077, 002};

class FileModesTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        std::filesystem::create_directories(dir("today"));
        // Both hand-off folders are the same one here, because these tests look at the mode of the
        // file and not at the place it lands in.
        core::gMFPGlobal.todayDir.pathNSStr = qdir("today");
        core::gMFPGlobal.qpxDir.pathNSStr = qdir("today");
    }

    // A PDF the program made, in "src".
    QString familyPDF(const std::string& name)
    {
        const QString page = picture(name + ".png", 20, 20);
        const QString path = qdir("src") + "/" + QString::fromStdString(name) + ".pdf";
        EXPECT_EQ(platform::CEmitra::ExportToPDF(
                      {platform::FSSpec::fromPath(page)}, platform::FSSpec::fromPath(path), false, 0),
            platform::noErr);
        return path;
    }
};

// Each case runs one writer and reports the path it wrote, so a single loop can check them all.
// The source pictures are made once, before the umask changes: a copy that simply took over its
// source's mode could match one of the three expected modes at most.
TEST_F(FileModesTest, EverySavedFileMayBeReadAsTheUmaskAllows)
{
    const QString png = picture("page.png", 30, 20);
    const QString jpeg = picture("photo.jpg", 30, 20);
    const QString tiff = picture("scan.tif", 30, 20);
    // The hand-off cases pass a pointer to this list, so it has to outlive the loop that calls
    // them.
    const std::vector<platform::OSType> jpegOnly {platform::FourCharCode("JPEG")};
    using Write = std::function<bool(const std::string& stem, QString* written)>;
    auto into = [&](const std::string& name) { return platform::FSSpec {dir("dest"), name}; };
    struct Case {
        // The name goes into the trace, since the failing line is the same for all the writers.
        const char* name;
        Write write;
    };
    const Case cases[] = {
        {"JPEG",
            [&](const std::string& stem, QString* written) {
                // The path is read from dest after the call, so the file checked is the one the
                // spec names once the writer is done.
                platform::FSSpec dest = into(stem + ".jpg");
                const bool ok = m_engine.mExe_SaveJPEG(png, dest) == platform::noErr;
                *written = dest.qpath();
                return ok;
            }},
        {"TIFF",
            [&](const std::string& stem, QString* written) {
                platform::FSSpec dest = into(stem + ".tif");
                const bool ok = m_engine.mExe_SaveTIFF(png, dest) == platform::noErr;
                *written = dest.qpath();
                return ok;
            }},
        {"PICT",
            [&](const std::string& stem, QString* written) {
                platform::FSSpec dest = into(stem + ".pct");
                const bool ok = m_engine.mExe_SavePICT(png, dest) == platform::noErr;
                *written = dest.qpath();
                return ok;
            }},
        {"PDF",
            [&](const std::string& stem, QString* written) {
                platform::FSSpec dest = into(stem + ".pdf");
                const bool ok = m_engine.mExe_SavePDF(png, dest, false, 0) == platform::noErr;
                *written = dest.qpath();
                return ok;
            }},
        {"multi-page PDF",
            [&](const std::string& stem, QString* written) {
                platform::FSSpec dest = into(stem + ".pdf");
                const bool ok = m_engine.mExe_SaveMultiPDF(
                                    {platform::FSSpec::fromPath(png)}, dest, false, 0, nullptr) == platform::noErr;
                *written = dest.qpath();
                return ok;
            }},
        {"hand-off copy",
            [&](const std::string&, QString* written) {
                // The engine picks the name in this case and the next, so the stem is ignored. A
                // JPEG is accepted by the list and can be copied as it is.
                platform::FSSpec sent;
                const bool ok = m_engine.mSetupAESendFile(
                    platform::FSSpec::fromPath(jpeg), sent, nullptr, 0, false, false, &jpegOnly);
                *written = sent.qpath();
                return ok;
            }},
        {"hand-off conversion",
            [&](const std::string&, QString* written) {
                // A TIFF is not in the list of accepted types, so this takes the converting route
                // to a JPEG.
                platform::FSSpec sent;
                const bool ok = m_engine.mSetupAESendFile(
                    platform::FSSpec::fromPath(tiff), sent, nullptr, 0, false, false, &jpegOnly);
                *written = sent.qpath();
                return ok;
            }},
        {"card copy",
            [&](const std::string& stem, QString* written) {
                const platform::FSSpec dest = into(stem + ".jpg");
                *written = dest.qpath();
                return platform::mfp_File_CopyFile(platform::FSSpec::fromPath(jpeg), dest) == platform::noErr;
            }},
    };
    for (const mode_t mask : kUmasks) {
        const ScopedUmask umask(mask);
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " under umask 0" << std::oct << mask);
            QString written;
            // n restarts for each umask, so the mask goes into the name to keep the files apart.
            // It is printed in decimal: 022 gives "Out18_0", 077 gives "Out63_0".
            ASSERT_TRUE(c.write("Out" + std::to_string(mask) + "_" + std::to_string(n++), &written));
            // Clears from 0666 the bits set in the mask, for example 0666 & ~022 = 0644.
            EXPECT_EQ(modeOf(written), 0666 & ~mask);
        }
    }
}

TEST_F(FileModesTest, MailedFilesMayBeReadAsTheUmaskAllows)
{
    add(picture("a.tif", 30, 20));
    for (const mode_t mask : kUmasks) {
        const ScopedUmask umask(mask);
        MailSendDialogPort& dialog = MailSendDialogPort::shared();
        // The scripted answers are set again for each round, and before mAct_Mail, which is where
        // the dialog is asked.
        dialog.script.result = 1;
        dialog.answers.fileName = "Mail" + QString::number(mask);
        dialog.answers.destPath = qdir("dest");
        dialog.answers.fileKind = kKindJPEG;
        dialog.answers.mailerKind = -1;
        m_engine.mAct_Mail(&m_view);
        // The queue has to run while the umask is still in force, or the file would be written
        // under the old one.
        runQueue();
        ASSERT_EQ(m_history.size(), 1u);
        EXPECT_EQ(modeOf(m_history.back().path), 0666 & ~mask) << "umask 0" << std::oct << mask;
        // Emptied so that the next round again finds exactly one entry and its path is that of the
        // new file.
        m_history.clear();
    }
}

// The original is read and not replaced, so the same file serves all twelve rounds with its mode
// changed in between. The modes all let the owner read, which appending needs.
TEST_F(FileModesTest, AnAppendedPDFKeepsItsOriginalsMode)
{
    const QString original = familyPDF("family");
    const std::vector<platform::FSSpec> pages {platform::FSSpec::fromPath(picture("new.png", 15, 15))};
    const platform::FSSpec target = platform::FSSpec::fromPath(original);
    int n = 0;
    for (const mode_t mask : kUmasks) {
        const ScopedUmask umask(mask);
        for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0444), mode_t(0600)}) {
            std::filesystem::permissions(original.toStdString(), std::filesystem::perms(mode));
            platform::FSSpec dest {dir("dest"), "Joined" + std::to_string(n++) + ".pdf"};
            ASSERT_EQ(m_engine.mExe_SaveMultiPDF(pages, dest, false, 0, &target), platform::noErr);
            // The umask must not take bits away here: an original with 0604 gives 0604 under 077
            // as well, where a plain new file would end up as 0600.
            EXPECT_EQ(modeOf(dest.path()), mode) << "umask 0" << std::oct << mask;
        }
    }
}

// Under 022 files and folders made without care would come out as 0644 and 0755, so the private
// modes have to be asked for by the code that creates them.
TEST_F(FileModesTest, TheProgramsOwnFilesStayWithTheUser)
{
    int n = 0;
    for (const mode_t mask : kUmasks) {
        const ScopedUmask umask(mask);
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
        // A new folder for each round, so that everything checked below is created under the umask
        // of that round and not found from the one before.
        const std::filesystem::path run = dir("own") / std::to_string(n++);

        platform::PrefFile preferences(run / "config" / "orvello" / "Preferences.plist");
        ASSERT_EQ(preferences.save({{"Key", 1}}), platform::noErr);
        EXPECT_EQ(modeOf(preferences.path()), 0600u);
        // The folder was made by save() and has to be as private as the file in it.
        EXPECT_EQ(modeOf(preferences.path().parent_path()), 0700u);

        ASSERT_EQ(platform::EnsurePrivateFolder(run / "work"), platform::noErr);
        EXPECT_EQ(modeOf(run / "work"), 0700u);

        std::filesystem::path request;
        ASSERT_EQ(core::WritePushScanRequest(run / "requests", QDateTime::currentDateTime(),
                      core::MakePushScanRequest("test:0", false, QByteArray("event")), &request),
            platform::noErr);
        EXPECT_EQ(modeOf(request), 0600u);
        // This folder did not exist before the request was written, so its mode also comes from
        // the writer.
        EXPECT_EQ(modeOf(run / "requests"), 0700u);
    }
}

} // namespace
