#pragma once

#include "uikit/Image.h"

#include <QColor>
#include <QFrame>

namespace uikit {

class BGView;

inline constexpr const char* kRightSubViewResizedNotification = "MFPRightSubViewReized";

// A borderless box filled with a colour, with rounded corners when a corner
// value is set; with a tile picture it is left unfilled.
class ColorBox : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    // The box's two background views of the back-button area: the first is
    // filled grey (202, 204, 208), the second filled with its own white.
    void setBackButtonViews(BGView* backBtnBG, BGView* backBtnAreaOverLine);

    void setFillColor(const QColor& color);
    void setTileImage(const Image& image);
    void setCorner(qreal corner);
    // Accepted for the windows that set it; the drawing does not use it.
    void setLineWidth(qreal /*width*/) { }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fillColor;
    qreal m_corner = 0;
    Image m_tile;
};

// A solid colour bar.
class SeparatorBox : public QFrame {
    Q_OBJECT
public:
    explicit SeparatorBox(QWidget* parent = nullptr);
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fillColor;
};

// The box of a right-hand sub-panel: announces each of its size changes with
// "MFPRightSubViewReized" (object: the box).
class MFPSubRightBox : public QFrame {
    Q_OBJECT
public:
    explicit MFPSubRightBox(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace uikit
