#pragma once

#include <QKeySequence>
#include <QList>

namespace uikit {

// The keys the desktop gives a standard action (Quit, Close, Help, …), as its
// menus show them. A platform that knows no desktop (offscreen, minimal)
// answers the keys a Linux desktop uses rather than none.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key);

} // namespace uikit
