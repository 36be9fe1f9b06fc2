#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <vector>

class QWidget;

namespace platform {
class PreferenceManager;
}

namespace core {
struct MFPGlobal;
class PrinterSettings;
class SaveFolders;
} // namespace core

namespace preferences {

// The state the preferences window edits. The application controller fills
// it when it makes the window; tests fill it with their own state record.
struct PrefHost {
    core::MFPGlobal* global = nullptr;
    core::PrinterSettings* printerSettings = nullptr;
    core::SaveFolders* saveFolders = nullptr;
    platform::PreferenceManager* prefs = nullptr;
};

// What the preferences window asks of the rest of the program.
class PrefProgram {
public:
    virtual ~PrefProgram() = default;
    // The task buttons the link pop-ups offer, in their order.
    virtual std::vector<int> oneClickTabButtons() = 0;
    // The main-menu window, over which a refused link choice is told.
    virtual QWidget* mainWindow() = 0;
    // The program's own name (for the creator of the program itself).
    virtual QString ownApplicationName() = 0;
};

} // namespace preferences
