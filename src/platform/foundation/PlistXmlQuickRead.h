#pragma once

#include <QByteArray>
#include <QVariant>

namespace platform::plist {

// Reads a property list written in the plain form this program (and most
// others) write: UTF-8, the usual declaration and document type, elements
// without attributes but <plist>'s version, text with the five named
// entities and character references, no comments, CDATA sections or
// processing instructions. False, with `out` untouched, for anything outside
// that form, well-formed or not: the full reader (PlistXmlReader.h) reads
// those and explains what is wrong. What it reads is what the full reader
// reads.
bool ReadPlainPlistXml(const QByteArray& xml, QVariant& out);

} // namespace platform::plist
