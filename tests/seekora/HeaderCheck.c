/* Built as C: the public header must stand on its own in a C program. */
#include "seekora/Seekora.h"

#include <stddef.h>

static int CountResults(const char* path, SEARCH_STATUS status)
{
    return path != NULL && status == SearchStatusFound;
}

/* Offsets of the request's fields as a C compiler lays them out, in field order. */
void seekora_c_field_offsets(size_t offsets[15])
{
    SearchParam param = {0};
    param.callback = CountResults;
    (void)param;
    offsets[0] = offsetof(SearchParam, fileNameKey);
    offsets[1] = offsetof(SearchParam, keyword);
    offsets[2] = offsetof(SearchParam, modStartDate);
    offsets[3] = offsetof(SearchParam, modEndDate);
    offsets[4] = offsetof(SearchParam, tokenStartDate);
    offsets[5] = offsetof(SearchParam, tokenEndDate);
    offsets[6] = offsetof(SearchParam, searchInExif);
    offsets[7] = offsetof(SearchParam, searchInPDF);
    offsets[8] = offsetof(SearchParam, isCheckSubFolder);
    offsets[9] = offsetof(SearchParam, isDistinct);
    offsets[10] = offsetof(SearchParam, isAndSearch);
    offsets[11] = offsetof(SearchParam, fileList);
    offsets[12] = offsetof(SearchParam, folderKind);
    offsets[13] = offsetof(SearchParam, folderPath);
    offsets[14] = offsetof(SearchParam, callback);
}

/* The exports, taken from C. */
int seekora_c_exports_present(void)
{
    int (*start)(SearchParam*) = SS_SearchStart;
    int (*cancel)(void) = SS_SearchCancel;
    char (*use)(char) = useSpotlight;
    char* spotlight = &gbSpotlight;
    SearchParam** predicate = &gSearchPredicate;
    return start != NULL && cancel != NULL && use != NULL && *spotlight == 1 && predicate != NULL;
}
