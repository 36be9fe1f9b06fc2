#include "core/alerts/AlertText.h"

#include "platform/foundation/StringTable.h"

namespace core {

// Turns a message key into display text, falling back to the key.
QString AlertText(const QString& key)
{
    const QString text = platform::LocalizedString(key);
    return text.isEmpty() ? key : text;
}

} // namespace core
