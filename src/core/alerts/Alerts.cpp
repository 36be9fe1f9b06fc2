/*
 * Builds alert requests and hands them to the presenter in use, which blocks until the user
 * answers. The public functions differ mainly in the form of their text: key variants look it up
 * through AlertText, length-prefixed ones convert it, and both end in a few shared helpers.
 * okAlert sends level 0 to the warning window, while twoButtonAlert and sheet go through
 * presentStandard, which beeps, checks the level and reduces the answer to 1 or 0. Where windows
 * are gated, the function that owns the ScopedMouseGate keeps it across the blocking call.
 */
#include "core/alerts/Alerts.h"

#include "core/alerts/AlertText.h"
#include "core/alerts/MouseGate.h"
#include "core/alerts/ProgramAlertPresenter.h"
#include "core/alerts/WriteFileAlert.h"

#include <QApplication>

namespace core {
namespace {

using platform::AlertButtons;
using platform::AlertRequest;
using platform::AlertWindow;

bool isStandardLevel(AlertLevel level)
{
    // AlertLevel is signed, so negative levels have to be ruled out as well as those above 3.
    return level >= 0 && level <= 3;
}

QString textOf(const QString& key)
{
    // An empty key stays an empty text, which is how a request carries no second message; no
    // string table lookup is made for it.
    return key.isEmpty() ? QString() : AlertText(key);
}

QStringList titles(const char* first, const char* second = nullptr)
{
    QStringList result {AlertText(QString::fromLatin1(first))};
    // A null second key yields a one-entry list, which is what the one-button alerts pass on.
    if (second)
        result << AlertText(QString::fromLatin1(second));
    return result;
}

// The length-prefixed alerts take their titles as length-prefixed strings too.
QStringList pstrTitles(const char* first, const char* second = nullptr)
{
    QStringList result;
    // Each title is localised first and then passed through Str255 and back, so it is shown in the
    // form that type can hold.
    for (const QString& title : titles(first, second))
        result << platform::Str255(title).toQString();
    return result;
}

int present(const AlertRequest& request)
{
    // The presenter is fetched anew for each alert, so replacing it takes effect from the next
    // request.
    return AlertPresenterInUse()->present(request);
}

AlertRequest requestFor(AlertLevel level, AlertButtons buttons, const QString& message, const QStringList& buttonTitles)
{
    AlertRequest request;
    request.level = level;
    request.buttons = buttons;
    request.message = message;
    request.customButtons = buttonTitles;
    return request;
}

void warningWindow(const QString& message, bool longMessage)
{
    // The level is fixed at 0 and the answer is dropped, since OK is the only button. No beep is
    // made here; okAlert makes one before calling, while ErrorDialog and LongErrorDialog do not.
    AlertRequest request = requestFor(0, AlertButtons::Ok, message, titles(kOkTitleKey));
    request.longMessage = longMessage;
    request.window = AlertWindow::Warning;
    present(request);
}

// Beeps and shows an alert of levels 0 to 3; other levels show nothing and answer 0.
AlertAnswer presentStandard(const AlertRequest& request)
{
    // The beep comes before the level check, so a level such as 4 is still heard although nothing
    // is shown.
    QApplication::beep();
    if (!isStandardLevel(request.level))
        return 0;
    // Only a presenter result of 1 counts as OK or Yes; any other value, negative ones included,
    // becomes 0.
    return present(request) == 1 ? 1 : 0;
}

void okAlert(AlertLevel level, const QString& text, const QString& secondText, bool longMessage)
{
    // Level 0 leaves the standard path: the warning window gets the main text only, and secondText
    // is not passed on. longMessage matters only in this branch, as the request for other levels
    // does not carry it.
    if (level == 0) {
        QApplication::beep();
        warningWindow(text, longMessage);
        return;
    }
    AlertRequest request = requestFor(level, AlertButtons::Ok, text, titles(kOkTitleKey));
    request.detail = secondText;
    presentStandard(request);
}

// Despite its name this also serves one-button alerts: the number of buttons comes from the
// arguments. Level 0 gets no special treatment here and is presented as a standard alert.
AlertAnswer twoButtonAlert(AlertLevel level, const QString& text, const QString& secondText, AlertButtons buttons,
    const QStringList& buttonTitles)
{
    AlertRequest request = requestFor(level, buttons, text, buttonTitles);
    request.detail = secondText;
    return presentStandard(request);
}

AlertAnswer sheet(QWidget* window, AlertLevel level, const QString& text, AlertButtons buttons)
{
    // Any button set other than Ok gets both the OK and the Cancel title, so a further kind of
    // sheet needs its own titles here.
    AlertRequest request = requestFor(
        level, buttons, text, buttons == AlertButtons::Ok ? titles(kOkTitleKey) : titles(kOkTitleKey, kCancelTitleKey));
    request.title = QStringLiteral(" ");
    // The parent is what makes the request a sheet; detail is left unset, which is why the sheet
    // functions can ignore their second text.
    request.sheetParent = window;
    return presentStandard(request);
}

} // namespace

void mfp_Alert_StdOkAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey, QWidget* window, QWidget* secondWindow)
{
    // No gate is taken here because the text variant takes it for both windows.
    mfp_Alert_StdOkAlert_NSStr(level, AlertText(key), textOf(secondKey), window, secondWindow);
}

void mfp_Alert_StdOkAlert_NSStr(
    AlertLevel level, const QString& text, const QString& secondText, QWidget* window, QWidget* secondWindow)
{
    // The gate lives until the function returns, and okAlert blocks, so it covers the whole time
    // the alert is up. It must stay a named variable: a temporary would end before the alert is
    // shown.
    const ScopedMouseGate gate(window, secondWindow);
    okAlert(level, text, secondText, false);
}

void mfp_Alert_LongMessageOkAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey, QWidget* window, QWidget* secondWindow)
{
    // This calls okAlert directly to pass the long-message flag, so it has to hold the gate
    // itself.
    const ScopedMouseGate gate(window, secondWindow);
    okAlert(level, AlertText(key), textOf(secondKey), true);
}

void mfp_Alert_StdOkAlert_PStr(AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    mfp_Exe_Alert_StdOkAlert_PStr(level, text, secondText);
}

void mfp_Exe_Alert_StdOkAlert_PStr(AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    // Activation has to precede the blocking call, or it would happen only after the user had
    // answered. Going through twoButtonAlert rather than okAlert keeps level 0 out of the warning
    // window and lets the second text through.
    Active_Process();
    twoButtonAlert(level, text.toQString(), secondText.toQString(), AlertButtons::Ok, pstrTitles(kOkTitleKey));
}

AlertAnswer mfp_Alert_StdOkCancelAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey, QWidget* window)
{
    // The gate belongs here because the function called next takes no window and does no gating.
    const ScopedMouseGate gate(window);
    return mfp_Exe_Alert_StdOkCancelAlert_NSStr(level, AlertText(key), textOf(secondKey));
}

AlertAnswer mfp_Alert_StdOkCancelAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText, QWidget*)
{
    // The window argument is unnamed and unused: unlike the key variant, this one leaves mouse
    // input alone.
    return mfp_Exe_Alert_StdOkCancelAlert_NSStr(level, text, secondText);
}

AlertAnswer mfp_Exe_Alert_StdOkCancelAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText)
{
    return twoButtonAlert(level, text, secondText, AlertButtons::OkCancel, titles(kOkTitleKey, kCancelTitleKey));
}

AlertAnswer mfp_Alert_StdOkCancelAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    return mfp_Exe_Alert_StdOkCancelAlert_PStr(level, text, secondText);
}

AlertAnswer mfp_Exe_Alert_StdOkCancelAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    return twoButtonAlert(level, text.toQString(), secondText.toQString(), AlertButtons::OkCancel,
        pstrTitles(kOkTitleKey, kCancelTitleKey));
}

AlertAnswer mfp_Alert_StdYesNoAlert_ResStr(AlertLevel level, const QString& key, const QString& secondKey)
{
    return mfp_Alert_StdYesNoAlert_NSStr(level, AlertText(key), textOf(secondKey));
}

AlertAnswer mfp_Alert_StdYesNoAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText)
{
    // Plain texts are converted to Str255 here, so the key and text variants of the Yes/No alert
    // share the limits of the length-prefixed one, unlike their OK/Cancel counterparts.
    return mfp_Alert_StdYesNoAlert_PStr(level, platform::Str255(text), platform::Str255(secondText));
}

AlertAnswer mfp_Alert_StdYesNoAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    return mfp_Exe_Alert_StdYesNoAlert_PStr(level, text, secondText);
}

AlertAnswer mfp_Exe_Alert_StdYesNoAlert_PStr(
    AlertLevel level, const platform::Str255& text, const platform::Str255& secondText)
{
    return twoButtonAlert(
        level, text.toQString(), secondText.toQString(), AlertButtons::YesNo, pstrTitles(kYesTitleKey, kNoTitleKey));
}

AlertAnswer mfp_Alert_CustomOkCabcelAlert_ResStr(
    AlertLevel level, const QString& key, const QString& secondKey, const QString& okTitle, const QString& cancelTitle)
{
    return mfp_Alert_CustomOkCabcelAlert_NSStr(level, AlertText(key), textOf(secondKey), okTitle, cancelTitle);
}

AlertAnswer mfp_Alert_CustomOkCabcelAlert_NSStr(AlertLevel level, const QString& text, const QString& secondText,
    const QString& okTitle, const QString& cancelTitle)
{
    // The titles go in as they are, without AlertText, so a message key passed here would appear
    // on the button as a key. The first title is the one that answers 1.
    return twoButtonAlert(level, text, secondText, AlertButtons::Custom, {okTitle, cancelTitle});
}

AlertAnswer mfp_Alert_CustomOkCabcelAlert_PStr(AlertLevel level, const platform::Str255& text,
    const platform::Str255& secondText, const QString& okTitle, const QString& cancelTitle)
{
    return mfp_Exe_Alert_CustomOkCabcelAlert_PStr(level, text, secondText, okTitle, cancelTitle);
}

AlertAnswer mfp_Exe_Alert_CustomOkCabcelAlert_PStr(AlertLevel level, const platform::Str255& text,
    const platform::Str255& secondText, const QString& okTitle, const QString& cancelTitle)
{
    // The caller's titles take the same trip through Str255 that pstrTitles gives the standard
    // ones.
    return twoButtonAlert(level, text.toQString(), secondText.toQString(), AlertButtons::Custom,
        {platform::Str255(okTitle).toQString(), platform::Str255(cancelTitle).toQString()});
}

void mfp_Alert_StdOkAlertSheet_ResStr(QWidget* window, AlertLevel level, const QString& key, const QString&)
{
    mfp_Exe_Alert_StdOkAlertSheet_NSStr(window, level, AlertText(key));
}

void mfp_Alert_StdOkAlertSheet_NSStr(QWidget* window, AlertLevel level, const QString& text, const QString&)
{
    mfp_Exe_Alert_StdOkAlertSheet_NSStr(window, level, text);
}

void mfp_Alert_StdOkAlertSheet_PStr(
    QWidget* window, AlertLevel level, const platform::Str255& text, const platform::Str255&)
{
    mfp_Exe_Alert_StdOkAlertSheet_NSStr(window, level, text.toQString());
}

void mfp_Exe_Alert_StdOkAlertSheet_NSStr(QWidget* window, AlertLevel level, const QString& text)
{
    // The answer is dropped, so callers cannot tell a confirmed sheet from one refused for its
    // level.
    sheet(window, level, text, AlertButtons::Ok);
}

AlertAnswer mfp_Alert_StdOkCancelAlertSheet_ResStr(
    QWidget* window, AlertLevel level, const QString& key, const QString&)
{
    return mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(window, level, AlertText(key));
}

AlertAnswer mfp_Alert_StdOkCancelAlertSheet_NSStr(
    QWidget* window, AlertLevel level, const QString& text, const QString&)
{
    return mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(window, level, text);
}

AlertAnswer mfp_Alert_StdOkCancelAlertSheet_PStr(
    QWidget* window, AlertLevel level, const platform::Str255& text, const platform::Str255&)
{
    return mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(window, level, text.toQString());
}

AlertAnswer mfp_Exe_Alert_StdOkCancelAlertSheet_NSStr(QWidget* window, AlertLevel level, const QString& text)
{
    return sheet(window, level, text, AlertButtons::OkCancel);
}

void mfp_Alert_ForWriteFile(platform::OSErr code, QWidget* window)
{
    const ScopedMouseGate gate(window);
    // With no alert for the code, nothing is shown and the gate is simply released. The inner call
    // gets no window because this function already gates it, and a level of 0 leads to the warning
    // window.
    if (const auto alert = WriteFileAlertFor(code, FreeSpaceCheck()))
        mfp_Alert_StdOkAlert_ResStr(static_cast<AlertLevel>(alert->level), alert->key);
}

void ErrorDialog(const QString& message)
{
    // Calls the warning window directly, so there is no level to choose and no mouse gating.
    warningWindow(message, false);
}

void LongErrorDialog(const QString& message)
{
    warningWindow(message, true);
}

} // namespace core
