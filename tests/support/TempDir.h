#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvello::test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes `bytes` to `name` inside the folder (parents created) and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::filesystem::path& path);

// The names of what `folder` holds, sorted: leftovers show up here.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// How many entries `folder` holds.
int filesIn(const std::filesystem::path& folder);

} // namespace orvello::test
