/*
 * Reads and writes one versioned settings dictionary. load checks the file step by step, and each
 * failed check goes through moveAside with its own reason, so a caller gets either a dictionary
 * that passed them all or an empty map. The version entry exists only on disk: save adds it and
 * load strips it.
 */
#include "platform/setora/PrefFile.h"

#include "platform/foundation/MoveAside.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SafeFile.h"
#include "platform/setora/Logging.h"

#include <system_error>

namespace platform {

namespace {
const QString kVersionKey = QStringLiteral("Version");
} // namespace

PrefFile::PrefFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

QVariantMap PrefFile::load()
{
    m_movedAside.clear();
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // readFile instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_path, ec)))
        return {};
    const plist::ReadResult result = plist::readFile(m_path);
    if (!result.ok()) {
        moveAside(result.error);
        return {};
    }
    if (result.value.typeId() != QMetaType::QVariantMap) {
        moveAside(QStringLiteral("not a dictionary"));
        return {};
    }
    QVariantMap contents = result.value.toMap();
    bool ok = false;
    const qint64 version = contents.value(kVersionKey).toLongLong(&ok);
    // A missing or non-numeric version leaves ok false. With kFormatVersion at 1, a file that says
    // 0 or 2 is moved aside as well, so a later format is not read by these rules.
    if (!ok || version < 1 || version > kFormatVersion) {
        moveAside(QStringLiteral("unknown format version"));
        return {};
    }
    contents.remove(kVersionKey);
    return contents;
}

OSErr PrefFile::save(const QVariantMap& contents)
{
    if (const OSErr error = EnsurePrivateFolder(m_path.parent_path()); error != noErr)
        return error;
    // The copy keeps the version out of the caller's map; a Version entry the caller put there
    // itself is overwritten.
    QVariantMap stored = contents;
    stored.insert(kVersionKey, kFormatVersion);
    return plist::writeFile(m_path, stored);
}

void PrefFile::moveAside(const QString& reason)
{
    m_movedAside = MoveAside(m_path, "corrupt");
    if (m_movedAside.empty())
        qCWarning(lcSetora).noquote() << "settings file" << QString::fromStdString(m_path.string()) << "is damaged ("
                                      << reason << ") and could not be moved aside; using the defaults";
    else
        qCWarning(lcSetora).noquote() << "settings file" << QString::fromStdString(m_path.string()) << "is damaged ("
                                      << reason << "); kept as" << QString::fromStdString(m_movedAside.string())
                                      << "and using the defaults";
}

} // namespace platform
