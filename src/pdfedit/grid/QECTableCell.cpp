/*
 * Gives cells harmless defaults: nothing is drawn, and the drag image is null.
 */
#include "pdfedit/grid/QECTableCell.h"

namespace pdfedit {

void QECTableCell::drawInFrame(QPainter&, const QRectF&, int)
{
}

QImage QECTableCell::draggingImage(const QRectF&)
{
    return QImage();
}

} // namespace pdfedit
