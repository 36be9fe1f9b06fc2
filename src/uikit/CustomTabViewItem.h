#pragma once

#include "uikit/Image.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace uikit {

// The label of a tab that shows an icon before its text (the one-click
// settings dialog's tabs). Without an icon it measures and draws like a plain label.
class MFPCustomTabViewItem {
public:
    // A null name is ignored; the icon's size is taken when the picture exists.
    void setIconName(const QString& name);
    QString iconName() const { return m_iconName; }
    QSizeF iconSize() const { return m_iconSize; }

    // The plain label's size, wider by the icon and a gap of 3.
    QSizeF sizeOfLabel(const QSizeF& plainSize) const;
    void drawLabel(QPainter& painter, const QRectF& r, const QString& label, const QFont& font, const QColor& color);

private:
    QString m_iconName;
    QSizeF m_iconSize {0, 0};
};

} // namespace uikit
