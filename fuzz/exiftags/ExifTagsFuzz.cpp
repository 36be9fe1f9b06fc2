// Feeds arbitrary bytes to the EXIF tag reader directly, and as a file to the
// EXIF matcher that reads the texts, the user comment and the shooting date.
#include "search/ExifAnalysis.h"

#include "platform/ingesta/tags/ImageTag.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The matcher wants a path, and a memfd has no name in any folder, so it is opened again through
// this process's /proc descriptor link.
struct MemoryFile {
    MemoryFile()
        : fd(memfd_create("fuzz-exif", 0))
        , path("/proc/self/fd/" + std::to_string(fd))
    {
    }
    bool fill(const uint8_t* data, size_t size)
    {
        // Without the truncation, a 10-byte input after a 100-byte one would be followed by 90
        // bytes of the old input.
        return ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
    }
    // Has to be declared before path: members are initialised in declaration order, and path is
    // built from this number.
    int fd;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::ingesta::CIMAGETAG reader;
    short directories = 0;
    unsigned long tags = 0;
    unsigned long offset = 0;
    unsigned long order = 0;
    reader.CreateField(nullptr, reinterpret_cast<const char*>(data), size, &directories, &tags, &offset, &order);
    for (uint16_t directory : {0, 1}) {
        for (uint16_t tag : {270, 271, 272, 274, 0x9000, 36867, 36868, 37510}) {
            if (auto* info = reader.GetInfo(directory, tag, nullptr)) {
                unsigned char value[16];
                seekora::FS_Exif_GetValueFromType(value, sizeof value, info);
                // Each info found is handed back before the next lookup.
                reader.ReleaseInfo(info);
            }
        }
    }

    static MemoryFile file;
    if (file.fd < 0 || !file.fill(data, size))
        return 0;
    if (auto analysis = seekora::ExifAnalysis::startExifAnalysisAtPath(file.path)) {
        for (unsigned tag : {270u, 271u, 272u, 36867u, 37510u})
            analysis->getExifInfo(tag);
    }
    return 0;
}
