#pragma once

#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace core {

// The program's alerts. Each call beeps, shows its message through the alert
// presenter in use, blocks until the user answers and returns the answer:
// 1 for OK or Yes, 0 otherwise (also when nothing could be shown).
//
// The level is the kind of alert: 0 stop, 1 note, 2 caution, 3 plain. The
// one-button alerts whose message is a key or a text show level 0 in the
// warning window instead. Levels outside 0 to 3 show nothing.
//
// _ResStr takes message keys (a key without a text shows the key itself),
// _NSStr the texts, _PStr length-prefixed texts. An empty second message is
// no second message. The windows passed with the one-button alerts, the
// OK/Cancel key alert and mfp_Alert_ForWriteFile ignore mouse input while the
// alert is up and are given back their previous state afterwards.
//
// GUI thread only: callers on other threads hand their alerts over first.

using AlertLevel = std::int16_t;
using AlertAnswer = std::uint8_t;

void mfp_Alert_StdOkAlert_ResStr(AlertLevel level, const QString& key, const QString& secondKey = {},
    QWidget* window = nullptr, QWidget* secondWindow = nullptr);
void mfp_Alert_StdOkAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText = {},
    QWidget* window = nullptr, QWidget* secondWindow = nullptr);
void mfp_Alert_LongMessageOkAlert_ResStr(AlertLevel level, const QString& key, const QString& secondKey = {},
    QWidget* window = nullptr, QWidget* secondWindow = nullptr);
// Brings the program to the front first; level 0 is a stop alert here.
void mfp_Alert_StdOkAlert_PStr(AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});
void mfp_Exe_Alert_StdOkAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});

// OK and Cancel; level 0 is a stop alert.
AlertAnswer mfp_Alert_StdOkCancelAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey = {}, QWidget* window = nullptr);
AlertAnswer mfp_Alert_StdOkCancelAlert_NSStr(
    AlertLevel level, const QString& text, const QString& secondText = {}, QWidget* unusedWindow = nullptr);
AlertAnswer mfp_Exe_Alert_StdOkCancelAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText = {});
AlertAnswer mfp_Alert_StdOkCancelAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});
AlertAnswer mfp_Exe_Alert_StdOkCancelAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});

// Yes (the default) and No.
AlertAnswer mfp_Alert_StdYesNoAlert_ResStr(AlertLevel level, const QString& key, const QString& secondKey = {});
AlertAnswer mfp_Alert_StdYesNoAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText = {});
AlertAnswer mfp_Alert_StdYesNoAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});
AlertAnswer mfp_Exe_Alert_StdYesNoAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});

// Two buttons with the caller's titles (texts, not keys).
AlertAnswer mfp_Alert_CustomOkCabcelAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey, const QString& okTitle, const QString& cancelTitle);
AlertAnswer mfp_Alert_CustomOkCabcelAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText,
    const QString& okTitle, const QString& cancelTitle);
AlertAnswer mfp_Alert_CustomOkCabcelAlert_PStr(AlertLevel level, const platform::Str255& text,
    const platform::Str255& secondText, const QString& okTitle, const QString& cancelTitle);
AlertAnswer mfp_Exe_Alert_CustomOkCabcelAlert_PStr(AlertLevel level, const platform::Str255& text,
    const platform::Str255& secondText, const QString& okTitle, const QString& cancelTitle);

// Sheets on `window`. The second text is accepted and not shown; the message
// is shown as it is. Level 0 is critical, 1 and 3 informational, 2 plain.
void mfp_Alert_StdOkAlertSheet_ResStr(
    QWidget* window, AlertLevel level, const QString& key, const QString& secondKey = {});
void mfp_Alert_StdOkAlertSheet_NSStr(
    QWidget* window, AlertLevel level, const QString& text, const QString& secondText = {});
void mfp_Alert_StdOkAlertSheet_PStr(
    QWidget* window, AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});
void mfp_Exe_Alert_StdOkAlertSheet_NSStr(QWidget* window, AlertLevel level, const QString& text);
AlertAnswer mfp_Alert_StdOkCancelAlertSheet_ResStr(
    QWidget* window, AlertLevel level, const QString& key, const QString& secondKey = {});
AlertAnswer mfp_Alert_StdOkCancelAlertSheet_NSStr(
    QWidget* window, AlertLevel level, const QString& text, const QString& secondText = {});
AlertAnswer mfp_Alert_StdOkCancelAlertSheet_PStr(
    QWidget* window, AlertLevel level, const platform::Str255& text, const platform::Str255& secondText = {});
AlertAnswer mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, AlertLevel level, const QString& text);

// The message that belongs to a file-system result code (none for 0).
void mfp_Alert_ForWriteFile(platform::OSErr code, QWidget* window = nullptr);

// The warning window with `message`, blocking until OK is pressed.
void ErrorDialog(const QString& message);
void LongErrorDialog(const QString& message);

} // namespace core
