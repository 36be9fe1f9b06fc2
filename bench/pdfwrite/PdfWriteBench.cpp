// Writes one PDF from the pictures given, the way the save queue does:
//   pdfwrite_bench OUTPUT.pdf PAGE...
#include "platform/emitra/pdf/PdfExport.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.pdf PAGE...\n", argv[0]);
        return 2;
    }
    std::vector<platform::FileRef> pages;
    for (int i = 2; i < argc; ++i)
        pages.push_back(platform::FileRef::fromPath(std::filesystem::path(argv[i])));
    const platform::OSErr error =
        platform::pdf::ExportToPDF(pages, platform::FileRef::fromPath(std::filesystem::path(argv[1])), false, 0);
    if (error != platform::noErr) {
        std::fprintf(stderr, "%s: writing failed with %d\n", argv[0], int(error));
        return 1;
    }
    return 0;
}
