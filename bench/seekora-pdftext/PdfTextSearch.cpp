// seekora_pdftext KEYWORD REPEAT FILE...: looks the keyword up in each file with
// the PDF text reader, REPEAT times, and prints per file whether it was found and
// the mean time of one open + search in microseconds.
#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s KEYWORD REPEAT FILE...\n", argv[0]);
        return 2;
    }
    const int repeat = std::max(1, std::atoi(argv[2]));
    for (int i = 3; i < argc; ++i) {
        bool found = false;
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeat; ++r) {
            seekora::CPDFFile file;
            found = file.Open(argv[i]) && file.FindText(argv[1], 0, seekora::kSearchEncodingMacRoman);
        }
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        std::printf("%s %d %.1f\n", argv[i], found ? 1 : 0, spent.count() / repeat);
    }
    return 0;
}
