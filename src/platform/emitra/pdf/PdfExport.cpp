#include "platform/emitra/pdf/PdfExport.h"

#include "platform/emitra/pdf/PdfComposer.h"
#include "platform/foundation/SafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// A file this layer created, known by its identity so that it is never
// confused with one that took its name later.
struct OwnedFile {
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;

    bool stillOurs() const
    {
        struct stat now { };
        return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == device && now.st_ino == inode;
    }
    OSErr remove() const
    {
        if (!stillOurs())
            return fnfErr;
        return ::unlink(path.c_str()) == 0 ? noErr : ToOSErr(errno);
    }
    static std::optional<OwnedFile> identify(const std::filesystem::path& path)
    {
        struct stat status { };
        if (::lstat(path.c_str(), &status) != 0)
            return std::nullopt;
        return OwnedFile {path, status.st_dev, status.st_ino};
    }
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
    const PdfExportSettings settings = CurrentPdfExportSettings();
    const std::filesystem::path target = destination.path();
    OSErr error = noErr;
    auto composer = PdfComposer::create(target.parent_path(), composeOptions(searchable, regionCode), &error);
    if (!composer)
        return error;
    for (const FileRef& source : sources) {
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
    const int fd = ::open(target.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, DefaultFileMode());
    if (fd < 0)
        return ToOSErr(errno);
    struct stat status { };
    ::fstat(fd, &status);
    ::close(fd);
    MultiPdf session {OwnedFile {target, status.st_dev, status.st_ino}, nullptr};
    OSErr error = noErr;
    session.composer = PdfComposer::create(target.parent_path(), composeOptions(searchable, regionCode), &error);
    if (!session.composer) {
        session.reservation.remove();
        return error;
    }
    state.open = std::move(session);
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
    MultiPdf session = std::move(*state.open);
    state.open.reset();
    OSErr error = session.reservation.stillOurs() ? session.composer->writeReplacing(session.reservation.path) : fnfErr;
    if (error != noErr) {
        session.reservation.remove();
        return error;
    }
    state.lastWritten = OwnedFile::identify(session.reservation.path);
    return noErr;
}

OSErr ExportToMultiPDFDiscard()
{
    MultiPdfState& state = multiPdf();
    std::lock_guard lock(state.mutex);
    if (state.open) {
        const OwnedFile reservation = state.open->reservation;
        state.open.reset();
        return reservation.remove();
    }
    if (!state.lastWritten)
        return fnfErr;
    const OwnedFile written = *state.lastWritten;
    state.lastWritten.reset();
    return written.remove();
}

OSErr AddToPDF(const FileRef& pdf, const FileRef& newPages)
{
    if (pdf.name.empty() || newPages.name.empty())
        return paramErr;
    OSErr error = noErr;
    auto composer = PdfComposer::appendingTo(pdf.path(), composeOptions(false, 0), &error);
    if (!composer)
        return error;
    if (error = composer->addPdfPages(newPages.path(), 0, 0); error != noErr)
        return error;
    return composer->writeReplacing(pdf.path());
}

} // namespace platform::pdf
