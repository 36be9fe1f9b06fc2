/*
 * Shows the history as a tree and passes the user's picks in it to the host.
 * sortedHistoryContainer loads and caches the history and builds node maps from it; setContent
 * turns such maps into HistoryNode rows under one array row, which stays the first top row, with
 * the search row behind it if wanted. Picks leave through selectionDidChange; the grid's requests
 * come in through selectItemAtType, which marks its own changes so that they are not sent back.
 */
#include "browser/sidepane/HistoryViewMgr.h"

#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/HistoryNodes.h"
#include "browser/sidepane/SidePaneHost.h"
#include "browser/sidepane/SidePaneNames.h"
#include "core/settings/Titles.h"
#include "pictureview/HistoryKeys.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/HistoryManager.h"

#include <QTreeView>

namespace browser::sidepane {

namespace keys = pictureview::history;
using platform::HistoryManager;

// The array row has no parent and the fixed row 0, which matches its place as the first top node;
// nodeArray() relies on that place for its cast.
HistoryNode::HistoryNode(const QVariantList& nodes, QIcon icon)
    : TreeNode(nullptr, 0)
    , m_kind(Array)
    , m_icon(std::move(icon))
{
    addChildren(nodes);
}

// The date key is tested first because a date below the read type carries a source key as well.
// The kind is read from `node` before it is moved, which holds only while m_kind is declared ahead
// of m_node.
HistoryNode::HistoryNode(TreeNode* parent, int row, QVariantMap node, QIcon icon)
    : TreeNode(parent, row)
    , m_kind(node.contains(keys::kDateKey)      ? Date
              : node.contains(keys::kSourceKey) ? Source
                                                : Type)
    , m_node(std::move(node))
    , m_icon(std::move(icon))
{
    // A date's children are its files, which the tree does not show.
    if (m_kind != Date)
        addChildren(m_node.value(keys::kChildrenKey).toList());
}

// Entries that are no maps are skipped. The row is taken from the children made so far, so rows
// stay without gaps and match childAtIndex.
void HistoryNode::addChildren(const QVariantList& nodes)
{
    for (const QVariant& node : nodes)
        if (node.metaType().id() == QMetaType::QVariantMap)
            m_children.push_back(std::make_unique<HistoryNode>(this, int(m_children.size()), node.toMap(), m_icon));
}

QString HistoryNode::type() const
{
    return m_node.value(keys::kTypeKey).toString();
}

QString HistoryNode::source() const
{
    return m_node.value(keys::kSourceKey).toString();
}

QString HistoryNode::dateKey() const
{
    return m_node.value(keys::kDateKey).toString();
}

// Dates are compared as parsed days, not as key text, so the caller needs no knowledge of how the
// key is written.
HistoryNode* HistoryNode::child(const QString& key, const QVariant& value) const
{
    for (const auto& node : m_children) {
        const bool equal =
            key == keys::kDateKey ? ParseDateKey(node->dateKey()) == value.toDate() : node->m_node.value(key) == value;
        if (equal)
            return node.get();
    }
    return nullptr;
}

// The array row counts as expandable even while it is empty, whereas a type or source needs
// children. A date never expands, since its files were not added as nodes.
bool HistoryNode::isExpandable()
{
    if (m_kind == Array)
        return true;
    return m_kind != Date && !m_children.empty();
}

QString HistoryNode::displayName() const
{
    const auto text = [](const char* key) { return platform::LocalizedString(QLatin1String(key)); };
    switch (m_kind) {
    case Array: return text("IDS_SUBVIEW_MSG_4");
    case Type: {
        const QString name = type();
        if (name == HistoryManager::readHistoryKey)
            return text("IDS_SUBRECENT_MSG_1");
        if (name == HistoryManager::mailHistoryKey)
            return text("IDS_SUBRECENT_MSG_2");
        if (name == HistoryManager::sendAppHistoryKey)
            return text("IDS_SUBRECENT_MSG_3");
        // A type without a title of its own is shown under its stored name; sources below do the
        // same.
        return name;
    }
    case Source: {
        const QString name = source();
        if (name == HistoryManager::scanHistoryKey)
            return text("IDS_SUBRECENT_MSG_4");
        if (name == HistoryManager::memcardHistoryKey)
            return text("IDS_SUBRECENT_MSG_5");
        return name;
    }
    case Date: break;
    }
    const QDate date = ParseDateKey(dateKey());
    // A key that does not parse as a date is shown as it is stored.
    if (!date.isValid())
        return dateKey();
    return core::mfp_Util_MakeDateString(
        QString::number(date.year()), QString::number(date.month()), QString::number(date.day()));
}

HistoryViewMgr::HistoryViewMgr(QTreeView* outline, platform::HistoryManager* history, QObject* parent)
    : OutlineManager(outline, parent)
    , m_history(history)
    , m_icon(TreeIcon(QStringLiteral("TreeIconRecentFile")))
{
    initContent();
}

HistoryViewMgr* HistoryViewMgr::sharedViewMgr()
{
    FBTabViewController* pane = FBTabViewController::sharedFBTabViewController();
    return pane ? &pane->historyViewMgr() : nullptr;
}

// The shared manager is looked up on each call when none was given to the constructor, so it is
// not fetched before it is needed.
HistoryManager& HistoryViewMgr::history() const
{
    return m_history ? *m_history : *HistoryManager::historyManager();
}

void HistoryViewMgr::initContent()
{
    std::vector<std::unique_ptr<TreeNode>> top;
    top.push_back(std::make_unique<HistoryNode>(QVariantList(), m_icon));
    model().setTopNodes(std::move(top));
    appendSearchRowIfWanted();
}

// m_container is a copy taken at load time. An entry recorded through addItem therefore does not
// appear in the result until a call with `reload` set. The type and source orders are asked for
// anew each time.
std::optional<QVariantList> HistoryViewMgr::sortedHistoryContainer(int order, bool reload)
{
    if (reload || !m_loaded) {
        history().loadHistory();
        m_container = history().historyContainer();
        m_loaded = true;
    }
    return SortedHistoryNodes(m_container, order, history().typeOrder(), history().sourceOrder());
}

void HistoryViewMgr::setContent(const std::optional<QVariantList>& nodes)
{
    if (!nodes)
        return;
    // Replacing the top nodes also destroys the search row, so it has to be appended again
    // afterwards.
    std::vector<std::unique_ptr<TreeNode>> top;
    top.push_back(std::make_unique<HistoryNode>(*nodes, m_icon));
    model().setTopNodes(std::move(top));
    appendSearchRowIfWanted();
}

void HistoryViewMgr::addItem(const QString& path, const QString& type, const QString& source)
{
    history().addItem(path, type, source);
}

void HistoryViewMgr::selectItemAtType(const QString& type, const QString& source, const QDate& date)
{
    if (ignoresGridRequests())
        return;
    const bool searchPick = type == kSearchResultPath;
    // The search row is selected without the mark, so selectionDidChange treats it as a pick and
    // switches the browser tab.
    if (searchPick && hasSearchResultRow()) {
        selectForGrid(searchRow(), false);
        return;
    }
    // Walks from the array row down to the deepest requested level and yields null as soon as a
    // requested part is not found. Ancestors are expanded on the way so that the target is
    // visible.
    const auto target = [&]() -> HistoryNode* {
        HistoryNode* array = nodeArray();
        outline()->expand(model().indexOf(array));
        HistoryNode* node = type.isNull() ? nullptr : array->child(keys::kTypeKey, type);
        if (!node)
            return nullptr;
        // Returns false only when the level has children but none matches. For a read type with a
        // childless source S and a valid date, the first step moves to S and the second stays
        // there, so S is selected.
        const auto descend = [&](const QString& key, const QVariant& value) {
            if (node->numberOfChildren() == 0)
                return true; // a level without children keeps the target where it is
            HistoryNode* found = node->child(key, value);
            if (found)
                outline()->expand(model().indexOf(node));
            node = found;
            return node != nullptr;
        };
        // Only the read type has a source level; for other types a given source is ignored and the
        // walk goes straight to the date.
        if (!source.isNull() && node->type() == HistoryManager::readHistoryKey && !descend(keys::kSourceKey, source))
            return nullptr;
        if (date.isValid() && !descend(keys::kDateKey, date))
            return nullptr;
        return node;
    }();
    // A null target becomes an invalid index, for which selectForGrid leaves the selection alone
    // and clears the mark.
    selectForGrid(model().indexOf(target), !searchPick);
}

std::optional<QVariantMap> HistoryViewMgr::selectedItemInfo() const
{
    // The cast gives null both for no selection and for the search row, which is not a
    // HistoryNode.
    const auto* node = dynamic_cast<const HistoryNode*>(selectedNode());
    if (!node || node->kind() == HistoryNode::Array)
        return std::nullopt;
    QVariantMap info;
    if (node->node().contains(keys::kTypeKey))
        info.insert(keys::kTypeKey, node->type());
    if (node->node().contains(keys::kSourceKey))
        info.insert(keys::kSourceKey, node->source());
    // The date is handed out as a parsed QDate, unlike the key text that selectionDidChange sends
    // to the host.
    if (node->kind() == HistoryNode::Date)
        info.insert(QStringLiteral("date"), ParseDateKey(node->dateKey()));
    return info;
}

void HistoryViewMgr::selectionDidChange()
{
    // The hold comes before the mark is checked, so it also starts for changes made on the grid's
    // behalf. The mark is then used up here, and such a change goes no further.
    holdUserPick();
    if (takeOwnChange())
        return;
    TreeNode* picked = selectedNode();
    if (isSearchRow(picked)) {
        host().changeBrowserTab(3);
        return;
    }
    auto* node = dynamic_cast<HistoryNode*>(picked);
    if (!node || node->kind() == HistoryNode::Array)
        return;
    // A missing key gives a null string, so the host can tell a level that was not picked from one
    // with a value.
    const auto part = [node](const QString& key) {
        return node->node().contains(key) ? node->node().value(key).toString() : QString();
    };
    // Types and sources without children are not reported. Dates are named separately because they
    // are never expandable.
    if (node->kind() == HistoryNode::Date || node->isExpandable())
        host().historyItemSelected(part(keys::kTypeKey), part(keys::kSourceKey), part(keys::kDateKey));
}

} // namespace browser::sidepane
