#pragma once

#include <QStringList>
#include <cstdint>

class QObject;

// The mode protocol as the picture-view manager calls it; the media-mode
// controllers implement it. The documents-and-photos controller takes the
// scan mode with its start, show and end messages; the others ignore the
// argument. The base answers for a mode without a controller: it starts and
// ends, nothing is unsaved.

namespace pictureview {

class PicViewControlLink {
public:
    virtual ~PicViewControlLink() = default;

    virtual bool mModeStart(int /*adfMode*/) { return true; }
    virtual void mShowInit(int /*adfMode*/) { }
    virtual bool mModeEnd(int /*adfMode*/) { return true; }
    virtual void mHideEnd() { }
    virtual void mIdle() { }
    virtual void mSetItemEntryNum(std::int32_t /*items*/, std::int32_t /*checked*/) { }

    // Scanned pages not saved yet, and whether the controller shows any.
    virtual bool mHasUnsavedImages() const { return false; }
    virtual bool mGetHasImage() const { return false; }
    virtual void mQuitEnd() { }

    // The disk-mode controller's picture files and search result.
    virtual QStringList recentViewFiles() const { return {}; }
    virtual QStringList currentViewFiles() const { return {}; }
    virtual void resetSearchResult() { }
};

} // namespace pictureview
