/*
 * Hands out increasing numbers as identities and maps them to weak references, so being registered
 * does not keep a file alive. Lookup parses the text back into a number and locks the reference.
 */
#include "pdfedit/grid/QECObjectRegistry.h"

namespace pdfedit {

QECObjectRegistry& QECObjectRegistry::shared()
{
    // Kept for the program's life: pages held by other statics unregister as they go at exit.
    static auto* registry = new QECObjectRegistry;
    return *registry;
}

std::uint64_t QECObjectRegistry::add(const std::shared_ptr<QECImageFile>& file)
{
    const std::uint64_t identity = m_next++;
    m_objects.emplace(identity, file);
    return identity;
}

void QECObjectRegistry::remove(std::uint64_t identity)
{
    m_objects.erase(identity);
}

std::shared_ptr<QECImageFile> QECObjectRegistry::lookup(const QString& identity) const
{
    bool ok = false;
    const std::uint64_t key = identity.toULongLong(&ok);
    if (!ok)
        return nullptr;
    const auto it = m_objects.find(key);
    // An entry may outlive its object until remove is called; lock then gives null, and otherwise
    // the caller shares ownership.
    return it == m_objects.end() ? nullptr : it->second.lock();
}

std::vector<std::shared_ptr<QECImageFile>> QECObjectRegistry::lookup(const QStringList& identities) const
{
    std::vector<std::shared_ptr<QECImageFile>> files;
    // The result can be shorter than the input, so positions in the two lists need not match.
    for (const QString& identity : identities)
        if (auto file = lookup(identity))
            files.push_back(std::move(file));
    return files;
}

} // namespace pdfedit
