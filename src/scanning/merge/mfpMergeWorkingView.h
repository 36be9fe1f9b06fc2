#pragma once

#include "uikit/Image.h"

#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace scanning::merge {

// The stitch window's working area: light grey, the guide picture
// "Merge_ABC" centred while the halves are scanned, and a white rectangle
// behind both halves while the crop frame is chosen. Its geometry is y-up;
// the half views and the crop-frame view are its children.
class mfpMergeWorkingView : public QWidget {
public:
    // The guide picture is centred in `size`, the view's size at creation.
    explicit mfpMergeWorkingView(const QSize& size, QWidget* parent = nullptr);

    void setShowABCImage(bool show);
    bool isShowABCImage() const { return _isShowABCImage; }
    // Where the guide picture lies; empty without a valid picture.
    QRectF abcImageRect() const { return _abcImageRect; }
    void setWhiteDrawRect(const QRectF& rect);
    QRectF whiteDrawRect() const { return _whiteDrawRect; }

    // A child's y-up frame in this view, as widget geometry, and back.
    void placeChild(QWidget* child, const QRectF& frame) const;
    QRectF frameOfChild(const QWidget* child) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uikit::Image _abcImage;
    QSizeF _abcImageSize;
    QRectF _abcImageRect;
    bool _isShowABCImage = true;
    QRectF _whiteDrawRect;
};

} // namespace scanning::merge
