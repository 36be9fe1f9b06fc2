/*
 * Builds an output in a temporary folder beside its destination and gives it its final name only
 * when it is complete. A caller runs create, fills the file at spec() or through copyFrom, then
 * calls renameTo; an early return in between lets the destructor remove the unfinished work.
 * AppendIntoCopy is that sequence applied to joining two PDFs. The remaining helpers pick free
 * names, look up message texts, check typed names and find the work folder.
 */
#include "pictureview/save/SaveFiles.h"

#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/TempItems.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace pictureview::save {

using platform::FSSpec;
using platform::OSErr;

OSErr TemporaryFile::create(const std::filesystem::path& folder, const char* extension)
{
    platform::SweepTempItems(folder);
    OSErr error = platform::noErr;
    auto made = platform::TempFolder::create(folder, &error);
    if (!made)
        return error;
    // The file name can be fixed because the folder belongs to this object alone: ".pdf" gives
    // "output.pdf". An engaged m_folder is also what renameTo takes as proof that create
    // succeeded.
    m_folder.emplace(std::move(*made));
    m_spec = FSSpec {m_folder->path(), std::string("output") + extension};
    return platform::noErr;
}

OSErr TemporaryFile::copyFrom(const FSSpec& source)
{
    return platform::mfp_File_CopyFile(source, m_spec);
}

OSErr TemporaryFile::renameTo(FSSpec& dest)
{
    if (!m_folder)
        return platform::paramErr;
    // Writers may keep the permissions of what they wrote over, or make their
    // files private: a saved file gets the mode it is meant to have (where
    // the file system keeps modes at all; a card's refuses them).
    ::chmod(m_spec.path().c_str(), m_mode);
    // The rename works on a copy, so `dest` keeps the wanted name when it fails.
    FSSpec target {dest.parent, dest.name};
    if (const OSErr error = core::mfp_Util_RenameFile(m_spec, target))
        return error;
    dest = target;
    return platform::noErr;
}

OSErr FreeName(const std::filesystem::path& folder, const QString& base, const QString& extension, QString& outName)
{
    platform::Str255 name;
    const OSErr error =
        core::mfp_Util_GetDocumentFileNameForPCSave(folder, platform::Str255(base), platform::Str255(extension), name);
    if (error)
        return error;
    outName = name.toQString();
    // An empty name counts as an error, so success always comes with a usable name.
    return outName.isEmpty() ? platform::bdNamErr : platform::noErr;
}

QString TextOf(const QString& key)
{
    const QString text = platform::LocalizedString(key);
    return text.isEmpty() ? key : text;
}

bool IsTypedFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')) &&
        !name.startsWith(QLatin1Char('.')) && !core::ContainsControlCharacter(name);
}

std::filesystem::path WorkFolder()
{
    // The configured work folder wins; the temporary folder serves only while none is set.
    if (!core::gMFPGlobal.workDir.pathNSStr.isEmpty())
        return core::gMFPGlobal.workDir.pathNSStr.toStdString();
    FSSpec folder;
    platform::CIngesta::GetTempFolderFSSpec(folder, true);
    return folder.path();
}

OSErr AppendIntoCopy(const FSSpec& pdf, const FSSpec& newPages, FSSpec& dest)
{
    // The chosen file is resolved once and read from there; whatever its
    // links point to later, only the new file is written.
    std::error_code failed;
    const std::filesystem::path source = std::filesystem::canonical(pdf.path(), failed);
    if (failed)
        return platform::ToOSErr(failed.value());
    struct stat info { };
    if (::stat(source.c_str(), &info) != 0)
        return platform::ToOSErr(errno);
    // A folder or device is refused here, before anything is created in the destination.
    if (!S_ISREG(info.st_mode))
        return platform::fnfErr;
    TemporaryFile copy;
    if (const OSErr error = copy.create(dest.parent, ".pdf"))
        return error;
    // The mask keeps only the permission bits: a mode of 0100644 becomes 0644, without the file
    // type or set-id bits.
    copy.setMode(info.st_mode & 0777);
    if (const OSErr error = platform::CEmitra::AddToPDF(FSSpec::fromPath(source), newPages, copy.spec()))
        return error;
    return copy.renameTo(dest);
}

} // namespace pictureview::save
