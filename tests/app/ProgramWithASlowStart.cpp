// The real program, each copy of it held in its start for ORVELLO_TEST_HOLD_MS
// milliseconds before it does anything, as on a machine too loaded to start it
// quickly. The copies it starts are copies of this program, held as long.
#include "app/ProgramMain.h"

#include <QtGlobal>
#include <unistd.h>

int main(int argc, char** argv)
{
    bool ok = false;
    const int hold = qEnvironmentVariableIntValue("ORVELLO_TEST_HOLD_MS", &ok);
    if (ok && hold > 0)
        ::usleep(static_cast<useconds_t>(hold) * 1000);
    return core::ProgramMain(argc, argv);
}
