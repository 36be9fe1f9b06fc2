#pragma once

#include "platform/classic/FileRef.h"

#include <filesystem>
#include <vector>

// Small helpers shared by the export layer's PDF tests.
namespace orvello::test::pdf {

inline platform::FileRef ref(const std::filesystem::path& path)
{
    return platform::FileRef::fromPath(path);
}

inline std::vector<platform::FileRef> refs(const std::vector<std::filesystem::path>& paths)
{
    std::vector<platform::FileRef> out;
    for (const auto& path : paths)
        out.push_back(ref(path));
    return out;
}

// How many entries `folder` holds: leftovers show up here.
inline int filesIn(const std::filesystem::path& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

} // namespace orvello::test::pdf
