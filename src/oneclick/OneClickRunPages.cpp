#include "oneclick/OneClickRunPages.h"

namespace oneclick {

namespace {

// Read and written on the GUI thread only.
OneClickRunPages* gSharedRun = nullptr;

} // namespace

OneClickRunPages* OneClickRunPages::sharedOneClickActionController()
{
    return gSharedRun;
}

void OneClickRunPages::setShared(OneClickRunPages* run)
{
    gSharedRun = run;
}

} // namespace oneclick
