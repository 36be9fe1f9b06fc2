#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/PascalString.h"
#include "scanning/action/ScanActionScanner.h"

#include <QString>

namespace scanning::modes {

inline constexpr int kFilmScanType = 2;

// The settings of the film record's current type as the film mode sends
// them: fewer than the document mode (no custom rectangle, no feeder, no
// shadow setting), each setter skipped where its capability count is
// negative, and the show-through pair (gamma 0, value 3) only while
// show-through prevention is off.
void SendFilmSetUpSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, const platform::Str255& driver);

// What choosing a film type would send: every setter, whatever the counts.
void SendFilmTypeSettings(
    scanning::action::ScanActionScanner& scanner, const core::ScanPref& pref, const platform::Str255& driver);

// The size text key of a film type; empty for types above 4.
QString FilmSizeKey(int sheetType);

} // namespace scanning::modes
