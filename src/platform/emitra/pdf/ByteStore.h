#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/foundation/SafeFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::pdf {

// An append-only temporary file in the destination folder that holds the
// encoded pictures of the pages until the PDF is written, so that a long
// document never sits in memory. It removes itself when dropped.
class ByteStore {
public:
    static std::shared_ptr<ByteStore> create(const std::filesystem::path& folder, OSErr* error);

    // Appends and answers where the bytes went.
    OSErr append(std::string_view bytes, std::uint64_t* offset);
    // Appends the first `length` bytes of a file.
    OSErr appendFile(const std::filesystem::path& file, std::uint64_t length, std::uint64_t* offset);

    int fd() const { return m_file.fd(); }

private:
    explicit ByteStore(TempFile file);
    TempFile m_file;
    std::uint64_t m_size = 0;
};

// Where the encoded bytes of one picture are: a range of a byte store, or
// the first `length` bytes of a file left as it is (a JPEG embedded unchanged).
struct ByteRange {
    std::shared_ptr<ByteStore> store;
    std::filesystem::path file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

} // namespace platform::pdf
