/*
 * Defines the startup logging category, which filter rules address as "orvello.startup".
 */
#include "app/StartupLogging.h"

namespace core {
Q_LOGGING_CATEGORY(lcStartup, "orvello.startup")
} // namespace core
