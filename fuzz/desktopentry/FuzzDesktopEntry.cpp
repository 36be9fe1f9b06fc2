// Desktop entries name the applications pictures are opened with and say
// how to start them; any user or package may have written them.
#include "core/settings/DesktopEntry.h"
#include "platform/kickora/DesktopEntry.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* language : {"de_DE", "ja", "C"})
        (void)core::DesktopEntryNameIn(contents, QString::fromLatin1(language));
    // The Exec line becomes argument vectors: its quoting rules and field codes
    // decide what a started program receives.
    if (const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::parse(contents)) {
        (void)platform::SplitExecLine(entry->value("Exec"));
        (void)platform::ArgumentVectorsFor(*entry, {QStringLiteral("/tmp/a b.jpg"), QStringLiteral("/tmp/-x; rm y")});
        (void)platform::ArgumentVectorForUrl(*entry, QStringLiteral("mailto:?attach=/tmp/a.jpg"));
    }
    return 0;
}
