#include "core/settings/FileNaming.h"

#include "core/settings/DesktopEntry.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/SafeFile.h"
#include "platform/fundora/Strings.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <limits>
#include <sys/stat.h>

namespace core {
namespace {

using namespace platform;
namespace fs = std::filesystem;

const char* const kProbeExtensions[] = {".jpg", ".jpeg", ".tif", ".tiff", ".pct", ".bmp", ".pdf"};

bool itemExists(const fs::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

// `stem` cut so that `stem` + `tail` fits a 255-byte name.
QString fitStem(const QString& stem, const QString& tail)
{
    Str255 joined;
    mfp_Str_NSStr2Path(stem, tail, joined);
    const QString name = joined.toQString();
    return name.endsWith(tail) ? name.left(name.size() - tail.size()) : name;
}

// Each entry of a folder takes at most one numbered stem, so the first free
// number is at most one past the folder's entry count. The search goes a
// little further (files may appear meanwhile) and then stops: whatever is
// still taken there is taken for every number, as when the file system maps
// every candidate onto one name that exists.
std::uint32_t numberBound(const fs::path& folder)
{
    constexpr std::uint64_t kRoom = 1000;
    std::uint64_t entries = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        ++entries;
    return std::uint32_t(std::min<std::uint64_t>(entries + kRoom, std::numeric_limits<std::uint32_t>::max()));
}

// A path of the stem would name another file than the one meant.
bool unusableInPath(const QString& text)
{
    return text.contains(QChar(0)) || text.contains(QLatin1Char('/'));
}

// The free stem: the base itself, else base + SeqSuffix(n) for the first free
// n; none when the base cannot name a file or every number is taken.
std::optional<QString> freeStem(const fs::path& folder, const QString& base, const QString& extension)
{
    if (unusableInPath(base) || unusableInPath(extension))
        return std::nullopt;
    QString stem = fitStem(base, extension);
    if (!IsSeqStemTaken(folder, stem, extension))
        return stem;
    const std::uint32_t bound = numberBound(folder);
    for (std::uint32_t n = 1; n <= bound && n < std::numeric_limits<std::uint32_t>::max(); ++n) {
        const QString suffix = SeqSuffix(n);
        stem = fitStem(base, suffix + extension) + suffix;
        if (!IsSeqStemTaken(folder, stem, extension))
            return stem;
    }
    return std::nullopt;
}

fs::path folderOf(const DirInfo& info)
{
    if (!info.dirID.empty())
        return info.dirID;
    return info.fsRef.path();
}

OSErr seqNameIn(const DirInfo& folder, Str255& name, const Str255& extension, bool localisedBase)
{
    Str255 base = name;
    if (localisedBase)
        mfp_Str_GetLocalizedStrAsPStr(QStringLiteral("IMG"), base);
    return mfp_Util_GetSeqFileName(folderOf(folder), base, extension, name);
}

// Splits a file name at its last dot into stem and extension (with the dot).
std::pair<QString, QString> splitAtLastDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot)};
}

QString desktopEntryName(const fs::path& file)
{
    if (file.extension() != ".desktop")
        return {};
    return DesktopEntryName(QString::fromStdString(file.string()));
}

} // namespace

QString SeqSuffix(std::uint32_t number)
{
    if (number <= 9999)
        return QString::asprintf("_%04u", number);
    if (number <= 99999999)
        return QString::asprintf("_%08u", number);
    return QString::asprintf("_%012u", number);
}

bool IsSeqStemTaken(const fs::path& folder, const QString& stem, const QString& extension)
{
    const std::string base = stem.toStdString();
    if (itemExists(folder / (base + extension.toStdString())))
        return true;
    for (const char* probe : kProbeExtensions) {
        if (itemExists(folder / (base + probe)))
            return true;
    }
    return false;
}

OSErr mfp_Util_GetSeqFileName(const fs::path& folder, const Str255& baseName, const Str255& extension, Str255& outName)
{
    const QString base = mfp_Str_Path2NSStr(baseName);
    const QString ext = extension.toQString();
    const auto stem = freeStem(folder, base, ext);
    if (!stem)
        return dupFNErr;
    mfp_Str_NSStr2Path(*stem, ext, outName);
    return noErr;
}

OSErr mfp_Util_GetDocumentFileNameForPCSave(
    const fs::path& folder, const Str255& baseName, const Str255& extension, Str255& outName)
{
    return mfp_Util_GetSeqFileName(folder, baseName, extension, outName);
}

OSErr mfp_Util_GetDocumentFileNameForAESend(Str255& name, const Str255& extension)
{
    return seqNameIn(gMFPGlobal.todayDir, name, extension, true);
}

OSErr mfp_Util_GetDocumentFileNameForAESend2(Str255& name, const Str255& extension)
{
    return seqNameIn(gMFPGlobal.qpxDir, name, extension, true);
}

OSErr mfp_Util_GetDocumentFileNameForAESend3(Str255& name, const Str255& extension)
{
    return seqNameIn(gMFPGlobal.qpxDir, name, extension, false);
}

OSErr mfp_Util_GetDocumentFileNameForAESend4(Str255& name, const Str255& extension)
{
    return seqNameIn(gMFPGlobal.todayDir, name, extension, false);
}

QString mfp_Util_GetSeqFileNameReal(const fs::path& folder, const Str255& stem, const Str255& extension)
{
    const QString ext = extension.toQString();
    const auto free = freeStem(folder, stem.toQString(), ext);
    return free ? *free + ext : QString();
}

OSErr mfp_Util_GetSeqFileNameForMemCard(const FSRef& source, const FSRef& destFolder, QString& outName)
{
    if (source.name.empty() || !source.exists())
        return fnfErr;
    const auto [stem, extension] = splitAtLastDot(QString::fromStdString(source.name));
    const auto free = freeStem(destFolder.path(), stem, extension);
    if (!free)
        return dupFNErr;
    // The name goes into a record of at most 255 UTF-16 units.
    outName = (*free + extension).left(255);
    return noErr;
}

void mfp_Util_MakeUniqueFileName(Str255& outName, std::uint32_t number, const Str255& suffix)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    outName = Str255(QString::asprintf("%x", number) + QString::number(random, 16));
    outName.append(suffix.utf8());
}

namespace {

// Moves `file` to the name of `target` or its first free numbered form, in
// `target`'s folder. noErr with the new path; noErr with no path when the
// file already has the name.
OSErr renameNumbered(const FSSpec& file, const FSSpec& target, QString& newPath)
{
    newPath.clear();
    if (file.name.empty() || target.name.empty())
        return paramErr;
    if (!file.exists())
        return fnfErr;
    QString wanted = mfp_Str_Path2NSStr(Str255(target.name));
    const fs::path folder = target.parent.empty() ? file.parent : target.parent;
    // Each time the wanted name is taken (also by a file that appeared after
    // it was chosen) the next free numbered form is tried; nothing is replaced.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (folder == file.parent && QString::fromStdString(file.name) == wanted)
            return noErr;
        const fs::path destination = folder / wanted.toStdString();
        const OSErr error = RenameNoReplace(file.path(), destination);
        if (error == noErr) {
            newPath = QString::fromStdString(destination.string());
            return noErr;
        }
        if (error != dupFNErr)
            return error;
        Str255 stem, number, extension;
        mfp_Str_SplitScanFileName(Str255(wanted), stem, number, extension);
        QString base = stem.toQString();
        if (base.endsWith(QLatin1Char('_')))
            base.chop(1);
        wanted = mfp_Util_GetSeqFileNameReal(target.parent, Str255(base), extension);
        if (wanted.isEmpty())
            return dupFNErr;
    }
    return dupFNErr;
}

} // namespace

QString mfp_Util_RenameFileSub(const FSSpec& file, const FSSpec& target)
{
    QString path;
    renameNumbered(file, target, path);
    return path;
}

OSErr mfp_Util_RenameFile(const FSSpec& file, FSSpec& target)
{
    QString path;
    const OSErr error = renameNumbered(file, target, path);
    if (error != noErr)
        return error;
    target = path.isEmpty() ? file : FSSpec::fromPath(path);
    return noErr;
}

OSErr mfp_Util_RenameFile2(FSSpec& file)
{
    // A reference here always carries the name on disk, so there is nothing to move.
    return CheckExists(file);
}

void mfp_Util_GetDisplatNameFromFS(const FSSpec& file, Str255& outName)
{
    const QString name = desktopEntryName(file.path());
    outName = Str255(name.isEmpty() ? QString::fromStdString(file.name) : name);
}

} // namespace core
