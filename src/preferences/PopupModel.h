#pragma once

#include <QString>
#include <vector>

namespace preferences {

// What one pop-up, combo box or text of the preferences window shows. The
// tabs' logic works on these; the window's widgets only mirror them.
struct PopupItem {
    QString title;
    bool enabled = true;
};

struct PopupModel {
    std::vector<PopupItem> items;
    int selected = -1;
    bool visible = true;
    bool enabled = true;
    QString toolTip;

    void clear()
    {
        items.clear();
        selected = -1;
    }
    int add(const QString& title, bool itemEnabled = true)
    {
        items.push_back({title, itemEnabled});
        return int(items.size()) - 1;
    }
    int count() const { return int(items.size()); }
    bool has(int position) const { return position >= 0 && position < count(); }
    QString selectedTitle() const { return has(selected) ? items[std::size_t(selected)].title : QString(); }
    // The first item of that title, or -1.
    int indexOfTitle(const QString& title) const
    {
        for (int i = 0; i < count(); ++i) {
            if (items[std::size_t(i)].title == title)
                return i;
        }
        return -1;
    }
};

struct TextModel {
    QString text;
    QString toolTip;
    bool visible = true;
    bool grey = false;
};

// A control that is only shown, enabled and titled.
struct ControlModel {
    QString title;
    QString toolTip;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

} // namespace preferences
