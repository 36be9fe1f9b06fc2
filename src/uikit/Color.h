#pragma once

#include <QColor>
#include <QStringView>

namespace uikit {

// "RRGGBB" or "#RRGGBB" (digits 0-9, a-f, A-F) as an opaque RGB colour. Any
// other text gives an invalid QColor, so that a caller can tell a typo from
// black; painting with it is the caller's choice.
QColor colorWithHtml(QStringView text);

// Insertion marks of the PDF editor's page lists: #7D5AFF.
QColor pdfInsertColor();

} // namespace uikit
