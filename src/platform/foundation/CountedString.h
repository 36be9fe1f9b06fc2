#pragma once

#include <QString>

namespace platform {

// A count in words: the text of `oneKey` ("%1 picture") for exactly one,
// of `otherKey` ("%1 pictures") for any other count, filled with the count.
QString CountedString(int count, const char* oneKey, const char* otherKey);

} // namespace platform
