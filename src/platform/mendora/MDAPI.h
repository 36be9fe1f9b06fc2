/* The image-correction engine's C interface: the picture record and the
 * bitmap header handed across, the 17 callbacks the program offers, and the
 * engine's entry point. Plain C, so that another engine can take the place
 * of ours. Every integer is little-endian; bitmap rows run top-down. */
#ifndef ORVELLO_PLATFORM_MENDORA_MDAPI_H
#define ORVELLO_PLATFORM_MENDORA_MDAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Owned by the engine. */
typedef struct CorrectionImageInfo {
    uint32_t requiredWidth; /* in to MDAPI_GetImage; 0 = full size */
    uint32_t requiredHeight; /* in to MDAPI_GetImage; 0 = full size */
    int32_t bitsPerSample; /* out of MDAPI_GetImage; in to MDAPI_SaveImage */
    int32_t reserved; /* set to 0 by MDAPI_GetImage */
    int32_t imageNumber; /* out of MDAPI_GetImage: the 1-based picture number */
    uint8_t autoCorrect; /* in to MDAPI_SaveImage */
    uint8_t padding[3];
} CorrectionImageInfo;

/* The 40-byte BITMAPINFOHEADER of the BMP format. */
typedef struct MDBitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
} MDBitmapInfoHeader;

/* Picture numbers n count from 1. */
typedef int32_t (*MDAPI_GetImageCountProc)(int32_t* count);
typedef int32_t (*MDAPI_GetImageFileNameProc)(int32_t n, char** name, char** path);
typedef int32_t (*MDAPI_ReleaseImageFileNameProc)(int32_t n, char* name, char* path);
typedef int32_t (*MDAPI_GetImageProc)(int32_t n, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels);
typedef int32_t (*MDAPI_SaveImageProc)(int32_t n, const char* name, const char* folder, int32_t fileType,
    const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, const void* pixels);
typedef int32_t (*MDAPI_ReleaseImageProc)(int32_t n);
typedef int32_t (*MDAPI_GetSourceProfileNameProc)(int32_t n, char** name);
typedef int32_t (*MDAPI_ReleaseSourceProfileNameProc)(int32_t n, char* name);
typedef int32_t (*MDAPI_GetExifHeaderProc)(int32_t n, void** bytes, int32_t* length);
typedef int32_t (*MDAPI_ReleaseExifHeaderProc)(int32_t n);
typedef int32_t (*MDAPI_GetImageSizeProc)(
    int32_t n, int32_t* width, int32_t* height, int32_t* xResolution, int32_t* yResolution);
typedef int32_t (*MDAPI_ImageProcess_EndProc)(void);
typedef int32_t (*MDAPI_ProcessEventProc)(void);
typedef int32_t (*MDAPI_SaveWindowPosProc)(const int32_t rect[4]);
typedef int32_t (*MDAPI_GetErrorStatusProc)(void* unused, int32_t* type, const char** message);
typedef int32_t (*MDAPI_GetDefaultSavePathProc)(void* unused, char** first, char** second);
typedef int32_t (*MDAPI_ReleaseDefaultSavePathProc)(void* unused, char* first, char* second);

/* File types of MDAPI_SaveImage: 4 TIFF, any other JPEG. */
#define MDAPI_FILE_TYPE_TIFF 4
#define MDAPI_FILE_TYPE_JPEG 1

/* The callback table, in this order. */
typedef struct MDAPIFuncList {
    MDAPI_GetImageCountProc getImageCount; /* 0 */
    MDAPI_GetImageFileNameProc getImageFileName; /* 1 */
    MDAPI_ReleaseImageFileNameProc releaseImageFileName; /* 2 */
    MDAPI_GetImageProc getImage; /* 3 */
    MDAPI_SaveImageProc saveImage; /* 4 */
    MDAPI_ReleaseImageProc releaseImage; /* 5 */
    MDAPI_GetSourceProfileNameProc getSourceProfileName; /* 6 */
    MDAPI_ReleaseSourceProfileNameProc releaseSourceProfileName; /* 7 */
    MDAPI_GetExifHeaderProc getExifHeader; /* 8 */
    MDAPI_ReleaseExifHeaderProc releaseExifHeader; /* 9 */
    MDAPI_GetImageSizeProc getImageSize; /* 10 */
    MDAPI_ImageProcess_EndProc imageProcessEnd; /* 11 */
    MDAPI_ProcessEventProc processEvent; /* 12 */
    MDAPI_SaveWindowPosProc saveWindowPos; /* 13 */
    MDAPI_GetErrorStatusProc getErrorStatus; /* 14 */
    MDAPI_GetDefaultSavePathProc getDefaultSavePath; /* 15 */
    MDAPI_ReleaseDefaultSavePathProc releaseDefaultSavePath; /* 16 */
} MDAPIFuncList;

#define MDAPI_FUNC_COUNT 17

/* Shows the engine's window for the pictures the table offers and returns;
 * the engine calls back through `table` (which must outlive the window) until
 * it calls imageProcessEnd. `rect` (x, y, width, height; all 0 for the
 * engine's own placement) is read during the call only. */
int32_t ImageProcessStartUp(void* owner, const int32_t rect[4], const MDAPIFuncList* table, int32_t flags);

#ifdef __cplusplus
}

static_assert(sizeof(MDBitmapInfoHeader) == 40);
static_assert(offsetof(MDBitmapInfoHeader, biBitCount) == 14);
static_assert(offsetof(MDBitmapInfoHeader, biSizeImage) == 20);
static_assert(offsetof(CorrectionImageInfo, bitsPerSample) == 8);
static_assert(offsetof(CorrectionImageInfo, imageNumber) == 16);
static_assert(offsetof(CorrectionImageInfo, autoCorrect) == 20);
static_assert(sizeof(MDAPIFuncList) == MDAPI_FUNC_COUNT * sizeof(void (*)(void)));
#endif

#endif
