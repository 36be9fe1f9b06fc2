#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/foundation/SafeFile.h"
#include "platform/foundation/TempItems.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace pictureview::save {

// An output being written: a file in a hidden folder of its own in the
// destination folder, which only the owner may enter and which this copy
// holds locked while it exists, moved to its final name only once it is
// complete. Anything not moved is removed when the object goes; what a
// killed copy left behind is swept away by the next save into the folder.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Also sweeps the stale temporaries of earlier copies out of `folder`.
    platform::OSErr create(const std::filesystem::path& folder, const char* extension);
    // Where the writer puts the file (nothing is there yet).
    const platform::FSSpec& spec() const { return m_spec; }
    // Permissions the file gets (default: 0666 less the umask, as any saved file).
    void setMode(mode_t mode) { m_mode = mode; }
    // Fills the file with a copy of `source`.
    platform::OSErr copyFrom(const platform::FSSpec& source);
    // Moves the file to `dest`'s name in `dest`'s folder, or to the next free
    // numbered name when that is taken (never replacing anything); `dest`
    // then names it.
    platform::OSErr renameTo(platform::FSSpec& dest);

private:
    std::optional<platform::TempFolder> m_folder;
    platform::FSSpec m_spec;
    mode_t m_mode = platform::DefaultFileMode();
};

// The first free name for `base` + `extension` in `folder` (the numbered-name rule).
platform::OSErr FreeName(
    const std::filesystem::path& folder, const QString& base, const QString& extension, QString& outName);

// The user's text of a message key; the key itself when no table holds it.
QString TextOf(const QString& key);

// Whether a name stored in settings may name a file: not empty, no "/",
// ":" or control character, not starting with ".".
bool IsTypedFileName(const QString& name);

// The program's work folder.
std::filesystem::path WorkFolder();

// Writes a new PDF of the pages of `pdf` followed by those of `newPages` and
// gives it `dest`'s free name in `dest`'s folder, with `pdf`'s permissions.
// `pdf` (followed through symbolic links once) is only read; on a failure
// nothing is left and `newPages` is left as it is.
platform::OSErr AppendIntoCopy(const platform::FSSpec& pdf, const platform::FSSpec& newPages, platform::FSSpec& dest);

} // namespace pictureview::save
