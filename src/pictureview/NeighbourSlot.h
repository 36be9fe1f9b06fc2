#pragma once

namespace pictureview {

// One neighbour the picture-view manager calls: the installed part, or a
// stand-in whose calls do nothing and whose queries answer "none" (before
// start-up connects it, and in tests).
template <class T> class InstalledNeighbour {
public:
    static T& shared()
    {
        static T placeholder;
        return s_installed ? *s_installed : placeholder;
    }
    static void install(T* neighbour) { s_installed = neighbour; }

private:
    static inline T* s_installed = nullptr;
};

} // namespace pictureview
