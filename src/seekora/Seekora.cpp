/*
 * Plain C entry points to the search controller; a start publishes its request in the global
 * before the controller is called with it.
 */
#include "seekora/Seekora.h"

#include "search/SearchEngine.h"

extern "C" {

char gbSpotlight = 1;
SearchParam* gSearchPredicate = nullptr;

int SS_SearchStart(SearchParam* param)
{
    gSearchPredicate = param;
    seekora::SearchController::startUpSearchProcess(param);
    return 1;
}

int SS_SearchCancel(void)
{
    seekora::SearchController::CancelSearchProcess();
    return 1;
}

char useSpotlight(char use)
{
    gbSpotlight = use;
    return use;
}

} // extern "C"
