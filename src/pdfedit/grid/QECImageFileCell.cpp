/*
 * Lays out a picture cell: one of 102 x 144 gets an image area of 88 x 110 and, below it, a name
 * line of 94 x 16.
 */
#include "pdfedit/grid/QECImageFileCell.h"

#include "pdfedit/grid/QECImageFile.h"

namespace pdfedit {

QRectF QECImageFileCell::imageArea(const QRectF& f) const
{
    return QRectF(f.x() + 7, f.y() + 7, f.width() - 14, f.height() - 34);
}

QRectF QECImageFileCell::nameArea(const QRectF& f) const
{
    return QRectF(f.x() + 4, f.y() + f.height() - 20, f.width() - 8, 16);
}

QImage QECImageFileCell::draggingImage(const QRectF& rect)
{
    return m_imageFile->draggingImage(rect.size());
}

} // namespace pdfedit
