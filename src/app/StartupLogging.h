/*
 * Declares the startup logging category, so that several sources can share it.
 */
#pragma once

#include <QLoggingCategory>

namespace core {
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
} // namespace core
