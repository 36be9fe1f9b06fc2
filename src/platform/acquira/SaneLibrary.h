#pragma once

#include <filesystem>

namespace platform::acquira {

// Loads and initialises libsane at the first instance of the process; it then
// stays initialised until the process ends. On that first start,
// when SANE_CONFIG_DIR is not set and the user's configuration finds no
// device, SANE is pointed at the built-in test scanner's configuration
// (<resources>/sane), so that the program can scan on any machine.
class SaneLibrary {
public:
    SaneLibrary();
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;

    bool isReady() const { return m_ready; }

    // The folder of the built-in test scanner's configuration.
    static std::filesystem::path BuiltInConfigFolder();

private:
    bool m_ready = false;
};

} // namespace platform::acquira
