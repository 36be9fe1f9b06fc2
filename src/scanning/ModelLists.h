#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FourCharCode.h"

#include <optional>
#include <vector>

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

// One list answer of the model database: the capability count (below 0
// not supported), the entries (never more than the caller's buffer holds)
// and the default.
struct ListAnswer {
    int count = -1;
    std::vector<int> items;
    int defaultValue = 0;

    bool contains(int value) const;
};

// The lists the settings dialogs ask, each into the buffer size the record
// reserves for it. Without a database every list is unsupported.
enum class ListKind {
    Types,
    Sizes,
    SizesADFAuto,
    SizesMerge,
    Resolutions,
    Moire,
    Outline,
    Preview,
    DirectionDetection,
    TiltCorrection,
    Shadow,
    PreventShowThrough,
};

ListAnswer AskList(const platform::ModelDescription* model, ListKind kind, int scanMode, platform::OSType sig,
    int colorType, int oneClickKind = -1);
// Asks an on/off list for a record: its count goes to `count`, the default
// to `defaultValue`, and with `update` the default becomes the value.
void AskOnOff(const platform::ModelDescription* model, ListKind kind, int scanMode, platform::OSType sig, int colorType,
    int oneClickKind, bool update, std::int32_t& count, std::uint8_t& value, int& defaultValue);

// The model's default custom rectangle (tenths of a millimetre) and unit.
void ReadDefaultCustomSize(const platform::ModelDescription* model, core::ScanTypeInfo& info);

ListAnswer AskTypesForADFPushScan(const platform::ModelDescription* model, int operation, platform::OSType sig);

} // namespace scanning
