#pragma once

#include "core/settings/MFPGlobal.h"
#include "core/settings/SaveFolders.h"

#include <functional>

namespace platform {
class PreferenceManager;
} // namespace platform

namespace core {

// A printer as the settings table knows it: name, database file and network
// address. An empty address stands for "any address" (the printer database
// reports none).
struct PrinterIdentity {
    platform::Str255 printerName;
    platform::Str255 dbFileName;
    platform::Str255 macAddress;
};

// The one rule by which every accessor and the record creation find a
// printer's record.
bool PrinterPrefMatches(const PrinterPrefRecord& record, const PrinterIdentity& printer);

// The per-printer settings table of the state record: finding a printer's
// record, reading and storing its parts, and filling new records with the
// defaults of the printer database.
class PrinterSettings {
public:
    using CustomLimits =
        std::function<void(int scanType, float& minWidth, float& minHeight, float& maxWidth, float& maxHeight)>;

    explicit PrinterSettings(MFPGlobal& global = gMFPGlobal);

    // Where the last selected printer is read (default: the shared preference manager).
    void setPreferenceManager(platform::PreferenceManager* manager) { m_prefs = manager; }
    // The scanner's limits of the custom scan size (connected to the scanner layer at start-up).
    void setCustomLimits(CustomLimits limits) { m_customLimits = std::move(limits); }
    // Whether searchable PDFs are offered in this region, and the region code (default: the system's).
    void setRegionAnswer(std::function<bool()> answer) { m_supportRegion = std::move(answer); }
    void setRegionCode(std::function<int()> code) { m_regionCode = std::move(code); }

    bool mGetCurrentScanPref(int scanType, ScanPref& scanPref) const;
    bool mSetCurrentScanPref(int scanType, const ScanPref& scanPref);
    bool mGetCurrentPushScanPref(PushScanPref& pref, const platform::Str255& printerName) const;
    bool mSetCurrentPushScanPref(const PushScanPref& pref, const platform::Str255& printerName);
    bool mGetPushScanPrefByDSName(PushScanPref& pref, const platform::Str255& dsName) const;
    // Points `oneClickInfo` at the record's twelve tasks inside the table
    // (valid until the table changes) and copies the application.
    bool mGetOneClickPref(
        ScanActionInfo*& oneClickInfo, platform::FSSpec& launchAppSpec, const platform::Str255& printerName);
    bool mSetCurrentOneClickPref(const std::array<ScanActionInfo, kNumOneClickKinds>& oneClickInfo,
        const platform::FSSpec& launchAppSpec, const platform::Str255& printerName);

    // Whether the current printer is still the device its settings were made for.
    bool mCheckMACAddress();

    // Adds a record with the database defaults for every available printer without one.
    bool mInitializePreferences();
    bool mUsePrefPrinterName() const { return m_usePrefPrinterName; }
    // Fills a cleared record that holds a printer name, database file and address.
    bool mInitializeScanInfo(PrinterPrefRecord& record);
    void mSetScanInfo(
        ScanPref& scanPref, platform::OSType scanInfoSig, int scanType, int operationType, int oneClickKind = -1);

    // The identity the printer database gives for `printerName`; the address is
    // empty when the database cannot tell it.
    PrinterIdentity identityOf(const platform::Str255& printerName) const;

private:
    PrinterPrefRecord* findRecord(const PrinterIdentity& printer, bool requireValid);
    const PrinterPrefRecord* findRecord(const PrinterIdentity& printer, bool requireValid) const;
    void fillTypeInfo(ScanPref& scanPref, ScanTypeInfo& info, platform::OSType sig, int scanType, int sheetType,
        int oneClickKind) const;
    void fillAction(ScanActionInfo& info, const platform::FSSpec& defaultFolder) const;

    MFPGlobal& m_global;
    platform::PreferenceManager* m_prefs = nullptr;
    CustomLimits m_customLimits;
    std::function<bool()> m_supportRegion;
    std::function<int()> m_regionCode;
    bool m_usePrefPrinterName = false;
};

} // namespace core
