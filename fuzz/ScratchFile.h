#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// One real file in a private temporary folder, rewritten for every input,
// for readers that want a plain file by name rather than MemoryFile's /proc
// link. The folder goes when the target ends.
struct ScratchFile {
    explicit ScratchFile(const std::string& name, const std::string& subfolder = {})
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvello-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()))
            root = pattern;
        folder = subfolder.empty() ? root : root / subfolder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        path = folder / name;
    }
    ~ScratchFile()
    {
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False when the bytes could not be written.
    bool fill(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return static_cast<bool>(out.flush());
    }

    // Removes whatever the code under test left beside the file (damaged
    // files it kept aside, temporary files), so that nothing piles up.
    void removeOthers() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path() != path)
                std::filesystem::remove_all(entry.path(), ec);
        }
    }

    std::filesystem::path root;
    std::filesystem::path folder;
    std::filesystem::path path;
};
