/*
 * Lets a test run the media controllers without the program's windows around them. One class is a
 * browser without a window, installed for the picture-view manager. The other implements the four
 * neighbour interfaces at once and passes each call on to an optional function in a record that
 * the test owns. Once attached, it also turns a controller's signals into calls on the same
 * record, so a test sees direct calls and reports in one place.
 */
#pragma once

#include "pictureview/PicViewBrowser.h"
#include "pictureview/mfpPicViewManage.h"
#include "scanning/media/MediaModeNeighbours.h"
#include "scanning/media/mfpPicViewControl.h"
#include "scanning/media/mfpPicViewControl_DISK.h"
#include "scanning/media/mfpPicViewControl_MEMCARD.h"

#include <QObject>
#include <functional>

namespace scanning::media {

// The browser as the picture-view manager reaches it: no window of its own,
// so the grids take the size of the panel that holds them.
class NoBrowserWindow final : public pictureview::PicViewBrowser {
public:
    // A default QSize is invalid, with both sides -1, and so differs from a real area of 0 by 0.
    QSize thumbnailAreaSize() override { return {}; }
    bool setViewMode(int, bool) override { return true; }
    bool isWindowVisible() override { return false; }
    void showWindow() override { }
    int imageListMode() override { return 2; }
    void setImageListMode(int) override { }

    // Given to the program's picture-view manager, which outlives every test.
    static void install()
    {
        // Built at the first call and kept to the end of the program, so a fixture may install it
        // before each test and hands over the same object every time.
        static NoBrowserWindow noBrowser;
        pictureview::mfpPicViewManage::shared().setBrowser(noBrowser);
    }
};

// What a test answers for the media controllers' neighbours, case by case:
// an unset answer is "no" (or none), an unset call or report is dropped.
struct MediaModeAnswers {
    // Unset, the tab is 0.
    std::function<int()> browserTab;
    std::function<void(const QString&)> setGuideText;
    std::function<void()> clearFilePath;
    std::function<void(const QString&)> showFilePath;
    std::function<void()> updateSelectNum;
    std::function<QString()> imageListSelectedPath;
    // Unset, the index is -1, so that entry 0 is not taken for highlighted.
    std::function<int()> imageListHilitedIndex;
    // Unset, the answer is false: no detail was opened.
    std::function<bool(const QString&)> detailFromImageList;
    std::function<void()> validateAllImages;
    std::function<void(bool init, const QStringList& dates)> setMyBoxTree;
    std::function<void(bool init, const QString& path)> setFolderTree;
    std::function<void(bool init, const QVariantList& container)> setHistoryTree;
    std::function<void(bool busy)> showRetrievingView;
    std::function<void(bool init, const QStringList& dates)> setCardTree;
    std::function<void(bool busy)> showCardTreeRetrieving;
    // Returning nullopt has the same effect as leaving this unset: the tree has no selection.
    std::function<std::optional<QVariantMap>(int tree)> treeSelection;
    std::function<void(int tree, const QVariantMap& info)> reselectTree;
    // Called by renew(), the card import interface's one method here.
    std::function<void()> memCardUpdate;
    std::function<QVariantList(int sortKind, bool reload)> sortedHistoryContainer;
    // Reached only through a disk controller's signal.
    std::function<void()> showFolderView;
    // Reached only through a memory card controller's signal.
    std::function<void()> leaveToNoMode;
};

// The neighbours a test hands to a media controller, answering from `answers`.
class MediaModeStandIn final : public MediaImageList,
                               public MediaSideTrees,
                               public MediaBrowserView,
                               public CardImports {
public:
    explicit MediaModeStandIn(MediaModeAnswers& answers)
        : a(answers)
    {
    }

    // One object fills all four places, each time as a different base interface. It has to outlive
    // a controller built with the result.
    MediaModeNeighbours neighbours() { return {*this, *this, *this, *this}; }

    // Hears `controller`'s reports.
    void attach(mfpPicViewControl& controller)
    {
        QObject::connect(&controller, &mfpPicViewControl::guideTextChanged,
            [this](const QString& text) { call(a.setGuideText, text); });
        QObject::connect(&controller, &mfpPicViewControl::filePathCleared, [this] { call(a.clearFilePath); });
        QObject::connect(&controller, &mfpPicViewControl::filePathShown,
            [this](const QString& path) { call(a.showFilePath, path); });
        QObject::connect(&controller, &mfpPicViewControl::selectionCountChanged, [this] { call(a.updateSelectNum); });
        // The cast gives null for a controller of another kind, so the signals that only one kind
        // has are connected just for that kind.
        if (auto* disk = qobject_cast<mfpPicViewControl_DISK*>(&controller))
            QObject::connect(disk, &mfpPicViewControl_DISK::folderViewWanted, [this] { call(a.showFolderView); });
        if (auto* card = qobject_cast<mfpPicViewControl_MEMCARD*>(&controller))
            QObject::connect(card, &mfpPicViewControl_MEMCARD::cardRemoved, [this] { call(a.leaveToNoMode); });
    }

    QString selectedPath() override { return a.imageListSelectedPath ? a.imageListSelectedPath() : QString(); }
    int hilitedIndex() override { return a.imageListHilitedIndex ? a.imageListHilitedIndex() : -1; }
    // The test for an unset function comes first, because calling an empty std::function throws.
    bool openDetail(const QString& path) override { return a.detailFromImageList && a.detailFromImageList(path); }
    void validateAllImages() override { call(a.validateAllImages); }
    void setMyBoxTree(bool init, const QStringList& dates) override { call(a.setMyBoxTree, init, dates); }
    void setFolderTree(bool init, const QString& path) override { call(a.setFolderTree, init, path); }
    void setHistoryTree(bool init, const QVariantList& container) override { call(a.setHistoryTree, init, container); }
    void showRetrievingView(bool busy) override { call(a.showRetrievingView, busy); }
    void setCardTree(bool init, const QStringList& dates) override { call(a.setCardTree, init, dates); }
    void showCardTreeRetrieving(bool busy) override { call(a.showCardTreeRetrieving, busy); }
    std::optional<QVariantMap> treeSelection(int tree) override
    {
        return a.treeSelection ? a.treeSelection(tree) : std::nullopt;
    }
    void reselectTree(int tree, const QVariantMap& info) override { call(a.reselectTree, tree, info); }
    QVariantList sortedHistoryContainer(int sortKind, bool reload) override
    {
        return a.sortedHistoryContainer ? a.sortedHistoryContainer(sortKind, reload) : QVariantList {};
    }
    int browserTab() override { return a.browserTab ? a.browserTab() : 0; }
    void renew() override { call(a.memCardUpdate); }

private:
    // Passes the arguments on if a function is set and otherwise does nothing. The function's
    // result is dropped, so this suits only the members that return nothing; those with a result
    // test their field themselves and supply a default.
    template <typename F, typename... A> static void call(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }

    // A reference, not a copy: functions that a test sets or clears after construction take effect
    // at the next call. The record must outlive this object.
    MediaModeAnswers& a;
};

} // namespace scanning::media
