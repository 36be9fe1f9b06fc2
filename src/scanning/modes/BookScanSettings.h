#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/PascalString.h"
#include "scanning/action/ScanActionScanner.h"

namespace scanning::modes {

// The current type of a record, or null while `sheetType` lies outside the
// table (a damaged or foreign record).
const core::ScanTypeInfo* CurrentScanType(const core::ScanPref& pref);

// The show-through value of a document type; -1 where none is sent.
int StadOfSheetType(int sheetType, bool fromPopUp);

// Resolution, moire, sharpness and preview of a type, each where the model
// supports it (its count is not negative).
void SendSupportedPictureSettings(scanning::action::ScanActionScanner& scanner, const core::ScanTypeInfo& type);

// The settings of the record's current type as the mode's set-up sends them:
// setters whose capability count is negative are skipped. `mode` 0 flatbed,
// 1 feeder.
void SendSetUpSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, int mode, const platform::Str255& driver);

// The settings the type pop-up sends for the chosen type: every setter is
// sent. A flatbed size of 18 to 21 turns the type into a stitch type.
void SendPopUpSettings(
    scanning::action::ScanActionScanner& scanner, core::ScanPref& pref, int mode, const platform::Str255& driver);

} // namespace scanning::modes
