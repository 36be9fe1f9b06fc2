#include "pictureview/save/SaveFiles.h"

#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"

#include <system_error>
#include <unistd.h>

namespace pictureview::save {

using platform::FSSpec;
using platform::OSErr;

TemporaryFile::~TemporaryFile()
{
    if (!m_spec.name.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_spec.path(), ignored);
    }
}

OSErr TemporaryFile::create(const std::filesystem::path& folder, const char* extension)
{
    return platform::mfp_File_MakeUniqueFIleFSSpec2(folder, ".orvello-", extension, m_spec);
}

void TemporaryFile::release()
{
    std::error_code ignored;
    std::filesystem::remove(m_spec.path(), ignored);
}

OSErr TemporaryFile::copyFrom(const FSSpec& source)
{
    // The copy itself refuses to replace anything that appears there meanwhile.
    release();
    return platform::mfp_File_CopyFile(source, m_spec);
}

OSErr TemporaryFile::renameTo(FSSpec& dest)
{
    FSSpec target {m_spec.parent, dest.name};
    if (const OSErr error = core::mfp_Util_RenameFile(m_spec, target))
        return error;
    dest = target;
    m_spec = {};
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
    if (!core::gMFPGlobal.workDir.pathNSStr.isEmpty())
        return core::gMFPGlobal.workDir.pathNSStr.toStdString();
    FSSpec folder;
    platform::CIngesta::GetTempFolderFSSpec(folder, true);
    return folder.path();
}

OSErr AppendIntoCopy(const FSSpec& pdf, const FSSpec& newPages, FSSpec& dest)
{
    TemporaryFile copy;
    if (const OSErr error = copy.create(dest.parent, ".pdf"))
        return error;
    // The appending never writes into the file it reads: it writes a new file
    // and renames it over the copy. So a second name for the chosen PDF serves
    // as the copy where the folder allows one; elsewhere the bytes are copied.
    copy.release();
    if (::link(pdf.path().c_str(), copy.spec().path().c_str()) != 0) {
        if (const OSErr error = copy.copyFrom(pdf))
            return error;
    }
    if (const OSErr error = platform::CEmitra::AddToPDF(copy.spec(), newPages))
        return error;
    return copy.renameTo(dest);
}

} // namespace pictureview::save
