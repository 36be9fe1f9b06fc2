#pragma once

#include "platform/kickora/Kickora.h"

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace platform {
class Listora;
} // namespace platform

// Helpers shared by the detail, correction and hand-off operations of the
// picture-view manager.
namespace pictureview {
class PicGridModel;
}

namespace pictureview::detailsupport {

// The grid a list belongs to (its parent view); null for none.
PicGridModel* ViewOfList(const platform::Listora* list);
// Draws the view at once; marks it for drawing when `now` is NO.
void Redraw(PicGridModel* view, bool now = true);
// The detail window's "ItemID" when it is an integral number.
std::optional<std::int32_t> ItemID(const QVariantMap& userInfo);
bool IsSltView(const QVariantMap& userInfo);
// Whether `view` (none: no) reports a file of its selection gone; shows the
// level-0 alert then.
bool AlertIfSelectionVanished(PicGridModel* view);
// Left clicks of the browser and the one-click panel.
void AcceptLeftMouse(bool accepts);
// The grid of the current media mode's controller; null while no mode runs.
PicGridModel* CurrentContentView();
// The main menu's items on or off; nothing to do in a program without the menu.
void EnableMainMenu(bool enable);
// Hands the view's checked pictures to the launch controller; a beep when the
// program has none (it cannot hand anything off then).
void StartHandOff(PicGridModel* view, const platform::ApplInfo& info, std::int32_t controlType);
// A level-2 alert whose message is the localised `key` used as a format
// with `argument` (and, when given, a second argument).
void FormatAlert(const QString& key, const QString& argument, const QString& second = {});

} // namespace pictureview::detailsupport
