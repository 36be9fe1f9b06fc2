/*
 * Defines the module's logging category, which drops debug messages by default and lets
 * information and warnings through.
 */
#include "platform/acquira/Logging.h"

namespace platform {
Q_LOGGING_CATEGORY(lcAcquira, "orvello.acquira", QtInfoMsg)
} // namespace platform
