/*
 * Collects byte strings and copies of files one after another in a temporary file. Each append
 * hands back the offset at which its data begins, taken from m_size before writing, and m_size
 * grows only when the append succeeds.
 */
#include "platform/emitra/pdf/ByteStore.h"

#include "platform/emitra/pdf/FileRangeReader.h"
#include "platform/ingesta/FileReading.h"

namespace platform::pdf {

std::shared_ptr<ByteStore> ByteStore::create(const std::filesystem::path& folder, OSErr* error)
{
    auto file = TempFile::create(folder, error);
    if (!file)
        return nullptr;
    return std::shared_ptr<ByteStore>(new ByteStore(std::move(*file)));
}

ByteStore::ByteStore(TempFile file)
    : m_file(std::move(file))
{
}

OSErr ByteStore::append(std::string_view bytes, std::uint64_t* offset)
{
    *offset = m_size;
    if (const OSErr error = m_file.write(bytes); error != noErr)
        return error;
    m_size += bytes.size();
    return noErr;
}

OSErr ByteStore::appendFile(const std::filesystem::path& file, std::uint64_t length, std::uint64_t* offset)
{
    const ingesta::ReadOnlyFile source(file);
    if (const OSErr error = source.openError(); error != noErr)
        return error;
    *offset = m_size;
    OSErr error = noErr;
    const bool complete = ReadFileRange(source.fd(), 0, length, [&](const unsigned char* data, size_t size) {
        error = m_file.write(std::string_view(reinterpret_cast<const char*>(data), size));
        return error == noErr;
    });
    // Checked before complete, because a failed write also stops the reading, and its own code
    // says more than ioErr.
    if (error != noErr)
        return error;
    // The source gave fewer than length bytes or could not be read.
    if (!complete)
        return ioErr;
    m_size += length;
    return noErr;
}

} // namespace platform::pdf
