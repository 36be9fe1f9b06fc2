/*
 * Holds one print entry and paints it into a cell given by the caller. Painting pulls in the
 * thumbnail, which is decoded at that moment and then cached, while frameInCell supplies the
 * geometry for drawing and hit testing alike. Tick changes are broadcast, so the entry needs no
 * link to its view.
 */
#include "pdfedit/print/MFPPrintImage.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/Image.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pdfedit {

MFPPrintImage MFPPrintImage::imageAtPath(const QString& path)
{
    MFPPrintImage image;
    image.m_path = path;
    return image;
}

// For a 128 x 160 cell the card is 108 x 140 at (10, 10) and the thumbnail 104 x 112 at (12, 16).
// Tick and number together are 14 + 2 + 10 = 26 wide, so the tick starts at x = 12 + 39 = 51, y =
// 128, and the number at (67, 130). An unknown type yields the card.
QRectF MFPPrintImage::frameInCell(const QRectF& cell, int type)
{
    const QRectF card = cell.adjusted(10, 10, -10, -10);
    const QRectF inner = card.adjusted(2, 2, -2, -2);
    const double thumbHeight = std::round(card.height() * 4 / 5);
    const double boxesWidth = kCheckBoxSize.width() + 2 + kNumBoxSize.width();
    const QPointF tick(inner.x() + (inner.width() - boxesWidth) / 2, inner.y() + 4 + thumbHeight);
    switch (type) {
    case kThumbnail: return {inner.x(), inner.y() + 4, inner.width(), thumbHeight};
    case kCheckBox: return {tick, kCheckBoxSize};
    case kNumber: return {tick + QPointF(16, 2), kNumBoxSize};
    default: return card;
    }
}

// Drops the cached thumbnail so the next use decodes the new file; the tick is kept.
void MFPPrintImage::setPath(const QString& path)
{
    m_path = path;
    m_thumbnail = {};
    m_loaded = false;
}

void MFPPrintImage::setEnabled(bool selected)
{
    // Setting the same value again posts nothing. The new state is stored before posting, since
    // observers read it back.
    if (selected == m_selected)
        return;
    m_selected = selected;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPKelvaneImageSelectChenged"), this);
}

const QImage& MFPPrintImage::thumbnail()
{
    if (!m_loaded) {
        // Set before the read, so an unreadable file isn't tried again at each repaint.
        m_loaded = true;
        QImageReader reader(m_path);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // Scaling only shrinks: 4000 x 3000 is decoded as 120 x 90. The limit is square, so a
        // later rotation still fits it. If the size can't be told beforehand, the picture is
        // decoded whole.
        if (size.isValid() && (size.width() > kThumbnailLimit || size.height() > kThumbnailLimit))
            reader.setScaledSize(size.scaled(kThumbnailLimit, kThumbnailLimit, Qt::KeepAspectRatio));
        m_thumbnail = reader.read();
    }
    return m_thumbnail;
}

void MFPPrintImage::drawInFrame(QPainter& painter, const QRectF& cell, int index)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frameInCell(cell, kCard), 2, 2);
    const QImage& picture = thumbnail();
    // An unreadable picture leaves a bare card, without tick or number.
    if (!picture.isNull()) {
        const QRectF area = frameInCell(cell, kThumbnail);
        // Fits the thumbnail to the area, enlarging small ones: 120 x 90 in 104 x 112 becomes 104
        // x 78, centred.
        const QSizeF fitted = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);

        const QRectF tick = frameInCell(cell, kCheckBox);
        const uikit::Image box =
            uikit::Image::named(m_selected ? QStringLiteral("CheckBox_Selected") : QStringLiteral("CheckBox_None"));
        if (!box.isNull())
            box.draw(painter, tick);
        else
            painter.drawRect(tick);
        QFont font = painter.font();
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF number = frameInCell(cell, kNumber);
        // The text area is 20 wider than the number box, leaving room for numbers of several
        // digits.
        painter.drawText(QRectF(number.topLeft(), QSizeF(number.width() + 20, number.height())),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(index + 1));
    }
    painter.restore();
}

} // namespace pdfedit
