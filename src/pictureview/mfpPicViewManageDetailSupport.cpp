/*
 * Small helpers through which the picture-view manager's operations reach the grid, the alerts and
 * the services around them. They keep no state: a service or window is looked up at the moment of
 * the call. When none is there the request is dropped or answered with null, and a hand-off beeps.
 * Alert texts are built from string keys.
 */
#include "pictureview/mfpPicViewManageDetailSupport.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/AppServices.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/LaunchAPPController.h"
#include "pictureview/PicGridModel.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"
#include "uikit/OneClickWindow.h"

#include <QApplication>
#include <QMetaType>
#include <cmath>
#include <limits>

namespace pictureview::detailsupport {

// The cast is not checked, so a list passed here must have a PicGridModel or nothing as its parent
// view.
PicGridModel* ViewOfList(const platform::Listora* list)
{
    return list ? static_cast<PicGridModel*>(list->parentView()) : nullptr;
}

void Redraw(PicGridModel* view, bool now)
{
    if (!view)
        return;
    if (now)
        view->display();
    else
        view->setNeedsDisplay(view->bounds());
}

// The stored type is tested before converting, because a variant holding text could also convert
// to a number and must not count as an ID.
std::optional<std::int32_t> ItemID(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("ItemID"));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // The range is tested before the cast, as casting a double outside the 32-bit range is
        // undefined. 12.0 gives 12, while 12.5 and 3000000000 give nothing.
        if (!std::isfinite(number) || number != std::floor(number) ||
            number < double(std::numeric_limits<std::int32_t>::min()) ||
            number > double(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return std::int32_t(number);
    }
    default: return std::nullopt;
    }
}

bool IsSltView(const QVariantMap& userInfo)
{
    return userInfo.value(QStringLiteral("IsSltView")).toBool();
}

bool AlertIfSelectionVanished(PicGridModel* view)
{
    std::int32_t selected = 0;
    if (!view || !view->mIsCacheDBInvalid(nullptr, &selected))
        return false;
    core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
    return true;
}

void AcceptLeftMouse(bool accepts)
{
    if (uikit::OneClickWindow* panel = uikit::OneClickWindow::currentWindow())
        panel->setAcceptsLeftMouseEvent(accepts);
    if (BrowserServices* browser = BrowserServices::installed())
        browser->setAcceptsLeftMouseEvent(accepts);
}

PicGridModel* CurrentContentView()
{
    const DetailModeController* controller = DetailModeController::installed();
    return controller ? controller->mGetCurrentContentView() : nullptr;
}

void EnableMainMenu(bool enable)
{
    if (AppCoreServices* appCore = AppCoreServices::installed())
        appCore->mSetMainMenuEnable(enable);
}

void StartHandOff(PicGridModel* view, const platform::ApplInfo& info, std::int32_t controlType)
{
    if (LaunchAPPController* launch = LaunchAPPController::installed())
        launch->mStart(view, info, controlType);
    else
        QApplication::beep();
}

void FormatAlert(const QString& key, const QString& argument, const QString& second)
{
    // Each arg call fills the lowest-numbered marker left, so the first argument replaces %1 and
    // the second %2. A null second argument leaves the message as it is, but an empty one is still
    // inserted.
    QString message = platform::LocalizedString(key).arg(argument);
    if (!second.isNull())
        message = message.arg(second);
    core::mfp_Alert_StdOkAlert_NSStr(2, message);
}

} // namespace pictureview::detailsupport
