/*
 * Shows the entries side by side and turns mouse input into tick changes or zoom requests. Cell
 * positions follow from the index and the fixed cell size, so painting and hit testing need no
 * stored layout. The widget's width has to be adjusted whenever the entries or the surrounding
 * viewport change.
 */
#include "pdfedit/print/MFPPrintImageListView.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pdfedit {

// A height of 160 gives cells 128 wide. The opaque attribute tells Qt not to clear the background,
// so paintEvent must fill the whole dirty area.
MFPPrintImageListView::MFPPrintImageListView(int height, QWidget* parent)
    : QWidget(parent)
    , m_cellSize(std::round(height * 4.0 / 5.0), height)
{
    resize(width(), height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MFPPrintImageListView::setFiles(const QStringList& paths)
{
    m_images.clear();
    m_images.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths)
        m_images.push_back(MFPPrintImage::imageAtPath(path));
    adjustSize();
    update();
}

QStringList MFPPrintImageListView::selectedFiles() const
{
    QStringList paths;
    for (const MFPPrintImage& image : m_images) {
        if (image.isEnabled())
            paths << image.path();
    }
    return paths;
}

QRectF MFPPrintImageListView::cellRect(int index) const
{
    return {index * m_cellSize.width(), 0, m_cellSize.width(), m_cellSize.height()};
}

void MFPPrintImageListView::adjustSize()
{
    int visible = 0;
    // The direct parent is normally the scroll area's viewport, so the search climbs until it
    // meets the area itself. Outside one, the cells alone decide the width.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(up)) {
            visible = scroll->viewport()->width();
            break;
        }
    }
    // With 128 wide cells and a 498 wide viewport, three files need 384 and get 496, while five
    // get 640 and scroll.
    const int cells = static_cast<int>(std::ceil(count() * m_cellSize.width()));
    resize(std::max(cells, visible - 2), height());
}

void MFPPrintImageListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = event->rect();
    painter.fillRect(dirty, Qt::darkGray);
    // Only cells near the dirty area are drawn, so a thumbnail is decoded when its card first
    // comes into view. A dirty area from 300 to 384 gives indexes 2 to 3, and the intersection
    // test drops cell 3, which merely touches it.
    const int first = std::max(0, static_cast<int>(dirty.left() / m_cellSize.width()));
    const int last = std::min(count() - 1, static_cast<int>(dirty.right() / m_cellSize.width()));
    for (int i = first; i <= last; ++i) {
        if (cellRect(i).intersects(dirty))
            m_images[static_cast<std::size_t>(i)].drawInFrame(painter, cellRect(i), i);
    }
}

int MFPPrintImageListView::entryAt(const QPointF& point) const
{
    // Negative x is refused first, because the cast truncates toward zero and would turn -5 into
    // entry 0.
    if (point.x() < 0 || m_cellSize.width() <= 0)
        return -1;
    const int index = static_cast<int>(point.x() / m_cellSize.width());
    // Points in the 10 pixel margin around a card hit nothing.
    if (index >= count() || !cellRect(index).contains(point) ||
        !MFPPrintImage::frameInCell(cellRect(index), MFPPrintImage::kCard).contains(point))
        return -1;
    return index;
}

void MFPPrintImageListView::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing to the parent and makes this widget receive the
    // release.
    event->accept();
}

void MFPPrintImageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The entry under the release counts, wherever the press was.
    const int index = entryAt(event->position());
    if (index < 0)
        return;
    image(index).clicked();
    update(cellRect(index).toAlignedRect());
}

// Qt sends press, release, double click, release. The first release flips the tick, and the last
// one, if it arrives over the same card, flips it back.
void MFPPrintImageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const int index = entryAt(event->position()); index >= 0)
            Q_EMIT zoomRequested(index);
    }
    mousePressEvent(event);
}

} // namespace pdfedit
