#pragma once

#include "uikit/Image.h"

#include <QColor>
#include <QWidget>
#include <vector>

namespace uikit {

// Where a three-part background draws in a view `viewWidth` wide (y up, the
// whole height): the left piece, centre pieces from the left piece's
// (truncated) width while there is room before the right piece, and the right
// piece at the far end. A centre piece without width is not repeated.
std::vector<QRectF> threePartBackground(
    qreal viewWidth, qreal viewHeight, qreal leftWidth, qreal centerWidth, qreal rightWidth);

// A plain (y up) background view: three pictures, left, tiled centre and
// right, when all three are set; otherwise a fill colour, a vertically tiled
// picture and a picture at the origin, each when set.
class BGView : public QWidget {
    Q_OBJECT
public:
    explicit BGView(QWidget* parent = nullptr);

    void setImage(const Image& image);
    void setImageLeft(const Image& left, const Image& center, const Image& right);
    void setBackgroundColor(const QColor& color);
    // A null picture is ignored.
    void setTileImage(const Image& image);
    void setFill(bool fill);

    const QColor& backgroundColor() const { return m_backgroundColor; }
    bool isFilled() const { return m_bFill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
    Image m_tileImage;
    QColor m_backgroundColor = Qt::white;
    bool m_bFill = false;
    Image m_leftImage;
    Image m_centerImage;
    Image m_rightImage;
};

} // namespace uikit
