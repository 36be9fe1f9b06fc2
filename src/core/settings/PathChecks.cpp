/*
 * Answers questions about folders, names, free space and file types, and narrows the list of file
 * kinds a task may offer. The folder check shows an alert for each refusal; the other checks only
 * return their answer. The kind filter depends on one shared function object, set through
 * SetApplInfoLookup and read by CheckSupportFileList. While it is unset, applications are not
 * consulted and only the sheet type can remove a kind.
 */
#include "core/settings/PathChecks.h"

#include "core/settings/DesktopEntry.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/DesktopEntry.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

using namespace platform;

void showPathAlert(const char* key, QWidget* window)
{
    AlertRequest request;
    request.level = 2;
    request.message = LocalizedString(QLatin1String(key));
    request.sheetParent = nullptr;
    (void)window; // the alert keeps the window from mouse input; ours is application-modal
    CurrentAlertPresenter()->present(request);
}

// The static inside the function is built on first use, so the lookup can be set at any time, even
// before main runs.
ApplInfoLookup& applInfoLookup()
{
    static ApplInfoLookup lookup;
    return lookup;
}

int kindOfFileType(OSType type)
{
    if (type == kTypeJPEG)
        return 0;
    if (type == kTypeTIFF)
        return 1;
    if (type == kTypePICT)
        return 2;
    if (type == kTypePDF)
        return 3;
    if (type == kTypePDFMultiPage)
        return 4;
    // The caller leaves out types that map to -1, so they never reach the list of kinds.
    return -1;
}

} // namespace

bool mfp_Util_CheckFilePath(const QString& path, bool mustExist, QWidget* window)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info { };
    // A stat that fails for whatever reason counts as a missing folder. With mustExist false that
    // is accepted, and an empty path is accepted too.
    if (path.isEmpty() || ::stat(encoded.constData(), &info) != 0) {
        if (!mustExist)
            return true;
        showPathAlert("IDS_ERROR9_MSG_10", window);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        showPathAlert("IDS_ERROR9_MSG_10", window);
        return false;
    }
    // The system decides (ACLs, capabilities), not the mode bits alone.
    if (::faccessat(AT_FDCWD, encoded.constData(), W_OK, AT_EACCESS) != 0) {
        showPathAlert(errno == EROFS ? "IDS_ERROR4_MSG_8" : "IDS_ERROR4_MSG_3", window);
        return false;
    }
    return true;
}

bool mfp_Util_ValidateFilePathLen(const QString& path)
{
    if (path.isNull())
        return true;
    // The limit applies to the encoded name, where a non-ASCII letter can take several bytes, so
    // fewer than 950 characters may already be too long.
    return QFile::encodeName(path).size() < 950;
}

int mfp_Util_GetNumBytesOfNSString(const QString& text)
{
    int bytes = 0;
    for (const QChar unit : text)
        bytes += (unit.unicode() & 0xff00) == 0 ? 1 : 2;
    // A character outside the basic plane is two surrogate units and so counts 4; "aあ" counts 1 +
    // 2 = 3.
    return bytes;
}

bool ContainsControlCharacter(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar unit) {
        const char16_t c = unit.unicode();
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    });
}

bool mfp_Util_validateFreeBytesForMFP()
{
    // The work folder may not exist yet: measure the nearest folder that does.
    std::filesystem::path folder = WorkFolder();
    std::error_code ec;
    // The climb ends at the first existing folder, at the root, or when a relative path runs out
    // of parents.
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.root_path())
        folder = folder.parent_path();
    const QStorageInfo volume(QString::fromStdString(folder.string()));
    if (!volume.isValid())
        return false;
    // The division drops the fraction: 199.9 MiB gives 199 and is refused, 200 MiB passes.
    return volume.bytesAvailable() / (qint64(1) << 20) > 199;
}

QString mfp_Util_GetAppNameByExtention(const char* extension)
{
    if (!extension || !*extension)
        return {};
    // Only the made-up name "x.<extension>" is matched, so no such file has to exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("x.") + QString::fromUtf8(extension), QMimeDatabase::MatchExtension);
    // The default type is what Qt answers for an unknown extension, so it counts as no match.
    if (!type.isValid() || type.isDefault())
        return {};
    const std::optional<platform::DesktopEntry> entry =
        platform::FindDesktopEntry(platform::DefaultDesktopIdFor(type.name()));
    return entry ? entry->name() : QString();
}

int mfp_Util_IsContainsItemInBuffer(int value, std::span<const int> list, int count)
{
    if (list.empty() || count < 1)
        return 0;
    // A count larger than the list is cut to the list's size, so the loop stays inside it.
    const std::size_t limit = std::min(list.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < limit; ++i) {
        if (list[i] == value)
            return 1;
    }
    return 0;
}

void SetApplInfoLookup(ApplInfoLookup lookup)
{
    applInfoLookup() = std::move(lookup);
}

bool mfp_Util_GetCheckedSupportFiles(
    ScanActionInfo* task, int taskKind, std::array<int, 3>* kinds, int* kindCount, int* currentKind, bool* jpegDropped)
{
    if (!task || !kinds || !kindCount || !currentKind || !jpegDropped)
        return false;
    // The count is clamped to 0 to 3, so a bad value cannot read past the array.
    std::vector<int> list(kinds->begin(), kinds->begin() + std::clamp(*kindCount, 0, 3));
    CheckSupportFileList(*task, taskKind, list, *currentKind, *jpegDropped);
    // Unused places become 0, which is also the JPEG kind, so readers must go by the count. The
    // result fits, because an application contributes at most three types and the filter otherwise
    // only removes.
    kinds->fill(0);
    std::copy(list.begin(), list.end(), kinds->begin());
    *kindCount = static_cast<int>(list.size());
    return true;
}

void CheckSupportFileList(
    ScanActionInfo& task, int taskKind, std::vector<int>& kinds, int& currentKind, bool& jpegDropped)
{
    jpegDropped = false;
    if (taskKind == 3 && applInfoLookup()) {
        for (std::size_t i = 0; i < task.applicationList.size(); ++i) {
            ApplFileTypes info;
            // The first application with valid information decides alone: its index becomes the
            // current one and its types replace the whole list, even if none of them maps to a
            // known kind.
            if (!applInfoLookup()(task.applicationList[i], info) || !info.valid)
                continue;
            task.curApplicationID = static_cast<std::int16_t>(i);
            kinds.clear();
            for (const OSType type : info.fileTypes) {
                const int kind = kindOfFileType(type);
                if (kind >= 0)
                    kinds.push_back(kind);
            }
            break;
        }
    }

    // Sheet type 5 takes kind 0, JPEG, off the list. With kinds {0, 3, 4} and current kind 0, the
    // list becomes {3, 4}, jpegDropped is true and the current kind moves to 3.
    if (task.scanInfo.sheetType == 5) {
        const auto jpeg = std::remove(kinds.begin(), kinds.end(), 0);
        jpegDropped = jpeg != kinds.end();
        kinds.erase(jpeg, kinds.end());
    }
    // With nothing kept the current kind stays as it was.
    if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), currentKind) == kinds.end())
        currentKind = kinds.front();
}

} // namespace core
