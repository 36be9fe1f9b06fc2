/*
 * Makes colours from hexadecimal text and from fixed components. Parsing is all or nothing: a
 * wrong length or a single bad digit gives an invalid colour.
 */
#include "uikit/Color.h"

namespace uikit {
namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QColor colorWithHtml(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.size() != 6)
        return {};
    double components[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return {};
        // Two digits make one component from 0 to 1: "7D" is 16 * 7 + 13 = 125, divided by 255.
        components[i] = (16.0 * high + low) / 255.0;
    }
    return QColor::fromRgbF(float(components[0]), float(components[1]), float(components[2]), 1.0f);
}

QColor pdfInsertColor()
{
    return QColor::fromRgbF(125 / 255.0f, 90 / 255.0f, 255 / 255.0f, 1.0f);
}

} // namespace uikit
