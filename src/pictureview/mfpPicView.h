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
class mfpPicView : public QWidget, private PicGridWindow {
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

    // What the model asks of the widget's window.
    void display() override;
    void setNeedsDisplay(const QRectF& rect) override;
    std::int32_t addToolTip(const QRectF& rect, const QString& text) override;
    void removeToolTip(std::int32_t tag) override;
    void removeAllToolTips() override;
    std::uint32_t tickCount() override { return steadyTicks(); }
    void beep() override;
    bool canDraw() override;
    bool isWindowVisible() override;
    bool isFlushWindowDisabled() override;
    void setFlushWindowDisabled(bool disabled) override;
    void runLater(int ms, std::function<void()> work) override;
    void runDrag(QDrag& drag) override;
    QAction* runMenu(QMenu& menu, const QPoint& at) override;

    // Before the model: it goes first and may still drop its tool tips.
    PicGridToolTips m_toolTips;
    PicGridModel m_model {*this};
    PicGridInput* m_input = nullptr;
    bool m_syncing = false;
    // Set once the widget is going: the model no longer draws through it.
    bool m_closing = false;
};

} // namespace pictureview
