#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace core {
class mfpStaticTextButton;
}

// The services the browser asks of the picture-view manager and the
// media-mode controllers; the program hands the manager to the browser as it
// makes it.
namespace browser {

// The media-mode controller in charge (documents and photos, film, memory
// card or disk).
class MediaViewController {
public:
    enum class Kind { Book, Film, MemCard, Disk };

    virtual ~MediaViewController() = default;
    virtual Kind kind() const = 0;

    virtual bool mGetHasImage() const { return false; }
    virtual void mExecute() { }

    // The scan modes: whether a run is going on, and the toolbar's trimming
    // and colour-correction buttons (none in the other modes).
    virtual bool mGetNowScanning() const { return false; }
    virtual core::mfpStaticTextButton* mGetViewCntrl_Trimming() const { return nullptr; }
    virtual core::mfpStaticTextButton* mGetColorCorrectButton() const { return nullptr; }

    // The grid's context menu: the detail window on the selected picture, and
    // a re-read of the view (only the memory-card and disk modes read one).
    virtual void mAct_Zoom(QObject* sender) = 0;
    virtual void mAct_FlushCache(QObject* sender) = 0;
    // Whether the disk mode shows a search's result rather than a folder.
    virtual bool isSearchResultViewController() const = 0;

    // Task actions, sent with the thumbnail area as sender.
    virtual void mAct_TgtSelect_Save_PC(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Save_PDF(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Print_Yaki(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Print_CDR(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Send_Mail(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Edit_Retouch(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Edit_Edit(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Edit_OCR(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Edit_PDF(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Print_Album(QObject* /*sender*/) { }
    virtual void mAct_TgtSelect_Edit_Correct(QObject* /*sender*/) { }

    // Tree picks. A null string stands for "any".
    virtual bool setInitFolderTree(bool init) { return init; }
    virtual void mAct_ChangeDirectory(const QString& /*path*/) { }
    virtual void mAct_JumpToDate(const QString& /*year*/, const QString& /*month*/, const QString& /*day*/) { }
    virtual void mAct_JumpToHistory(const QVariant& /*item*/, const QVariant& /*source*/, const QVariant& /*date*/) { }
    virtual void mSetSelectFirstItemFlag(bool /*flag*/) { }
    virtual void mInitialySetUp() { }
};

// The picture-view manager.
class PicViewLink {
public:
    virtual ~PicViewLink() = default;

    // Null while no media mode runs.
    virtual MediaViewController* mGetCurrentViewController() = 0;
    virtual void resetSearchResult() = 0;
    // Whether a picture list's parent view is one of the thumbnail grids.
    virtual bool isPicView(const void* view) = 0;
    // The file that the grid's picture cache holds for a cache index; empty when none.
    virtual QString storageCacheFilePath(const void* view, int cacheIndex) = 0;
    // The four panels the thumbnail area hosts; null until they exist.
    virtual QWidget* mGetView_BOOK() = 0;
    virtual QWidget* mGetView_FILM() = 0;
    virtual QWidget* mGetView_MEMCARD() = 0;
    virtual QWidget* mGetView_DISK() = 0;
};

} // namespace browser
