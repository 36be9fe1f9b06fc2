#pragma once

#include <QString>
#include <cstdint>

namespace scanning::modes {

// What both scanning modes tell the browser and the user, through the
// program's links; without them an alert still shows and the rest does
// nothing.
void alert(int level, const QString& key);
// The alert of a run's end code: for a page that could not be written, the
// message of its file-system result code; otherwise RunEndAlertKey's, if any.
void runEndAlert(int code, const std::int32_t* detail);
void enableTaskArea(bool enable);
void acceptLeftMouse(bool accepts);
void enableScanButtons(bool enable);
void enableClearButton(bool enable);
// The title area's guide text of a text key; a single space clears it.
void setGuideText(const QString& key);

} // namespace scanning::modes
