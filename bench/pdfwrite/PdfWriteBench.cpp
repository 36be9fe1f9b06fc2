// Writes one file from the pictures given, the way the save queue does, and
// prints the process's peak resident memory:
//   pdfwrite_bench OUTPUT.pdf PAGE...   one PDF of every page
//   pdfwrite_bench OUTPUT.jpg PAGE      the page as JPEG (or .tif: TIFF)
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/pdf/PdfExport.h"

#include <cstdio>
#include <sys/resource.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.pdf PAGE... | OUTPUT.jpg PAGE | OUTPUT.tif PAGE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    std::vector<platform::FileRef> pages;
    for (int i = 2; i < argc; ++i)
        pages.push_back(platform::FileRef::fromPath(std::filesystem::path(argv[i])));
    const platform::OSErr error = output.extension() == ".pdf"
        ? platform::pdf::ExportToPDF(pages, platform::FileRef::fromPath(output), false, 0)
        : platform::CEmitra::ConvertFile(pages.front(), platform::FileRef::fromPath(output));
    if (error != platform::noErr) {
        std::fprintf(stderr, "%s: writing failed with %d\n", argv[0], int(error));
        return 1;
    }
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS %ld MiB\n", usage.ru_maxrss / 1024);
    return 0;
}
