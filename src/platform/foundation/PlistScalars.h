#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace platform::plist {

// The value of a property list's text element <integer>, <real>, <date>,
// <data> or <string> whose text is `text`. False with `problem` set when the
// text does not fit the element or the element is none of these.
bool PlistScalarFromText(QStringView element, const QString& text, QVariant& out, QString& problem);

} // namespace platform::plist
