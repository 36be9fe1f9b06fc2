#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform::plist {

// Lists nested deeper than this are refused, when read and when written.
inline constexpr int kMaxDepth = 256;

// Reads the XML form of a property list into the QVariant tree of
// PropertyList.h. False with `error` set on anything malformed.
bool ReadPlistXml(const QByteArray& xml, QVariant& out, QString& error);

// The same through a general XML reader alone, without the quicker reader of
// the plain form (PlistXmlQuickRead.h) that ReadPlistXml tries first.
bool ReadPlistXmlFully(const QByteArray& xml, QVariant& out, QString& error);

} // namespace platform::plist
