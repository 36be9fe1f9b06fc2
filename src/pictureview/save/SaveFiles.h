#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <filesystem>

namespace pictureview::save {

// An output being written: an empty file made under a name nobody can
// predict in the destination folder, moved to its final name only once it is
// complete. Anything not moved is removed when the object goes.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    platform::OSErr create(const std::filesystem::path& folder, const char* extension);
    const platform::FSSpec& spec() const { return m_spec; }
    // Gives the reserved name up just before a writer that creates its file
    // exclusively itself; the file it writes there is still removed on failure.
    void release();
    // Fills the reserved file with a copy of `source` (nothing else is replaced).
    platform::OSErr copyFrom(const platform::FSSpec& source);
    // Moves the file to `dest`'s name, or to the next free numbered name when
    // that is taken (never replacing anything); `dest` then names it.
    platform::OSErr renameTo(platform::FSSpec& dest);

private:
    platform::FSSpec m_spec;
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

// Copies `pdf` next to `dest`, appends the pages of `newPages` to the copy
// and gives the copy `dest`'s free name. `pdf` is never changed; on a failure
// the copy is removed and `newPages` is left as it is.
platform::OSErr AppendIntoCopy(const platform::FSSpec& pdf, const platform::FSSpec& newPages, platform::FSSpec& dest);

} // namespace pictureview::save
