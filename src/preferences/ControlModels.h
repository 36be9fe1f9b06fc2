#pragma once

#include "uikit/PopupState.h"

#include <QString>

namespace preferences {

// What one text or control of the preferences window shows (its pop-ups
// are uikit::PopupState). The tabs' logic works on these; the window's
// widgets only mirror them.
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
