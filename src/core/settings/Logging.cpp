/*
 * Defines the logging category that the settings code writes its messages to.
 */
#include "core/settings/Logging.h"

namespace core {
Q_LOGGING_CATEGORY(lcSettings, "orvello.settings")
} // namespace core
