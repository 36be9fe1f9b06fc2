#pragma once

#include <filesystem>

namespace scanning::merge {

// A second name for a page file while it is rewritten in place: when the new
// page turns out unusable, restore() puts the original back. The second
// name goes when the object does. Without one (a file system without hard
// links), nothing can be restored.
class KeptOriginal {
public:
    explicit KeptOriginal(std::filesystem::path file);
    ~KeptOriginal();
    KeptOriginal(const KeptOriginal&) = delete;
    KeptOriginal& operator=(const KeptOriginal&) = delete;

    bool isKept() const { return !m_kept.empty(); }
    // Puts the original back under its name; false when it could not.
    bool restore();

private:
    std::filesystem::path m_file;
    std::filesystem::path m_kept;
};

} // namespace scanning::merge
