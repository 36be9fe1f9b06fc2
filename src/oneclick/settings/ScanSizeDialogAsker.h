#pragma once

#include "oneclick/settings/ScanSettingViewMgr.h"

namespace core {
struct MFPGlobal;
}

namespace oneclick::settings {

// The custom size of a task asked with the program's custom scan-size
// dialog (the one in the state record), which keeps to the scanner's limits.
class ScanSizeDialogAsker final : public CustomSizeAsker {
public:
    explicit ScanSizeDialogAsker(const core::MFPGlobal& global);
    std::optional<CustomScanSize> askCustomSize(const core::ScanTypeInfo& type, QWidget* parent) override;

private:
    const core::MFPGlobal& m_global;
};

} // namespace oneclick::settings
