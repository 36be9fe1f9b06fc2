#pragma once

#include <QString>
#include <QStringList>

// The states of a panel's controls as the dialogs' logic keeps them. The
// panels show these states; tests read them without a display.
namespace dialogs {

// A pop-up menu: item texts, the selected item (-1 none) and whether it takes input.
struct PopUpState {
    QStringList items;
    int selected = -1;
    bool enabled = true;
};

struct CheckBoxState {
    bool on = false;
    bool enabled = true;
};

// A settings button. It leaves the panel by moving 1000 points up and comes
// back by moving 1000 points down; each move is made only from the other
// side, so hiding or showing twice changes nothing.
struct OptionButtonState {
    double y = 20; // vertical origin of the button's frame inside the panel
    bool enabled = true;
    QString toolTip;

    bool shown() const { return y < 1000; }
    void hide()
    {
        if (y < 1000)
            y += 1000;
    }
    void show()
    {
        if (y > 1000)
            y -= 1000;
    }
};

} // namespace dialogs
