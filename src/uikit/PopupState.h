#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace uikit {

// One item of a pop-up menu: its title, the code it stands for (0 where the
// menu's items stand for nothing but their place) and whether it can be chosen.
struct PopupItem {
    QString title;
    int code = 0;
    bool enabled = true;
};

// The state of a pop-up menu (or a combo box's list) kept apart from the
// widget that shows it: a dialog's logic works on it, a panel mirrors it, and
// tests read it without a display.
struct PopupState {
    std::vector<PopupItem> items;
    int selected = -1; // -1: none
    bool enabled = true;
    bool visible = true;
    QString toolTip;

    void clear()
    {
        items.clear();
        selected = -1;
    }
    // Appends an item; answers its index.
    int add(const QString& title, int code = 0)
    {
        items.push_back({title, code, true});
        return count() - 1;
    }
    // An item's enabling is set on `items`; a bool here would be taken for a code.
    int add(const QString& title, bool) = delete;
    int count() const { return static_cast<int>(items.size()); }
    bool has(int index) const { return index >= 0 && index < count(); }
    bool hasSelection() const { return has(selected); }

    QString title(int index) const { return has(index) ? items[static_cast<std::size_t>(index)].title : QString(); }
    int code(int index) const { return has(index) ? items[static_cast<std::size_t>(index)].code : 0; }
    QStringList titles() const
    {
        QStringList all;
        for (const PopupItem& item : items)
            all << item.title;
        return all;
    }
    std::vector<int> codes() const
    {
        std::vector<int> all;
        for (const PopupItem& item : items)
            all.push_back(item.code);
        return all;
    }

    // The first item standing for `code`, or -1.
    int indexOf(int code) const
    {
        for (int i = 0; i < count(); ++i) {
            if (items[static_cast<std::size_t>(i)].code == code)
                return i;
        }
        return -1;
    }
    // The first item of that title, or -1.
    int indexOfTitle(const QString& title) const
    {
        for (int i = 0; i < count(); ++i) {
            if (items[static_cast<std::size_t>(i)].title == title)
                return i;
        }
        return -1;
    }
    // The selected item's code, or `fallback` when nothing is selected.
    int selectedCode(int fallback) const { return hasSelection() ? code(selected) : fallback; }
    QString selectedTitle() const { return title(selected); }
};

} // namespace uikit
