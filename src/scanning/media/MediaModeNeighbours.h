#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace scanning::media {

// The browser's image list as a media controller reads it.
class MediaImageList {
public:
    virtual ~MediaImageList() = default;
    // The path of its selected picture; empty for none.
    virtual QString selectedPath() = 0;
    // Its highlighted entry; -1 for none.
    virtual int hilitedIndex() = 0;
    // Opens the detail window on its entry at `path`; false when it has none there.
    virtual bool openDetail(const QString& path) = 0;
    // Marks again which of its pictures can still be read.
    virtual void validateAllImages() = 0;
};

// The side pane's trees; `init` rebuilds a tree before it is filled.
class MediaSideTrees {
public:
    virtual ~MediaSideTrees() = default;
    static constexpr int kTreeMyBox = 0;
    static constexpr int kTreeHistory = 2;
    static constexpr int kTreeMemCard = 4;

    virtual void setMyBoxTree(bool init, const QStringList& dates) = 0;
    // The folder tree on `path`.
    virtual void setFolderTree(bool init, const QString& path) = 0;
    virtual void setHistoryTree(bool init, const QVariantList& container) = 0;
    virtual void showRetrievingView(bool busy) = 0;
    // The memory-card date tree.
    virtual void setCardTree(bool init, const QStringList& dates) = 0;
    virtual void showCardTreeRetrieving(bool busy) = 0;
    // A tree's selection (kTreeMyBox, kTreeHistory, kTreeMemCard), none
    // without one, and that selection made again after the tree was refilled.
    virtual std::optional<QVariantMap> treeSelection(int tree) = 0;
    virtual void reselectTree(int tree, const QVariantMap& info) = 0;
    // The history store's container sorted by kind (-1 as stored).
    virtual QVariantList sortedHistoryContainer(int sortKind, bool reload) = 0;
};

// Where the browser shows a media controller's pictures.
class MediaBrowserView {
public:
    virtual ~MediaBrowserView() = default;
    // The file tab: 0 My Box, 1 folder, 2 history, 3 search results.
    virtual int browserTab() = 0;
};

// The memory-card import objects of the printer's slots.
class CardImports {
public:
    virtual ~CardImports() = default;
    // Makes them anew for the printer's slots.
    virtual void renew() = 0;
};

// What the disk and memory-card controllers are given when they are made.
struct MediaModeNeighbours {
    MediaImageList& imageList;
    MediaSideTrees& trees;
    MediaBrowserView& browser;
    CardImports& cardImports;
};

} // namespace scanning::media
