/*
 * Hosts the thumbnail grid with a vertical scroll bar only and keeps the grid model and the scroll
 * position in step. A resize flows into the model and back to the widget; a scroll flows from the
 * scroll bar to the model.
 */
#include "pictureview/mfpPicScrollView.h"

#include "pictureview/mfpPicView.h"

#include <QPalette>
#include <QResizeEvent>

namespace pictureview {

mfpPicScrollView::mfpPicScrollView(QWidget* parent)
    : QScrollArea(parent)
    , m_picView(new mfpPicView)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgbF(0.83f, 0.85f, 0.93f, 1.0f));
    setPalette(colours);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setWidget(m_picView);
    m_picView->model().setInScrollView(true);
    m_picView->syncToModel();
}

mfpPicScrollView::~mfpPicScrollView() = default;

void mfpPicScrollView::mHide()
{
    if (QWidget* superview = parentWidget()) {
        superview->update();
        // A QPointer, so it reads null once that parent is destroyed, and mShow then leaves the
        // view detached.
        mSavedSuperview = superview;
        hide();
        setParent(nullptr);
    }
    mVisible = false;
}

void mfpPicScrollView::mShow()
{
    if (mSavedSuperview && parentWidget() != mSavedSuperview) {
        setParent(mSavedSuperview);
        show();
        update();
    }
    mVisible = true;
}

void mfpPicScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    PicGridModel& model = m_picView->model();
    model.resizeViewport(QSizeF(viewport()->size()));
    model.mResizeImageNotified();
    m_picView->syncFromModel();
}

void mfpPicScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    // Without this the model would keep its old visible part while the contents move.
    m_picView->syncToModel();
}

} // namespace pictureview
