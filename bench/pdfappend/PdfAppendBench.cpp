// Appends the pages of a new PDF to a copy of an existing one, as a save run
// that adds to a PDF does; the existing PDF is left as it is:
//   pdfappend_bench EXISTING.pdf NEW.pdf OUTPUT.pdf
// Also: pdfappend_bench --make OUTPUT.pdf PAGE... writes a PDF of the pages.
#include "pictureview/save/SaveFiles.h"
#include "platform/emitra/pdf/PdfExport.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--make") == 0) {
        std::vector<platform::FileRef> pages;
        for (int i = 3; i < argc; ++i)
            pages.push_back(platform::FileRef::fromPath(std::filesystem::path(argv[i])));
        return platform::pdf::ExportToPDF(pages, platform::FileRef::fromPath(std::filesystem::path(argv[2])), false, 0)
            ? 1
            : 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s EXISTING.pdf NEW.pdf OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    platform::FileRef output = platform::FileRef::fromPath(std::filesystem::path(argv[3]));
    const platform::OSErr error =
        pictureview::save::AppendIntoCopy(platform::FileRef::fromPath(std::filesystem::path(argv[1])),
            platform::FileRef::fromPath(std::filesystem::path(argv[2])), output);
    if (error != platform::noErr) {
        std::fprintf(stderr, "%s: appending failed with %d\n", argv[0], int(error));
        return 1;
    }
    if (output.path() != std::filesystem::path(argv[3])) {
        std::fprintf(stderr, "%s: %s was taken\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
