/*
 * Declares the logging category that the scanner sources share for their messages.
 */
#pragma once

#include <QLoggingCategory>

namespace platform {
Q_DECLARE_LOGGING_CATEGORY(lcAcquira)
} // namespace platform
