/*
 * Translates the engine's C calls into calls on the shared controller and gathers them in one
 * function table. Pictures are numbered from 1 on the engine's side and from 0 in the controller,
 * so the callbacks pass n - 1. The controller is looked up afresh on each call that needs it, and
 * its absence is answered like an unknown picture or an empty run. File names are given away as
 * malloc'ed copies that come back through a release call, whereas pixels and APP1 blocks stay
 * owned by the controller.
 */
#include "pdfedit/mendora/MDCallBackFunction.h"

#include "pdfedit/mendora/MendoraControler.h"

#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <cstring>

using pdfedit::MendoraControler;

namespace {

// A malloc'ed zero-terminated copy for the engine.
char* CopyForEngine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Must be malloc, because the release callbacks use free. The extra byte takes the zero that
    // QByteArray keeps after its data.
    char* copy = static_cast<char*>(std::malloc(std::size_t(bytes.size()) + 1));
    if (copy)
        std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()) + 1);
    return copy;
}

// Drops the fraction toward zero, so 299.9 becomes 299 and -1.5 becomes -1. NaN, infinities and
// values at or past the int32_t limits become 0, since casting a double that does not fit is
// undefined.
int32_t Truncated(double value)
{
    if (!std::isfinite(value) || value <= double(INT32_MIN) || value >= double(INT32_MAX))
        return 0;
    return int32_t(std::trunc(value));
}

} // namespace

extern "C" {

// Zeroed until createFuncList fills it; one table serves the whole process.
MDAPIFuncList gMDAPIFuncList {};

int32_t MDAPI_GetImageCount(int32_t* count)
{
    if (count)
        *count = MendoraControler::sharedMendoraControler()
            ? MendoraControler::sharedMendoraControler()->numberOfFiles()
            : 0;
    return 0;
}

// Answers 2 for number 0 and 1 for a picture the controller does not know. A negative number such
// as -3 becomes index -4, which the controller's lookup refuses. Either output may be null when
// the caller wants just the other.
int32_t MDAPI_GetImageFileName(int32_t n, char** name, char** path)
{
    if (n == 0)
        return 2;
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    const std::optional<QString> found = controller ? controller->imagePathAtIndex(n - 1) : std::nullopt;
    if (!found)
        return 1;
    if (name)
        *name = CopyForEngine(QFileInfo(*found).fileName());
    if (path)
        *path = CopyForEngine(*found);
    return 0;
}

// Takes back the strings from MDAPI_GetImageFileName. The number is only tested for 0, not looked
// up, so strings can still be released after the run has ended. A null pointer is fine, as free
// ignores it.
int32_t MDAPI_ReleaseImageFileName(int32_t n, char* name, char* path)
{
    if (n == 0)
        return 2;
    std::free(name);
    std::free(path);
    return 0;
}

int32_t MDAPI_GetImage(int32_t n, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels)
{
    if (n == 0)
        return 2;
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    return controller ? controller->handOutImage(n - 1, info, header, pixels) : 1;
}

// Unlike the get and release calls for images, number 0 answers 1 here, and every failure of the
// controller is folded into 1. The reason for some failures can be fetched with
// MDAPI_GetErrorStatus.
int32_t MDAPI_SaveImage(int32_t n, const char* name, const char* folder, int32_t fileType,
    const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, const void* pixels)
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    if (!controller || n == 0)
        return 1;
    return controller->saveCorrectedImage(n - 1, name, folder, fileType, info, header, pixels) == 0 ? 0 : 1;
}

// Releasing a number outside the run does nothing and still answers 0.
int32_t MDAPI_ReleaseImage(int32_t n)
{
    if (n == 0)
        return 2;
    if (MendoraControler* controller = MendoraControler::sharedMendoraControler())
        controller->releaseImageAtIndex(n - 1);
    return 0;
}

int32_t MDAPI_GetSourceProfileName(int32_t /*n*/, char** /*name*/)
{
    return 0;
}

int32_t MDAPI_ReleaseSourceProfileName(int32_t /*n*/, char* /*name*/)
{
    return 0;
}

int32_t MDAPI_GetExifHeader(int32_t n, void** bytes, int32_t* length)
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    // The block is lent, not copied: the pointer points into the picture's cache entry and dies
    // with MDAPI_ReleaseExifHeader or the end of the run. Number 0 becomes index -1 and is
    // answered with 1.
    const std::vector<std::uint8_t>* block = controller ? controller->getExifHeaderAtIndex(n - 1) : nullptr;
    if (!block || block->size() > std::size_t(INT32_MAX))
        return 1;
    if (bytes)
        *bytes = const_cast<std::uint8_t*>(block->data());
    if (length)
        *length = int32_t(block->size());
    return 0;
}

int32_t MDAPI_ReleaseExifHeader(int32_t n)
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    // Answers 1 when no block is held, so a second release in a row reports failure.
    return controller && controller->releaseExifHeaderAtIndex(n - 1) ? 0 : 1;
}

// Answers 0 even for an unknown picture, which shows up as zeros in all four outputs. An invalid
// QSize holds -1 × -1, hence the isValid tests.
int32_t MDAPI_GetImageSize(int32_t n, int32_t* width, int32_t* height, int32_t* xResolution, int32_t* yResolution)
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    QPointF resolution;
    const QSize size = controller ? controller->sizeAtIndex(n - 1, &resolution) : QSize();
    if (width)
        *width = size.isValid() ? size.width() : 0;
    if (height)
        *height = size.isValid() ? size.height() : 0;
    if (xResolution)
        *xResolution = Truncated(resolution.x());
    if (yResolution)
        *yResolution = Truncated(resolution.y());
    return 0;
}

// Drops the cached pictures, so pixel, header and APP1 pointers obtained during the run are no
// longer valid afterwards.
int32_t MDAPI_ImageProcess_End(void)
{
    if (MendoraControler* controller = MendoraControler::sharedMendoraControler())
        controller->endMendora();
    return 0;
}

int32_t MDAPI_ProcessEvent(void)
{
    return 0;
}

int32_t MDAPI_SaveWindowPos(const int32_t rect[4])
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    if (controller && rect)
        controller->saveWindowPosition(QRectF(rect[0], rect[1], rect[2], rect[3]));
    return 0;
}

// The message is lent by the controller and the table has no call to release it. Without a
// controller, the type is 2 and the message null.
int32_t MDAPI_GetErrorStatus(void* /*unused*/, int32_t* type, const char** message)
{
    MendoraControler* controller = MendoraControler::sharedMendoraControler();
    if (type)
        *type = controller ? controller->errType() : 2;
    if (message)
        *message = controller ? controller->errMessageUtf8() : nullptr;
    return 0;
}

int32_t MDAPI_GetDefaultSavePath(void* /*unused*/, char** first, char** second)
{
    if (first)
        *first = nullptr;
    if (second)
        *second = nullptr;
    return 0;
}

int32_t MDAPI_ReleaseDefaultSavePath(void* /*unused*/, char* first, char* second)
{
    std::free(first);
    std::free(second);
    return 0;
}

} // extern "C"

namespace pdfedit {

const MDAPIFuncList* MDCallBackFunction::createFuncList()
{
    // The entries are matched by position, so their order must follow the struct. Functions of the
    // same signature, such as MDAPI_ReleaseImage and MDAPI_ReleaseExifHeader, could be swapped
    // without a compile error.
    gMDAPIFuncList = MDAPIFuncList {MDAPI_GetImageCount, MDAPI_GetImageFileName, MDAPI_ReleaseImageFileName,
        MDAPI_GetImage, MDAPI_SaveImage, MDAPI_ReleaseImage, MDAPI_GetSourceProfileName, MDAPI_ReleaseSourceProfileName,
        MDAPI_GetExifHeader, MDAPI_ReleaseExifHeader, MDAPI_GetImageSize, MDAPI_ImageProcess_End, MDAPI_ProcessEvent,
        MDAPI_SaveWindowPos, MDAPI_GetErrorStatus, MDAPI_GetDefaultSavePath, MDAPI_ReleaseDefaultSavePath};
    return &gMDAPIFuncList;
}

} // namespace pdfedit
