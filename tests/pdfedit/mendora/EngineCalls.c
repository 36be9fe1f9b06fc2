/*
 * Plays the engine's side in plain C, reaching the controller through the table's function
 * pointers alone. The helpers turn out-parameters into values a test can compare, and preset them
 * so that an untouched one can be told from a written one.
 */
#include "EngineCalls.h"

#include <string.h>

int32_t engine_count(const MDAPIFuncList* table)
{
    /* A failed call gives -1, which cannot be mistaken for an empty run. */
    int32_t count = -1;
    if (table->getImageCount(&count) != 0)
        return -1;
    return count;
}

int32_t engine_get_image(const MDAPIFuncList* table, int32_t n, uint32_t width, uint32_t height,
    CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels)
{
    /* Must come before the required size is set. A field the call leaves alone then shows 0xAB
       bytes instead of a believable 0. */
    memset(info, 0xAB, sizeof *info);
    info->requiredWidth = width;
    info->requiredHeight = height;
    *header = NULL;
    *pixels = NULL;
    return table->getImage(n, info, header, pixels);
}

int32_t engine_save(const MDAPIFuncList* table, int32_t n, const char* name, const char* folder, int32_t fileType,
    int32_t bitsPerSample, const MDBitmapInfoHeader* header, const void* pixels)
{
    CorrectionImageInfo info;
    memset(&info, 0, sizeof info);
    info.bitsPerSample = bitsPerSample;
    return table->saveImage(n, name, folder, fileType, &info, header, pixels);
}

void engine_exif_round(const MDAPIFuncList* table, int32_t n, int32_t answers[3], uint8_t first[2], int32_t* length)
{
    void* bytes = NULL;
    *length = 0;
    answers[0] = table->getExifHeader(n, &bytes, length);
    first[0] = first[1] = 0;
    /* Copies only when two bytes are there, otherwise `first` stays 0, 0. */
    if (answers[0] == 0 && bytes && *length >= 2)
        memcpy(first, bytes, 2);
    answers[1] = table->releaseExifHeader(n);
    answers[2] = table->releaseExifHeader(n);
}

int engine_default_path_is_null(const MDAPIFuncList* table)
{
    /* Never followed; a non-null start shows that the call itself wrote the nulls. */
    char* first = (char*)1;
    char* second = (char*)1;
    const int32_t answer = table->getDefaultSavePath(NULL, &first, &second);
    table->releaseDefaultSavePath(NULL, first, second);
    return answer == 0 && first == NULL && second == NULL;
}
