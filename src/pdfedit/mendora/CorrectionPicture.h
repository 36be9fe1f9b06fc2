#pragma once

#include "platform/mendora/MDAPI.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// What crosses the correction engine's table in each direction: the checks
// on what the engine hands back, the 24-bit copies handed out, and the names
// the corrected copies take.
namespace pdfedit::mendora {

// No picture copy, either way, is larger than this.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t(1) << 30;

// Answers of the table's picture calls.
constexpr std::int32_t kDone = 0;
constexpr std::int32_t kNoPicture = 1;
constexpr std::int32_t kNumberZero = 2;
constexpr std::int32_t kOutOfMemory = 3;

// A name the engine gives a corrected copy: one path component (not empty,
// no "/", not "." or "..").
bool IsOnePathComponent(std::string_view name);
// A folder the engine names: absolute.
bool IsAbsoluteFolder(std::string_view folder);

// The layout of a corrected picture coming back.
struct SavedPictureLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t rowBytes = 0;
};
// Accepts only what the copy is rebuilt as: 24-bit RGB at 8 bits per sample,
// width and rows above 0, row bytes at least width × 3, biSizeImage exactly
// row bytes × rows and at most `cap`.
std::optional<SavedPictureLayout> CheckSavedPicture(
    const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, std::uint64_t cap = kMaxPixelBytes);
// The picture of checked pixels (rows top-down).
QImage ImageFromSavedPixels(const SavedPictureLayout& layout, const void* pixels);

// A picture handed to the engine: its header and its 24-bit RGB rows.
struct HandedOutPicture {
    MDBitmapInfoHeader header {};
    std::unique_ptr<std::uint8_t[]> pixels;
};
// Converts `image` (grey and alpha too) to 24-bit RGB rows top-down and
// fills the header (negative biHeight). kOutOfMemory when the copy would be
// over `cap` or cannot be allocated; kNoPicture for a null image.
std::int32_t HandOut(const QImage& image, HandedOutPicture& out, std::uint64_t cap = kMaxPixelBytes);

// The first free name for a copy: base + extension, then base_0001 to
// base_9999, base_00010000 to base_99999999, then twelve digits.
std::filesystem::path FreeCorrectedPath(const std::filesystem::path& base, std::string_view extension,
    const std::function<bool(const std::filesystem::path&)>& exists);

// How much of an APP1 block to hand out: the block's own size when it starts
// FF E1, else the length its header claims plus 4, never past the block.
std::size_t App1Length(const std::vector<std::uint8_t>& block);

} // namespace pdfedit::mendora
