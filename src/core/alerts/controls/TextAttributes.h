#pragma once

#include <QColor>
#include <QFont>

namespace core {

// How a button title is drawn in one state.
struct TextAttributes {
    QFont font;
    QColor color;
};

// A new set: the system font (bold or plain) at `size` points in `color`.
TextAttributes MakeFontAttrib(int size, bool bold, const QColor& color);

// The sets shared by every button: one per colour (black, or gray when
// dimmed) and size (9, 10, 11, 13, 14, 15; any other size uses the 12-point
// set). A size from 1001 to 2000 asks for the bold font at size - 1000. A
// set keeps the boldness of the request that made it. The sets live as long
// as the program.
const TextAttributes* GetFontAttrib(int size, bool dimmed);

} // namespace core
