// The program's entry point.
#include "app/ProgramMain.h"

int main(int argc, char** argv)
{
    return core::ProgramMain(argc, argv);
}
