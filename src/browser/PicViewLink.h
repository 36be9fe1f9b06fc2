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

    // Whether the mode has pictures to show in the image list.
    virtual bool mGetHasImage() const = 0;
    // Reads the disk or card view as its area is shown; the scanning modes read nothing.
    virtual void mExecute() = 0;

    // The scan modes: whether a run is going on, and the toolbar's trimming
    // and colour-correction buttons (none in the other modes).
    virtual bool mGetNowScanning() const = 0;
    virtual core::mfpStaticTextButton* mGetViewCntrl_Trimming() const = 0;
    virtual core::mfpStaticTextButton* mGetColorCorrectButton() const = 0;

    // The grid's context menu: the detail window on the selected picture, and
    // a re-read of the view (only the memory-card and disk modes read one).
    virtual void mAct_Zoom(QObject* sender) = 0;
    virtual void mAct_FlushCache(QObject* sender) = 0;
    // Whether the disk mode shows a search's result rather than a folder.
    virtual bool isSearchResultViewController() const = 0;

    // Task actions, sent with the thumbnail area as sender.
    virtual void mAct_TgtSelect_Save_PC(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Save_PDF(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Print_Yaki(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Print_CDR(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Send_Mail(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Edit_Retouch(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Edit_Edit(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Edit_OCR(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Edit_PDF(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Print_Album(QObject* sender) = 0;
    virtual void mAct_TgtSelect_Edit_Correct(QObject* sender) = 0;

    // Tree picks, sent only to the mode whose tree it is (the folder and history
    // picks to the disk mode, the date picks to the disk and card modes). A
    // null string stands for "any". setInitFolderTree answers the previous setting.
    virtual bool setInitFolderTree(bool init) = 0;
    virtual void mAct_ChangeDirectory(const QString& path) = 0;
    virtual void mAct_JumpToDate(const QString& year, const QString& month, const QString& day) = 0;
    virtual void mAct_JumpToHistory(const QVariant& item, const QVariant& source, const QVariant& date) = 0;
    virtual void mSetSelectFirstItemFlag(bool flag) = 0;
    virtual void mInitialySetUp() = 0;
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
