#pragma once

namespace platform {
class PreferenceManager;
}

namespace core {

struct MFPGlobal;

// The persistent fields of the state record (scan temporary folder, save
// folders, the per-printer table, the links and start flags, the current
// printer) in the preference file's state section. Reading and writing both
// live here, over the preference manager's section.
bool readPref(platform::PreferenceManager& prefs, MFPGlobal& global);
bool writePref(platform::PreferenceManager& prefs, const MFPGlobal& global);
// Reloads only the per-printer table and the links (after a printer change).
bool readPrinterPrefs(platform::PreferenceManager& prefs, MFPGlobal& global);

} // namespace core
