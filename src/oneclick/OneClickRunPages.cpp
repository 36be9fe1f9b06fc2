/*
 * Looks up the running one-click run; callers must test for null.
 */
#include "oneclick/OneClickRunPages.h"

namespace oneclick {

OneClickRunPages* OneClickRunPages::sharedOneClickActionController()
{
    return installed();
}

} // namespace oneclick
