#pragma once

#include "browser/sidepane/NodeTreeModel.h"
#include "browser/sidepane/OutlineManager.h"
#include "browser/sidepane/SidePaneHost.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// GoogleTest finds PrintTo by the type of its argument, so these overloads have to be in the
// global namespace, where QString is declared.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace orvello::test {

// Records what the trees ask of the browser, as readable lines; stands in
// for the browser window and search pane while it lives.
class RecordingHost : public browser::SidePaneHost {
public:
    RecordingHost() { setCurrent(this); }
    // Leaves no current host behind, whichever one was set before, so a test should have one of
    // these at a time.
    ~RecordingHost() override { setCurrent(nullptr); }

    void changeBrowserTab(int tab) override { calls << QStringLiteral("changeBrowserTab %1").arg(tab); }
    int subType() const override { return browserSubType; }
    void changeDirectory(const QString& path) override { calls << QStringLiteral("changeDirectory ") + path; }
    void myBoxItemSelected(const QString& year, const QString& month, const QString& day) override
    {
        calls << QStringLiteral("myBox ") + parts({year, month, day});
    }
    void memCardItemSelected(const QString& year, const QString& month, const QString& day) override
    {
        calls << QStringLiteral("memCard ") + parts({year, month, day});
    }
    void historyItemSelected(const QString& type, const QString& source, const QString& date) override
    {
        calls << QStringLiteral("history ") + parts({type, source, date});
    }
    void saveViewMode(int mode) override { calls << QStringLiteral("saveViewMode %1").arg(mode); }
    bool isBrowserWindowVisible() const override { return windowVisible; }
    bool isEasySeach() const override { return easySearch; }

    // Lines are kept in the order they came until a test clears them. The three fields below are
    // the answers of the const queries and can be changed by a test.
    QStringList calls;
    bool windowVisible = true;
    bool easySearch = false;
    int browserSubType = 0;

private:
    // Null parts show as "nil".
    static QString parts(const QStringList& values)
    {
        // The test is for null, not for empty: a year alone gives "2005/nil/nil", while an empty
        // text would show as nothing between the slashes.
        QStringList shown;
        for (const QString& value : values)
            shown << (value.isNull() ? QStringLiteral("nil") : value);
        return shown.join(u'/');
    }
};

// Delayed calls held until the test runs them.
struct HeldCalls {
    browser::sidepane::OutlineManager::DelayedCall hook()
    {
        // The returned function keeps a pointer to this object, which therefore has to stay in
        // place and outlive the manager that holds the hook.
        return [this](int milliseconds, std::function<void()> call) {
            delays.push_back(milliseconds);
            calls.push_back(std::move(call));
        };
    }
    void runAll()
    {
        // The calls are moved out before they run, so one that asks for another delay adds to a
        // fresh list and not to the one being walked. Such a new call waits for the next runAll.
        // `delays` is not cleared and lists the delays asked for so far.
        auto pending = std::move(calls);
        calls.clear();
        for (auto& call : pending)
            call();
    }
    std::vector<int> delays;
    std::vector<std::function<void()>> calls;
};

// A user's click on a row.
inline void pick(QTreeView& view, const QModelIndex& row)
{
    // Picking the row that is already selected and current changes nothing and so sends no signal.
    view.selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
}

inline QModelIndex selectedRow(const QTreeView& view)
{
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    // An invalid index stands for no selection, so it compares unequal to any row of the tree.
    return rows.isEmpty() ? QModelIndex() : rows.front();
}

// The labels of the rows under `parent`.
inline QStringList labelsUnder(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    // Reads the first column; an invalid parent, the default, gives the top rows.
    QStringList labels;
    for (int row = 0; row < model.rowCount(parent); ++row)
        labels << model.index(row, 0, parent).data().toString();
    return labels;
}

} // namespace orvello::test
