#pragma once

#include "browser/sidepane/DateTree.h"
#include "browser/sidepane/OutlineManager.h"

#include <QVariantMap>
#include <optional>

namespace browser::sidepane {

class RetrievingView;

// A tree of the dates on which there are pictures: one top row whose
// children are years, months and days, built from the "%Y/%m/%d" list the
// media controller hands over. A user's pick goes to the thumbnail area; the
// grid asks for the date of its selected picture to be selected.
class DateTreeViewMgr : public OutlineManager {
    Q_OBJECT
public:
    // A new, empty list.
    void initContent();
    // Shows the dates; nothing happens without a list.
    void setContent(const std::optional<QStringList>& dates);
    // Selects the row of the date for the grid (month and day may be null).
    virtual void selectItemAtDate(const QString& year, const QString& month, const QString& day);
    // {"year"[, "month"[, "day"]]} of the selected date row; none otherwise.
    std::optional<QVariantMap> selectedItemInfo() const;

protected:
    DateTreeViewMgr(QTreeView* outline, QString listLabel, QIcon icon, QObject* parent);

    DateNode* list() const { return static_cast<DateNode*>(model().topAt(0)); }
    // The selected date row, or null.
    const DateNode* selectedDate() const;
    // The row of the date, walking from the list; invalid when the tree holds
    // no such date.
    QModelIndex dateTarget(const QString& year, const QString& month, const QString& day);

private:
    void showList(std::unique_ptr<DateNode> list);

    QString m_listLabel;
    QIcon m_icon;
};

// The folder-by-date tree of the browser's side pane; after a search it
// carries the search-result row as its second top row.
class MyBoxViewMgr : public DateTreeViewMgr {
    Q_OBJECT
public:
    explicit MyBoxViewMgr(QTreeView* outline, QObject* parent = nullptr);
    // The manager of the side pane in use, or null before the pane exists.
    static MyBoxViewMgr* sharedViewMgr();

    // Also takes the search-result path as the year.
    void selectItemAtDate(const QString& year, const QString& month, const QString& day) override;
    using OutlineManager::addSearchResultRow;

protected:
    void selectionDidChange() override;
};

// The memory-card mode's tree of the card's pictures by date, in the mode's
// side pane (`memCardView`, which holds the outline), with a notice over the
// pane while the card's dates are gathered.
class MemCardViewMgr : public DateTreeViewMgr {
    Q_OBJECT
public:
    MemCardViewMgr(QWidget* memCardView, QTreeView* outline, QObject* parent = nullptr);
    ~MemCardViewMgr() override;
    static MemCardViewMgr* sharedMemCardViewMgr();

    // Selects the date of a picture the grid selected ({"year", "month", "day"}).
    void selectThumbnailItem(const QVariantMap& info);
    void showRetrievingView();
    void hideRetrievingView();
    RetrievingView* retrievingView() const { return m_retrievingView; }

protected:
    void selectionDidChange() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QRect noticeFrame() const;

    QWidget* m_memCardView;
    RetrievingView* m_retrievingView;
};

} // namespace browser::sidepane
