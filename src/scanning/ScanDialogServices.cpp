/*
 * Holds the one table of functions through which the scan dialogs reach the settings, the region,
 * the message panel and the model database. DialogServices builds it on first use and returns a
 * reference, so a replaced entry serves later callers until ResetDialogServices assigns the
 * defaults again.
 */
#include "scanning/ScanDialogServices.h"

#include "core/alerts/MessageDlg.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "platform/fundora/Region.h"

namespace scanning {

namespace {

ScanDialogServices programServices()
{
    ScanDialogServices services;
    services.storeCurrentScanPref = [](int scanType, const core::ScanPref& pref) {
        return core::PrinterSettings(core::gMFPGlobal).mSetCurrentScanPref(scanType, pref);
    };
    services.systemRegion = [] { return platform::SystemRegionCode(); };
    services.askMessage = [](const QString& message, const QString& okTitle, const QString& cancelTitle) {
        // Without a panel the answer is 0, which is not OK.
        auto* panel = core::mfpMessageDlgDelegate::sharedMessageDlg();
        return panel ? panel->mStart(nullptr, message, okTitle, cancelTitle) : 0;
    };
    // Read at each call, so a model set later is found.
    services.model = []() -> const platform::ModelDescription* { return core::gMFPGlobal.modelDesc; };
    return services;
}

} // namespace

ScanDialogServices& DialogServices()
{
    static ScanDialogServices services = programServices();
    return services;
}

void ResetDialogServices()
{
    DialogServices() = programServices();
}

} // namespace scanning
