/*
 * Runs PDF exports and appends through PdfComposer. One-shot calls create a composer, fill it and
 * write it before returning, while a multi-page PDF lives in shared state from Open through Body
 * to Close or Discard. A mutex guards that state, so the multi-page calls wait for each other.
 * Open puts an empty file at the destination to hold the name, and before that file is overwritten
 * or deleted its device and inode are compared with those now found under the name.
 */
#include "platform/emitra/pdf/PdfExport.h"

#include "platform/emitra/pdf/PdfComposer.h"
#include "platform/foundation/SafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::pdf {

namespace {

ComposeOptions composeOptions(bool searchable, int regionCode)
{
    ComposeOptions options;
    options.searchable = searchable;
    options.regionCode = regionCode;
    options.encoding = CurrentSearchTextEncoding();
    return options;
}

// A file this layer created, held open so that its identity (device and
// inode) cannot pass to a file that takes its name later.
class OwnedFile {
public:
    OwnedFile(std::filesystem::path path, int fd)
        : m_path(std::move(path))
        , m_fd(fd)
    {
    }
    // The source is left with -1, so only one object closes the descriptor.
    OwnedFile(OwnedFile&& other) noexcept
        : m_path(std::move(other.m_path))
        , m_fd(std::exchange(other.m_fd, -1))
    {
    }
    // Swapping hands the old path and descriptor to `other`, whose destructor closes them.
    OwnedFile& operator=(OwnedFile&& other) noexcept
    {
        std::swap(m_path, other.m_path);
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~OwnedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The file now at `path`, when it is a regular file.
    static std::optional<OwnedFile> identify(const std::filesystem::path& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        return OwnedFile(path, fd);
    }

    const std::filesystem::path& path() const { return m_path; }

    // Compares the held descriptor with the name itself; lstat does not follow a symbolic link, so
    // a link put in the file's place fails S_ISREG. If the file was renamed and another took its
    // name, the inode differs and the answer is false.
    bool stillOurs() const
    {
        struct stat held { };
        struct stat now { };
        return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::lstat(m_path.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
            now.st_dev == held.st_dev && now.st_ino == held.st_ino;
    }
    OSErr remove() const
    {
        if (!stillOurs())
            return fnfErr;
        return ::unlink(m_path.c_str()) == 0 ? noErr : ToOSErr(errno);
    }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

struct MultiPdf {
    OwnedFile reservation;
    std::unique_ptr<PdfComposer> composer;
};

struct MultiPdfState {
    std::mutex mutex;
    std::optional<MultiPdf> open;
    std::optional<OwnedFile> lastWritten;
};

MultiPdfState& multiPdf()
{
    static MultiPdfState state;
    return state;
}

} // namespace

OSErr ExportToPDF(const std::vector<FileRef>& sources, const FileRef& destination, bool searchable, int regionCode)
{
    if (sources.empty() || destination.name.empty())
        return paramErr;
    // Read once, so a change of settings during the export does not split its pages between two
    // modes.
    const PdfExportSettings settings = CurrentPdfExportSettings();
    const std::filesystem::path target = destination.path();
    OSErr error = noErr;
    auto composer = PdfComposer::create(target.parent_path(), composeOptions(searchable, regionCode), &error);
    if (!composer)
        return error;
    for (const FileRef& source : sources) {
        // No early copy of a JPEG is asked for, so the sources must stay in place until writeNew
        // returns. A failing page returns before writeNew is reached.
        if (error = composer->addPicture(source.path(), settings, 0, false); error != noErr)
            return error;
    }
    return composer->writeNew(target);
}

OSErr ExportToMultiPDFOpen(const FileRef& destination, bool searchable, int regionCode)
{
    if (destination.name.empty())
        return paramErr;
    MultiPdfState& state = multiPdf();
    std::lock_guard lock(state.mutex);
    if (state.open)
        return fBsyErr;
    const std::filesystem::path target = destination.path();
    // O_EXCL makes the existence check and the creation one step, so the name cannot be taken in
    // between.
    const int fd = ::open(target.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, DefaultFileMode());
    if (fd < 0)
        return ToOSErr(errno);
    MultiPdf session {OwnedFile(target, fd), nullptr};
    OSErr error = noErr;
    session.composer = PdfComposer::create(target.parent_path(), composeOptions(searchable, regionCode), &error);
    if (!session.composer) {
        session.reservation.remove();
        return error;
    }
    state.open = std::move(session);
    // Forgets the previous PDF: after closing A and opening B, Discard removes B's reservation,
    // and a second Discard answers fnfErr and leaves A alone.
    state.lastWritten.reset();
    return noErr;
}

OSErr ExportToMultiPDFBody(const FileRef& source)
{
    MultiPdfState& state = multiPdf();
    std::lock_guard lock(state.mutex);
    if (!state.open)
        return paramErr;
    // The source may be a working copy that is reused for the next page: keep a copy of it now.
    return state.open->composer->addPicture(source.path(), CurrentPdfExportSettings(), 0, true);
}

OSErr ExportToMultiPDFClose()
{
    MultiPdfState& state = multiPdf();
    std::lock_guard lock(state.mutex);
    if (!state.open)
        return paramErr;
    // The session leaves the shared state before writing, so a new Open can begin even after a
    // failed Close. The reset is needed because a moved-from optional still counts as filled.
    MultiPdf session = std::move(*state.open);
    state.open.reset();
    OSErr error =
        session.reservation.stillOurs() ? session.composer->writeReplacing(session.reservation.path()) : fnfErr;
    if (error != noErr) {
        // remove() checks the identity again, so a foreign file found under the name stays. A
        // session without pages ends here with paramErr.
        session.reservation.remove();
        return error;
    }
    // The reservation was replaced by a new file, so the identity is taken afresh for Discard. If
    // that fails, Close still succeeds, but a later Discard answers fnfErr.
    state.lastWritten = OwnedFile::identify(session.reservation.path());
    return noErr;
}

OSErr ExportToMultiPDFDiscard()
{
    MultiPdfState& state = multiPdf();
    std::lock_guard lock(state.mutex);
    if (state.open) {
        const OSErr error = state.open->reservation.remove();
        state.open.reset();
        return error;
    }
    if (!state.lastWritten)
        return fnfErr;
    const OSErr error = state.lastWritten->remove();
    state.lastWritten.reset();
    return error;
}

namespace {

// The pages of `newPages` added after those of `composer`'s PDF: it has
// more pages than before, or the pages went nowhere.
OSErr addAllPages(PdfComposer& composer, const FileRef& newPages)
{
    const int before = composer.pageCount();
    if (const OSErr error = composer.addPdfPages(newPages.path(), 0, 0); error != noErr)
        return error;
    return composer.pageCount() > before ? noErr : ioErr;
}

} // namespace

OSErr AddToPDF(const FileRef& pdf, const FileRef& newPages)
{
    if (pdf.name.empty() || newPages.name.empty())
        return paramErr;
    OSErr error = noErr;
    auto composer = PdfComposer::appendingTo(pdf.path(), composeOptions(false, 0), &error);
    if (!composer)
        return error;
    if (error = addAllPages(*composer, newPages); error != noErr)
        return error;
    return composer->writeReplacing(pdf.path());
}

OSErr AddToPDF(const FileRef& pdf, const FileRef& newPages, const FileRef& destination)
{
    if (pdf.name.empty() || newPages.name.empty() || destination.name.empty())
        return paramErr;
    const std::filesystem::path target = destination.path();
    OSErr error = noErr;
    // Scratch data goes to the destination's folder, so nothing is written beside `pdf`.
    auto composer = PdfComposer::appendingTo(pdf.path(), target.parent_path(), composeOptions(false, 0), &error);
    if (!composer)
        return error;
    if (error = addAllPages(*composer, newPages); error != noErr)
        return error;
    return composer->writeNew(target);
}

} // namespace platform::pdf
