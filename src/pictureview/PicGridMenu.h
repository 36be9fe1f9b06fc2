#pragma once

#include "pictureview/PicGridModel.h"

class QMenu;
class QWidget;

namespace pictureview {

// The grid's context menu: one item for each tag the grid handles, its tag
// kept as the item's data.
QMenu* mMakeGridMenu(QWidget* parent);
// Enables and titles every item by its tag from the model's rules and the
// clipboard.
void mUpdateGridMenu(QMenu& menu, const PicGridModel& model, const PicGridModel::MenuFlags& flags);

} // namespace pictureview
