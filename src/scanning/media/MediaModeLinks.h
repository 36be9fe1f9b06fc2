#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace scanning::media {

// What the memory-card and disk controllers ask of the browser, connected
// by the program at start; each does nothing (or answers "none") until then.
struct MediaModeLinks {
    std::function<int()> browserTab; // the file tab: 0 My Box, 1 folder, 2 history, 3 search results
    std::function<QRect()> thumbnailAreaFrame;
    std::function<void(const QString&)> setGuideText;
    std::function<void()> clearFilePath;
    std::function<void(const QString&)> showFilePath;
    std::function<void()> updateSelectNum;
    // The browser's image list: the path of its selected picture (empty for
    // none), its highlighted entry (-1 none), and the detail window opened
    // on its entry at a path (false when it has none there).
    std::function<QString()> imageListSelectedPath;
    std::function<int()> imageListHilitedIndex;
    std::function<bool(const QString&)> detailFromImageList;
    std::function<void()> validateAllImages;
    // The side pane's trees: the My Box dates, the folder tree on a path,
    // the history groups; `init` rebuilds the tree first.
    std::function<void(bool init, const QStringList& dates)> setMyBoxTree;
    std::function<void(bool init, const QString& path)> setFolderTree;
    std::function<void(bool init, const QVariantList& container)> setHistoryTree;
    std::function<void(bool busy)> showRetrievingView;
    // The memory-card date tree: `init` rebuilds it first.
    std::function<void(bool init, const QStringList& dates)> setCardTree;
    std::function<void(bool busy)> showCardTreeRetrieving;
    // A tree's selection (kTreeMyBox, kTreeHistory, kTreeMemCard), none
    // without one, and that selection made again after the tree was refilled.
    static constexpr int kTreeMyBox = 0;
    static constexpr int kTreeHistory = 2;
    static constexpr int kTreeMemCard = 4;
    std::function<std::optional<QVariantMap>(int tree)> treeSelection;
    std::function<void(int tree, const QVariantMap& info)> reselectTree;
    // The card import objects are made anew for the printer's slots.
    std::function<void()> memCardUpdate;
    // The history store's container sorted by kind (-1 as stored).
    std::function<QVariantList(int sortKind, bool reload)> sortedHistoryContainer;
    // The browser shows the folder view (view mode 5) by force.
    std::function<void()> showFolderView;
    // The browser leaves to view mode 0 (a card was removed).
    std::function<void()> leaveToNoMode;

    static MediaModeLinks& shared();
};

} // namespace scanning::media
