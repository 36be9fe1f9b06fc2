/*
 * Declares the callbacks with C linkage, the table that holds them and the class that fills it.
 * createFuncList has to run before the table is handed over, because its entries start out null.
 * Picture numbers begin at 1.
 */
#pragma once

#include "platform/mendora/MDAPI.h"

// The callbacks the correction engine calls, in the table's order. They
// reach MendoraControler::sharedMendoraControler(); without one, every
// picture is unknown.
extern "C" {
extern MDAPIFuncList gMDAPIFuncList;

int32_t MDAPI_GetImageCount(int32_t* count);
// Both strings belong to the caller until MDAPI_ReleaseImageFileName frees them.
int32_t MDAPI_GetImageFileName(int32_t n, char** name, char** path);
int32_t MDAPI_ReleaseImageFileName(int32_t n, char* name, char* path);
// Header and pixels stay valid until MDAPI_ReleaseImage, another successful MDAPI_GetImage for the
// same picture, or the end of the run.
int32_t MDAPI_GetImage(int32_t n, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels);
int32_t MDAPI_SaveImage(int32_t n, const char* name, const char* folder, int32_t fileType,
    const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, const void* pixels);
int32_t MDAPI_ReleaseImage(int32_t n);
int32_t MDAPI_GetSourceProfileName(int32_t n, char** name);
int32_t MDAPI_ReleaseSourceProfileName(int32_t n, char* name);
int32_t MDAPI_GetExifHeader(int32_t n, void** bytes, int32_t* length);
int32_t MDAPI_ReleaseExifHeader(int32_t n);
int32_t MDAPI_GetImageSize(int32_t n, int32_t* width, int32_t* height, int32_t* xResolution, int32_t* yResolution);
int32_t MDAPI_ImageProcess_End(void);
int32_t MDAPI_ProcessEvent(void);
// The order is x, y, width, height.
int32_t MDAPI_SaveWindowPos(const int32_t rect[4]);
int32_t MDAPI_GetErrorStatus(void* unused, int32_t* type, const char** message);
int32_t MDAPI_GetDefaultSavePath(void* unused, char** first, char** second);
int32_t MDAPI_ReleaseDefaultSavePath(void* unused, char* first, char* second);
}

namespace pdfedit {

class MDCallBackFunction {
public:
    // Fills gMDAPIFuncList and answers its address.
    static const MDAPIFuncList* createFuncList();
};

} // namespace pdfedit
