/*
 * Measures how far a page is tilted or turned, and redraws it straight. Both measurements come
 * from the TextSight kit and give nullopt when that kit is absent.
 */
#include "platform/emitra/SpinCorrection.h"

#include "platform/emitra/pdf/TextSight.h"

#include <QPainter>

namespace platform::emitra {

std::optional<double> FindTilt(const QImage& page)
{
    const pdf::TextSightKit* kit = pdf::TextSight();
    return kit ? kit->findTilt(page) : std::nullopt;
}

std::optional<int> FindTextQuarterTurns(const QImage& page, double resolution)
{
    const pdf::TextSightKit* kit = pdf::TextSight();
    return kit ? kit->findTextQuarterTurns(page, resolution) : std::nullopt;
}

QImage Straighten(const QImage& page, double degrees)
{
    QImage out(
        page.size(), page.format() == QImage::Format_Grayscale8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    // Corners the turned page does not cover keep this white.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the centre to the origin, turns, and moves it back, so on a 200 by 100 page the point
    // (100, 50) stays put.
    painter.translate(page.width() / 2.0, page.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-page.width() / 2.0, -page.height() / 2.0);
    painter.drawImage(0, 0, page.format() == QImage::Format_Mono ? page.convertToFormat(QImage::Format_RGB32) : page);
    painter.end();
    return out;
}

} // namespace platform::emitra
