#pragma once

// The record of the scanner chosen in the scanner selector, which the
// program's printer database reads ("ScanSelect.plist" in the settings
// folder): the chosen device's SANE name and what it reports of itself.
#include "platform/classic/ResultCodes.h"
#include "platform/setora/ModelDescription.h"

#include <filesystem>
#include <optional>
#include <string>

namespace scanselect {

// Writes `device` as the chosen scanner into `record`: a new file that
// replaces the old one whole, readable by this user only, in a folder that
// is made private when missing.
platform::OSErr WriteScanSelection(const std::filesystem::path& record, const platform::AvailableDevice& device);

// The SANE name of the scanner `record` holds; empty when none can be read.
std::string ReadSelectedDevice(const std::filesystem::path& record);

} // namespace scanselect
