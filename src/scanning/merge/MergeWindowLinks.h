#pragma once

#include <functional>

namespace scanning::merge {

// What the stitch window asks of the rest of the program while it is open:
// the browser's left-mouse gate and the main menu. The program sets both
// where it is assembled; a missing one is a fault of the assembly.
struct MergeWindowLinks {
    std::function<void(bool)> setBrowserAcceptsLeftMouse;
    std::function<void(bool)> setMainMenuEnable;

    static MergeWindowLinks& shared();
};

// Both gates, through the links.
void SetBrowserAcceptsLeftMouse(bool accepts);
void SetMainMenuEnable(bool enable);

} // namespace scanning::merge
