// The real program, each copy of it held in its start for ORVELLO_TEST_HOLD_MS
// milliseconds before it does anything, as on a machine too loaded to start it
// quickly. The copies it starts are copies of this program, held as long.
#include "app/DeviceProbe.h"
#include "app/mfpMain.h"

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    bool ok = false;
    const int hold = qEnvironmentVariableIntValue("ORVELLO_TEST_HOLD_MS", &ok);
    if (ok && hold > 0)
        ::usleep(static_cast<useconds_t>(hold) * 1000);
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Orvello"));
        QApplication::setOrganizationName(QStringLiteral("Orvello"));
        std::vector<std::string> arguments(argv, argv + argc);
        status = core::RunOrvello(arguments);
    }
    if (core::DeviceProbe::anyRunning()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}
