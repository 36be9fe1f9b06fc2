/*
 * Defines the logging category lcSetora, which reports under the name orvello.setora.
 */
#include "platform/setora/Logging.h"

namespace platform {
Q_LOGGING_CATEGORY(lcSetora, "orvello.setora")
} // namespace platform
