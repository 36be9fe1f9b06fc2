#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform::plist {

// Looks at a property list as it is stored (binary or XML) before any parser
// does, without recursion, in time and memory that grow with its size only.
// Empty when it may be parsed; else why it is refused: nested deeper than
// `maxDepth` containers, a binary list that refers to itself or would expand
// to more than `maxValues` values, or XML that is not well-formed.
QString CheckPlistNesting(const QByteArray& bytes, int maxDepth, std::uint32_t maxValues);

} // namespace platform::plist
