// Desktop entries name the applications pictures are opened with; any user
// or package may have written them.
#include "core/settings/DesktopEntry.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* language : {"de_DE", "ja", "C"})
        (void)core::DesktopEntryNameIn(contents, QString::fromLatin1(language));
    return 0;
}
