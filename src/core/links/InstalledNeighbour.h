#pragma once

namespace core {

// A neighbour that a lower part calls and a higher part installs at start-up:
// `installed()` is the installed part or null. Callers check for null and do
// what the program does without that part; there is no stand-in.
template <class T> class InstalledNeighbour {
public:
    static T* installed() { return s_installed; }
    static void install(T* neighbour) { s_installed = neighbour; }

private:
    static inline T* s_installed = nullptr;
};

} // namespace core
