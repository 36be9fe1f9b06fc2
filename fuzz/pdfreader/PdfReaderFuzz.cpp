// Feeds arbitrary bytes to the PDF text reader as a file, and to the line and
// token functions it is built from.
#include "pdf/LineText.h"
#include "pdf/PDFFile.h"
#include "pdf/ParamArray.h"
#include "pdf/TextMatch.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file reused for every input, reached through its /proc path.
struct MemoryFile {
    MemoryFile()
        : fd(memfd_create("fuzz-pdf", 0))
        , path("/proc/self/fd/" + std::to_string(fd))
    {
    }
    bool fill(const uint8_t* data, size_t size)
    {
        return ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
    }
    int fd;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    if (file.fd < 0 || !file.fill(data, size))
        return 0;

    seekora::CPDFFile pdf;
    if (pdf.Open(file.path.c_str())) {
        pdf.FindText("hello", 0, seekora::kSearchEncodingMacRoman);
        pdf.FindText("\xE6\x97\xA5", 1, seekora::kSearchEncodingMacJapanese);
        pdf.IsTamixPDF();
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* hit = nullptr;
    seekora::FindKeyWordRev(bytes, size, reinterpret_cast<const unsigned char*>("trailer"), &hit);
    seekora::CParamArray tokens;
    tokens.ParseObject(reinterpret_cast<const char*>(data), size, "obj", "endobj");
    seekora::CObjectList list;
    list.Parse(&tokens);
    seekora::GetArrayLength(&tokens, 0);
    const std::string token(reinterpret_cast<const char*>(data), size);
    unsigned char out[16];
    unsigned long room = sizeof out;
    seekora::ConvertStringObjectToString(reinterpret_cast<const unsigned char*>(token.c_str()), out, &room);
    seekora::ContainsUtf8(token, "ab", false);
    return 0;
}
