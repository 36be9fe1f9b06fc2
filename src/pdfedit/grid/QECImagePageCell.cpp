/*
 * Draws a page as a card with its thumbnail or a placeholder, its file name and its PDF page
 * number, and puts the position in the list below the card. The area functions derive the
 * rectangles from the cell's frame, with y growing downwards. The list and the drag picture share
 * drawCard; the drag picture uses the size remembered from the last drawInFrame, so a cell not yet
 * drawn has none.
 */
#include "pdfedit/grid/QECImagePageCell.h"

#include "pdfedit/grid/QECImagePage.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Drawing.h"
#include "uikit/Image.h"
#include "uikit/Paths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pdfedit {

// The base class is initialised before the member, so it copies the pointer before the move
// empties it.
QECImagePageCell::QECImagePageCell(std::shared_ptr<QECImagePage> page)
    : QECImageFileCell(page)
    , m_imagePage(std::move(page))
{
}

// The card's background. In a cell of 102 x 144 it covers y 4 to 126, which leaves the strip below
// for the position label.
QRectF QECImagePageCell::frameArea(const QRectF& f)
{
    return QRectF(f.x() + 6, f.y() + 4, f.width() - 12, f.height() - 22);
}

QRectF QECImagePageCell::imageArea(const QRectF& f) const
{
    // In a cell 144 high this ends at y 98, one below the top of the name line at 97; drawCard
    // insets it by 3, which keeps the picture clear of the text.
    return QRectF(f.x() + 6, f.y() + 4, f.width() - 12, f.height() - 50);
}

QRectF QECImagePageCell::fileNameArea(const QRectF& f)
{
    return QRectF(f.x() + 9, f.y() + f.height() - 47, f.width() - 18, 12);
}

QRectF QECImagePageCell::pdfPageNoArea(const QRectF& f)
{
    return QRectF(f.x() + 13, f.y() + f.height() - 33, f.width() - 26, 12);
}

QRectF QECImagePageCell::pageNoArea(const QRectF& f)
{
    return QRectF(f.x() + 6, f.y() + f.height() - 16, f.width() - 12, 12);
}

// Fits `size` into `box`, centred and rounded to whole units; smaller pictures are enlarged. A
// thumbnail of 120 x 60 in a box of 84 x 88 at (9, 7) has scale 120 / 84, so it is drawn 84 x 42
// at (9, 30). Neither size may have a zero side, as both are divided by.
QRectF QECImagePageCell::thumbnailRect(const QSizeF& size, const QRectF& box)
{
    const qreal scale = std::max(size.height() / box.height(), size.width() / box.width());
    const QSizeF drawn = size / scale;
    const QPointF origin(box.x() + (box.width() - drawn.width()) / 2, box.y() + (box.height() - drawn.height()) / 2);
    return QRectF(
        std::round(origin.x()), std::round(origin.y()), std::round(drawn.width()), std::round(drawn.height()));
}

// The index counts from 0, the label from 1.
QString QECImagePageCell::positionLabel(int listIndex)
{
    return platform::LocalizedString("IDS_SAVEPDF_MSG_14").arg(QString::number(listIndex + 1));
}

QColor QECImagePageCell::cardColor(bool selected)
{
    return selected ? QColor::fromRgbF(189 / 255.0, 211 / 255.0, 237 / 255.0) : QColor::fromRgbF(0.92, 0.93, 0.94);
}

QFont QECImagePageCell::labelFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(10);
    return font;
}

namespace {

// `text` centred in `area` when it fits, else from its left edge; always centred vertically.
void drawCentredLine(QPainter& painter, const QRectF& area, const QString& text)
{
    const qreal width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // Text that is too wide starts at the left edge so that its beginning stays in place; centred,
    // it would spill out on both sides, since clipping is off.
    const Qt::Alignment horizontal = width < area.width() ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(area, int(horizontal | Qt::AlignVCenter) | Qt::TextDontClip, text);
}

} // namespace

void QECImagePageCell::drawCard(QPainter& painter, const QRectF& frame, bool forDragging)
{
    painter.fillPath(uikit::roundRect(frameArea(frame), 2), cardColor(isSelected()));

    const QRectF box = imageArea(frame).adjusted(3, 3, -3, -3);
    const QImage thumb = m_imagePage->thumbnail();
    if (!thumb.isNull()) {
        QRectF r = thumbnailRect(thumb.size(), box);
        // Makes room for the black outline, which is drawn 1 outside the shrunken picture and so
        // stays within the original rectangle.
        if (forDragging)
            r = r.adjusted(2, 2, -2, -2);
        uikit::Canvas canvas(painter, true, frame.bottom());
        canvas.drawInFlippedVeiw(uikit::Image::fromQImage(thumb), r, uikit::Operation::Copy, 1.0);
        if (forDragging) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(-1, -1, 1, 1));
        }
    } else {
        // Without a thumbnail the page is either unreadable or still loading, and each case has
        // its own picture, drawn unscaled in the middle of the box.
        const uikit::Image picture =
            uikit::Image::named(m_imagePage->isInvalid() ? QStringLiteral("InvalidPic2") : QStringLiteral("prepare2"));
        if (!picture.isNull()) {
            const QSizeF size = picture.size();
            picture.draw(painter, QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size));
        }
    }

    // Must be set before the name is shortened, because ellipsedName measures with the painter's
    // font.
    painter.setFont(labelFont());
    painter.setPen(Qt::black);
    const QRectF nameArea = fileNameArea(frame);
    drawCentredLine(painter, nameArea, m_imagePage->ellipsedName(painter.font(), nameArea.width()));
    // A whole picture file has page number -1 and gets no number line.
    if (m_imagePage->pageNo() > 0)
        painter.drawText(pdfPageNoArea(frame), int(Qt::AlignRight | Qt::AlignVCenter) | Qt::TextDontClip,
            QECImagePage::pageNoString(m_imagePage->pageNo()));
}

void QECImagePageCell::drawInFrame(QPainter& painter, const QRectF& frame, int listIndex)
{
    painter.save();
    // Kept for draggingImage, which has no frame of its own to go by.
    m_cellSize = frame.size();
    painter.setRenderHint(QPainter::Antialiasing);
    drawCard(painter, frame, false);
    painter.setPen(Qt::blue);
    // Drawn here and not in drawCard, so the drag picture carries no position.
    drawCentredLine(painter, pageNoArea(frame), positionLabel(listIndex));
    painter.restore();
}

// Ignores the rectangle passed in: the card is drawn whole at the remembered cell size, then cut
// down to the card's area.
QImage QECImagePageCell::draggingImage(const QRectF&)
{
    if (m_cellSize.isEmpty())
        return QImage();
    QImage whole(m_cellSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    {
        // The block ends this painter before its image is read as a source below.
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCard(painter, QRectF(QPointF(0, 0), m_cellSize), true);
    }
    // For a cell of 102 x 144 this cuts out 90 x 122 from (6, 4), leaving off the margins and the
    // label strip.
    const QRectF area = frameArea(QRectF(QPointF(0, 0), m_cellSize));
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Fading the finished card once keeps its parts together; with each part drawn at 0.7, the
    // card's colour would show through the thumbnail.
    painter.setOpacity(0.7);
    painter.drawImage(QPointF(0, 0), whole, area);
    return image;
}

} // namespace pdfedit
