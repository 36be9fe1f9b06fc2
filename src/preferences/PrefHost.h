#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <functional>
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

// What the preferences window needs of the rest of the program. The
// application controller fills it when it makes the window; tests fill it
// with their own state record and answers.
struct PrefHost {
    core::MFPGlobal* global = nullptr;
    core::PrinterSettings* printerSettings = nullptr;
    core::SaveFolders* saveFolders = nullptr;
    platform::PreferenceManager* prefs = nullptr;

    // The task buttons the link pop-ups offer, in their order.
    std::function<std::vector<int>()> oneClickTabButtons;
    // The main-menu window's link buttons.
    std::function<void()> resetLinkButtonSetting;
    std::function<void(int taskButton, int linkType)> setLinkButtonSetting;
    std::function<QWidget*()> mainWindow;
    // Restarts the application search and the scanning object for a new printer.
    std::function<void()> restartPrinterServices;
    // The help items and the window title follow the current printer.
    std::function<void()> printerChanged;
    // Binds the memory card again (after the card identifiers changed).
    std::function<void()> memCardUpdate;
    // The main-menu window's tabs follow a new current printer.
    std::function<void()> updateMainWindowTabView;
    // The program's own name (for the creator of the program itself).
    std::function<QString()> ownApplicationName;
};

} // namespace preferences
