#pragma once

namespace core {

class ProgramTaskSettings;

// Installs the maker of the program's browser for the life of the process.
// The browser, made on first use, asks the application controller, the
// program's other windows and the picture-view manager; its title bar's and
// scan panel's presses go to the application controller. `taskSettings` is
// the running program's (null outside a run): while its window is open the
// main menu keeps taking clicks.
void InstallProgramBrowser(const ProgramTaskSettings* taskSettings);

} // namespace core
