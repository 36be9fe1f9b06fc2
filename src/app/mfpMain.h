#pragma once

#include <string>
#include <vector>

namespace core {

// Runs the program from its launch arguments (the vector `main` hands on):
// fills the state record, records this copy in the process-info file,
// builds the main-menu window and runs the application. Answers the exit
// status.
int mfpMain(const std::vector<std::string>& arguments);

// The program's entry: takes a push-scan request first (TakePushScanFile, see
// ArgumentsForLaunch), runs mfpMain, and removes the request it took when
// done. A QApplication must exist.
int RunOrvello(const std::vector<std::string>& processArguments);

} // namespace core
