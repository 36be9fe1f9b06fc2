/*
 * Turns an alert into a log line and an immediate answer, and tells from the Qt platform plugin
 * whether a display is there.
 */
#include "core/alerts/UnattendedAlertPresenter.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcAlerts, "orvello.alerts")

} // namespace

int UnattendedAlertPresenter::present(const platform::AlertRequest& request)
{
    QString line = request.message;
    if (!request.detail.isEmpty())
        line += QLatin1Char(' ') + request.detail;
    // Done after joining, so that line breaks in the detail text are replaced too.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qCWarning(lcAlerts).noquote() << line;
    return request.buttons == platform::AlertButtons::Ok ? 1 : 0;
}

bool HasDisplayForAlerts()
{
    // The name is empty before an application object exists, which counts as no display.
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
        !platform.startsWith(QLatin1String("minimal"));
}

} // namespace core
