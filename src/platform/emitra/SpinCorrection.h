#pragma once

#include <QImage>
#include <optional>

namespace platform::emitra {

// Tilt of a page in degrees (clockwise positive), from leptonica's skew
// search; nullopt when the page shows no lines to measure.
std::optional<double> FindTilt(const QImage& page);

// Clockwise quarter turns that bring the page's text upright, from
// tesseract's orientation detection; nullopt when it cannot tell (no
// orientation data, too little text, low confidence).
std::optional<int> FindTextQuarterTurns(const QImage& page, double resolution);

// The page turned by `degrees` clockwise about its centre, same size, with white brought in.
QImage Straighten(const QImage& page, double degrees);

} // namespace platform::emitra
