#pragma once

#include "platform/classic/ResultCodes.h"

#include <QVariantMap>
#include <filesystem>

namespace platform {

// One property-list dictionary file of the settings folder. A missing file
// reads as empty; a corrupt or truncated one is moved aside (kept beside it
// under a ".corrupt-<time>" name), one line is logged and it reads as empty.
class PrefFile {
public:
    static constexpr qint64 kFormatVersion = 1;

    explicit PrefFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // The stored dictionary without the version key.
    QVariantMap load();
    // Stores `contents` with the version, atomically.
    OSErr save(const QVariantMap& contents);
    // Where the last load moved a damaged file; empty when it did not.
    const std::filesystem::path& movedAside() const { return m_movedAside; }

private:
    void moveAside(const QString& reason);

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
};

} // namespace platform
