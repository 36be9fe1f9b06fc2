#pragma once

#include "uikit/PopupState.h"

#include <QString>

// The states of a dialog's controls, kept apart from the widgets that show
// them: the dialog's logic works on them, a panel mirrors them, and tests
// read them without a display.
namespace uikit {

// A check box.
struct CheckControl {
    bool on = false;
    bool enabled = true;
    bool visible = true;
    QString title;
    QString toolTip;
};

// A text: a label, a title, a message.
struct TextControl {
    QString text;
    bool enabledLook = true; // drawn black; grey when false
    QString toolTip;
};

// An image view: the name of the picture it shows.
struct ImageControl {
    QString name;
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

} // namespace uikit
