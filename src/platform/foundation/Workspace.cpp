/*
 * Exchanges single items with the clipboard as file URLs, copies items into folders without
 * replacing anything, and moves items to the trash. A copy is built under a hidden staging name in
 * the destination folder and then renamed to its final name, so both names lie in one folder and
 * the data is not copied twice. Existence checks look at a link itself and not at its target, so a
 * dangling link counts as an item throughout.
 */
#include "platform/foundation/Workspace.h"

#include "platform/foundation/SafeFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

std::optional<QString> ClipboardItemPath()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // A program running with only a QCoreApplication has no clipboard to ask.
    if (!app)
        return std::nullopt;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // Exactly one local item is accepted; a selection of several gives nothing rather than its
    // first.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path.toStdString(), error)))
        return std::nullopt;
    return QDir::cleanPath(path);
}

void SetClipboardItemPath(const QString& path)
{
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    QGuiApplication::clipboard()->setMimeData(data);
}

namespace {

bool Taken(const QString& folder, const QString& name)
{
    std::error_code error;
    return fs::exists(fs::symlink_status((folder + u'/' + name).toStdString(), error)) || error.value() == EACCES;
}

} // namespace

QString FreeCopyName(const QString& folder, const QString& name)
{
    QString stem = name;
    QString extension;
    const QFileInfo info(folder + u'/' + name);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The number goes before the last extension: "scan.pdf" gives "scan copy.pdf", then "scan copy
    // 2.pdf". A leading dot starts no extension, so ".profile" gives ".profile copy", and a folder
    // "v1.2" stays whole as "v1.2 copy".
    if (!info.isDir() && dot > 0) {
        stem = name.left(dot);
        extension = name.mid(dot);
    }
    for (int n = 1;; ++n) {
        const QString candidate =
            stem + (n == 1 ? QStringLiteral(" copy") : QStringLiteral(" copy %1").arg(n)) + extension;
        if (!Taken(folder, candidate))
            return candidate;
    }
}

std::optional<QString> CopyItemIntoFolder(const QString& source, const QString& destinationFolder)
{
    const fs::path from = source.toStdString();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error || !fs::exists(status) || !QFileInfo(destinationFolder).isDir())
        return std::nullopt;

    const QString name = QString::fromStdString(from.filename().string());
    // This is only a choice, not a claim: another program may take the name while the copy runs,
    // and the rename below then fails instead of replacing that item.
    const QString finalName = Taken(destinationFolder, name) ? FreeCopyName(destinationFolder, name) : name;

    // Copy under a private name first, so a failure half-way leaves no item
    // that looks finished, then claim the final name without replacing.
    const fs::path folder = destinationFolder.toStdString();
    fs::path staging;
    // The process id keeps running copies of the program apart, and the attempt number steps past
    // leftovers. SweepTempItems does not match these names, because of their extra hyphens, so it
    // never removes a copy in progress.
    for (int attempt = 0; attempt < 100 && staging.empty(); ++attempt) {
        const fs::path candidate =
            folder / (".orvello-copy-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        if (!fs::exists(fs::symlink_status(candidate, error)))
            staging = candidate;
    }
    if (staging.empty())
        return std::nullopt;

    const auto options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    // The link test comes first and uses the status of the item itself, so a link to a folder is
    // copied as a link. Items such as pipes and sockets end in not_supported.
    if (fs::is_symlink(status))
        fs::copy_symlink(from, staging, error);
    else if (fs::is_directory(status)) {
        if (fs::create_directory(staging, error))
            fs::copy(from, staging, options, error);
    } else if (fs::is_regular_file(status))
        fs::copy_file(from, staging, fs::copy_options::none, error);
    else
        error = std::make_error_code(std::errc::not_supported);

    const fs::path target = folder / finalName.toStdString();
    // A failed copy skips the rename, and both failures go on to the clean-up. On success staging
    // no longer exists under its old name, so nothing is left to remove.
    if (!error && RenameNoReplace(staging, target) == noErr)
        return QString::fromStdString(target.string());
    // Only the staging item, which this call made, is ever removed.
    fs::remove_all(staging, error);
    return std::nullopt;
}

bool MoveItemToTrash(const QString& path)
{
    // Qt's trash needs the data folder to exist: without it, it moves the item
    // into a "files" folder relative to the working folder instead.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return false;
    QString trashed;
    return QFile::moveToTrash(path, &trashed);
}

} // namespace platform
