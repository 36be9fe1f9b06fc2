#pragma once

namespace core {

// A neighbour that a lower part calls and a higher part installs at start-up:
// `installed()` is the installed part or null. `shared()` answers a stand-in
// whose calls do nothing and whose queries answer "none" until one is
// installed (only for neighbours that have such a stand-in).
template <class T> class InstalledNeighbour {
public:
    static T* installed() { return s_installed; }
    static void install(T* neighbour) { s_installed = neighbour; }
    static T& shared()
    {
        static T placeholder;
        return s_installed ? *s_installed : placeholder;
    }

private:
    static inline T* s_installed = nullptr;
};

} // namespace core
