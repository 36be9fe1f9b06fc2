#include "app/ProgramMain.h"

#include "app/DeviceProbe.h"
#include "app/StartStyle.h"
#include "app/mfpMain.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace core {

int ProgramMain(int argc, char** argv)
{
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Orvello"));
        QApplication::setOrganizationName(QStringLiteral("Orvello"));
        QApplication::setStyle(new StartStyle);
        std::vector<std::string> arguments(argv, argv + argc);
        status = RunOrvello(arguments);
    }
    // A look for scanners still running (a network backend waiting on a host
    // that does not answer) is abandoned: the program has cleaned up and ends
    // without running the libraries' exit code under that thread.
    if (DeviceProbe::anyRunning()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}

} // namespace core
