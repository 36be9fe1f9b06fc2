#pragma once

#include "platform/classic/FileRef.h"
#include "support/TempDir.h"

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

using orvello::test::filesIn;

} // namespace orvello::test::pdf
