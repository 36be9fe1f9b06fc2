/*
 * Defines the logging category that foundation code writes its warnings to.
 */
#include "platform/foundation/Logging.h"

namespace platform {
Q_LOGGING_CATEGORY(lcFoundation, "orvello.foundation")
} // namespace platform
