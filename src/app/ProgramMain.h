#pragma once

namespace core {

// The program's whole run as main() hands it over: the application, the run
// of the program and its end. Answers the process's exit status.
int ProgramMain(int argc, char** argv);

} // namespace core
