#pragma once

#include <QProxyStyle>

namespace core {

// The program's style: the desktop's own, except that the extension button
// icons (the arrow a menu bar or tool bar shows once it runs out of room)
// are read when first drawn, not when the bar is made. Reading them loads
// Qt's picture-format plugins, which the first window needs for nothing else.
class StartStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace core
