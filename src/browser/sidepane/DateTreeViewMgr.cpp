/*
 * Shows date trees in outline views and translates between rows and year, month and day values.
 * New content replaces the whole list node through showList. Requests from outside go through
 * dateTarget to find and open the row, while selectionDidChange reports a picked date to the host.
 * The two subclasses supply label and icon and differ in how they treat search results and the
 * retrieving notice.
 */
#include "browser/sidepane/DateTreeViewMgr.h"

#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/RetrievingView.h"
#include "browser/sidepane/SidePaneHost.h"
#include "browser/sidepane/SidePaneNames.h"
#include "platform/foundation/StringTable.h"

#include <QEvent>
#include <QTreeView>

namespace browser::sidepane {

DateTreeViewMgr::DateTreeViewMgr(QTreeView* outline, QString listLabel, QIcon icon, QObject* parent)
    : OutlineManager(outline, parent)
    , m_listLabel(std::move(listLabel))
    , m_icon(std::move(icon))
{
    initContent();
}

void DateTreeViewMgr::initContent()
{
    showList(std::make_unique<DateNode>(nullptr, 0, DateNode::List, m_icon));
}

// No value leaves the present tree alone, whereas an empty list replaces it with one that has no
// dates.
void DateTreeViewMgr::setContent(const std::optional<QStringList>& dates)
{
    if (!dates)
        return;
    auto list = std::make_unique<DateNode>(nullptr, 0, DateNode::List, m_icon);
    list->addDates(*dates);
    showList(std::move(list));
}

void DateTreeViewMgr::showList(std::unique_ptr<DateNode> list)
{
    list->setLabel(m_listLabel);
    std::vector<std::unique_ptr<TreeNode>> top;
    top.push_back(std::move(list));
    model().setTopNodes(std::move(top));
    // The top nodes have just been replaced, so the search row has to be added anew after them.
    appendSearchRowIfWanted();
}

// Null when nothing is selected or the selected row is not a date node.
const DateNode* DateTreeViewMgr::selectedDate() const
{
    return dynamic_cast<const DateNode*>(selectedNode());
}

std::optional<QVariantMap> DateTreeViewMgr::selectedItemInfo() const
{
    const DateNode* node = selectedDate();
    if (!node || node->level() == DateNode::List)
        return std::nullopt;
    QVariantMap info {{QStringLiteral("year"), node->year()}};
    // Relies on the enum order List, Year, Month, Day: a month row gives year and month, a day row
    // all three.
    if (node->level() >= DateNode::Month)
        info.insert(QStringLiteral("month"), node->month());
    if (node->level() == DateNode::Day)
        info.insert(QStringLiteral("day"), node->day());
    return info;
}

// Returns an invalid index when the list has no dates or a value is not found. Parents are opened
// on the way down, so for 2024, 3 and a missing day 9 the list and the year are already expanded
// when the search fails.
QModelIndex DateTreeViewMgr::dateTarget(const QString& year, const QString& month, const QString& day)
{
    DateNode* target = list();
    if (!target || !target->isExpandable())
        return {};
    for (const QString& value : {year, month, day}) {
        // A null value ends the walk at the coarser row: 2024, 3 and null gives the month. An
        // empty but non-null text is still looked up.
        if (value.isNull())
            break;
        if (target->numberOfChildren() == 0)
            continue; // a level without children keeps the target where it is
        DateNode* found = target->child(value);
        if (!found)
            return {};
        outline()->expand(model().indexOf(target));
        target = found;
    }
    return model().indexOf(target);
}

void DateTreeViewMgr::selectItemAtDate(const QString& year, const QString& month, const QString& day)
{
    selectForGrid(dateTarget(year, month, day), true);
}

MyBoxViewMgr::MyBoxViewMgr(QTreeView* outline, QObject* parent)
    : DateTreeViewMgr(outline, platform::LocalizedString(QStringLiteral("IDS_SUBVIEW_MSG_2")),
          TreeIcon(QStringLiteral("TreeIconMybox")), parent)
{
}

// Null as long as there is no shared tab view controller, which holds this manager.
MyBoxViewMgr* MyBoxViewMgr::sharedViewMgr()
{
    FBTabViewController* pane = FBTabViewController::sharedFBTabViewController();
    return pane ? &pane->myBoxViewMgr() : nullptr;
}

void MyBoxViewMgr::selectItemAtDate(const QString& year, const QString& month, const QString& day)
{
    if (ignoresGridRequests())
        return;
    // The year argument doubles as a marker for search results. Without a search row the marker
    // goes through the normal date lookup.
    const bool searchPick = year == kSearchResultPath;
    if (searchPick && hasSearchResultRow())
        selectForGrid(searchRow(), false);
    else
        selectForGrid(dateTarget(year, month, day), !searchPick);
}

void MyBoxViewMgr::selectionDidChange()
{
    // Called before the takeOwnChange test, so it runs for every selection change, including those
    // that return early.
    holdUserPick();
    if (takeOwnChange())
        return;
    TreeNode* node = selectedNode();
    if (!node)
        return;
    if (isSearchRow(node)) {
        host().changeBrowserTab(3);
        return;
    }
    const auto* date = dynamic_cast<const DateNode*>(node);
    if (date && date->level() != DateNode::List)
        host().myBoxItemSelected(date->year(), date->month(), date->day());
}

namespace {

// The manager made last, which its destructor clears only if no newer one has taken its place.
MemCardViewMgr* g_memCardViewMgr = nullptr;

} // namespace

MemCardViewMgr::MemCardViewMgr(QWidget* memCardView, QTreeView* outline, QObject* parent)
    : DateTreeViewMgr(outline, platform::LocalizedString(QStringLiteral("IDS_SUBDC_MSG_1")),
          TreeIcon(QStringLiteral("TreeIconMC")), parent)
    , m_memCardView(memCardView)
    , m_retrievingView(new RetrievingView(platform::LocalizedString(QStringLiteral("IDS_SUBDATE_MSG_4")), memCardView))
{
    outline->installEventFilter(this);
    g_memCardViewMgr = this;
}

QRect MemCardViewMgr::noticeFrame() const
{
    // Leaves a border of 3 pixels on each side: a view of 200 by 300 gives a notice of 194 by 294
    // at 3, 3.
    return m_memCardView->rect().adjusted(3, 3, -3, -3);
}

void MemCardViewMgr::showRetrievingView()
{
    m_retrievingView->showOver(noticeFrame());
}

void MemCardViewMgr::hideRetrievingView()
{
    m_retrievingView->hideNotice();
}

bool MemCardViewMgr::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the notice fitted while the outline is moved or resized. The event is not consumed but
    // goes on to the base class.
    if (watched == outline() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        m_retrievingView->coverFrame(noticeFrame());
    return DateTreeViewMgr::eventFilter(watched, event);
}

MemCardViewMgr::~MemCardViewMgr()
{
    if (g_memCardViewMgr == this)
        g_memCardViewMgr = nullptr;
}

MemCardViewMgr* MemCardViewMgr::sharedMemCardViewMgr()
{
    return g_memCardViewMgr;
}

void MemCardViewMgr::selectThumbnailItem(const QVariantMap& info)
{
    const auto text = [&info](const char* key) {
        const QVariant value = info.value(QLatin1String(key));
        // A missing key becomes a null string, which makes dateTarget stop at the coarser level.
        // Values need the form of the tree: 3 finds the month, 03 does not.
        return value.isValid() ? value.toString() : QString();
    };
    selectItemAtDate(text("year"), text("month"), text("day"));
}

void MemCardViewMgr::selectionDidChange()
{
    if (takeOwnChange())
        return;
    const DateNode* date = selectedDate();
    // The list row itself stands for no date, so picking it tells the host nothing.
    if (date && date->level() != DateNode::List)
        host().memCardItemSelected(date->year(), date->month(), date->day());
}

} // namespace browser::sidepane
