#pragma once

namespace pictureview {

// One neighbour the picture-view manager calls: the placeholder (every call
// does nothing, every query answers "none") until the real part is installed.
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
