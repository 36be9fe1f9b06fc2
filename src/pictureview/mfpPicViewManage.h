#pragma once

// Placeholder awaiting the picture view subsystem: the picture-view manager
// with exactly the services the application core calls. It shows no panels
// and holds no pictures, so every mode starts and the program may quit.

namespace pictureview {

class mfpPicViewManage {
public:
    static mfpPicViewManage& shared();

    void mInitialySetUp() { }
    void mChangeCurrentMode() { }
    // Media modes 1 to 4 start; 0 or any other number does not.
    bool mModeStart(int mediaMode, int adfMode) const;
    void mShowInit(int /*adfMode*/) { }
    void mHideEnd() { }
    bool mModeEnd(int /*adfMode*/) { return true; }
    void mIdle() { }
    bool mQuitEnd() { return true; }
    bool mGetHasDialog() const { return false; }
};

} // namespace pictureview
