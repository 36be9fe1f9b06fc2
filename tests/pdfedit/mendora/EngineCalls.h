/* Calls made the way a correction engine makes them: from C, through the table. */
#ifndef ORVELLO_TESTS_ENGINE_CALLS_H
#define ORVELLO_TESTS_ENGINE_CALLS_H

#include "platform/mendora/MDAPI.h"

#ifdef __cplusplus
extern "C" {
#endif

int32_t engine_count(const MDAPIFuncList* table);
/* Fills `info` with the required size and asks for picture n. */
int32_t engine_get_image(const MDAPIFuncList* table, int32_t n, uint32_t width, uint32_t height,
    CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels);
/* Saves `pixels` under `header` with the record's bits per sample. */
int32_t engine_save(const MDAPIFuncList* table, int32_t n, const char* name, const char* folder, int32_t fileType,
    int32_t bitsPerSample, const MDBitmapInfoHeader* header, const void* pixels);
/* Answers of GetExifHeader then ReleaseExifHeader twice; the block's first two bytes and length. */
void engine_exif_round(const MDAPIFuncList* table, int32_t n, int32_t answers[3], uint8_t first[2], int32_t* length);
/* Whether GetDefaultSavePath answered 0 with two null pointers. */
int engine_default_path_is_null(const MDAPIFuncList* table);

#ifdef __cplusplus
}
#endif

#endif
