#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pdfedit {

class QECImageFile;

// The picture-file objects alive in this program, each under an identity
// that is never reused. Drag data names objects by these identities, so that
// a drop can only ever reach a live object of ours. GUI thread only.
class QECObjectRegistry {
public:
    static QECObjectRegistry& shared();

    std::uint64_t add(const std::shared_ptr<QECImageFile>& file);
    void remove(std::uint64_t identity);

    // The live object named by `identity` text, or null (unknown, gone, not a number).
    std::shared_ptr<QECImageFile> lookup(const QString& identity) const;
    // The live objects named by `identities`, in order; unknown ones are left out.
    std::vector<std::shared_ptr<QECImageFile>> lookup(const QStringList& identities) const;

private:
    std::unordered_map<std::uint64_t, std::weak_ptr<QECImageFile>> m_objects;
    std::uint64_t m_next = 1;
};

} // namespace pdfedit
