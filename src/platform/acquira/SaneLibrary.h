#pragma once

#include <filesystem>

namespace platform::acquira {

// Holds libsane loaded and initialised for as long as one instance lives
// (sane_init on the first, sane_exit after the last). On the first start of the process,
// when SANE_CONFIG_DIR is not set and the user's configuration finds no
// device, SANE is pointed at the built-in test scanner's configuration
// (<resources>/sane), so that the program can scan on any machine.
class SaneLibrary {
public:
    SaneLibrary();
    ~SaneLibrary();
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;

    bool isReady() const { return m_ready; }

    // The folder of the built-in test scanner's configuration.
    static std::filesystem::path BuiltInConfigFolder();

private:
    bool m_ready = false;
};

} // namespace platform::acquira
