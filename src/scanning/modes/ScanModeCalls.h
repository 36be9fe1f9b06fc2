#pragma once

#include <QString>

namespace scanning::modes {

// What both scanning modes tell the browser and the user, through the
// program's links; without them an alert still shows and the rest does
// nothing.
void alert(int level, const QString& key);
void enableTaskArea(bool enable);
void acceptLeftMouse(bool accepts);
void enableScanButtons(bool enable);
void enableClearButton(bool enable);
// The title area's guide text of a text key; a single space clears it.
void setGuideText(const QString& key);

} // namespace scanning::modes
