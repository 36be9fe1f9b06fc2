#pragma once

#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridToolTips.h"

#include <QWidget>

namespace pictureview {

class PicGridInput;
class mfpPicScrollView;

// The thumbnail grid as a widget: as large as the whole grid (its scroll
// view scrolls it), it draws the grid model into an image and shows that.
// Its model does the work; the widget keeps the model's frame and visible
// part in step with itself and its scroll view.
class mfpPicView : public QWidget {
    Q_OBJECT
public:
    explicit mfpPicView(QWidget* parent = nullptr);
    ~mfpPicView() override;

    PicGridModel& model() { return m_model; }
    const PicGridModel& model() const { return m_model; }
    PicGridInput* input() const { return m_input; }
    const PicGridToolTips& toolTips() const { return m_toolTips; }

    // Draws the grid part `widgetRect` (widget coordinates) into an image of its size.
    QImage render(const QRect& widgetRect);
    // The widget's size and its scroll view's position follow the model.
    void syncFromModel();
    // The scroll view scrolled or was resized: the model's visible part follows.
    void syncToModel();

    mfpPicScrollView* scrollView() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect toWidgetRect(const QRectF& gridRect) const;

    PicGridModel m_model;
    PicGridInput* m_input = nullptr;
    PicGridToolTips m_toolTips;
    bool m_syncing = false;
};

} // namespace pictureview
