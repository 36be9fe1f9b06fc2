/*
 * Builds font and colour pairs for button titles and hands out shared ones in black or gray. A
 * shared pair is made on first request and never replaced, so callers may keep the pointer but do
 * not own it.
 */
#include "core/alerts/controls/TextAttributes.h"

#include "uikit/Text.h"

#include <array>
#include <memory>

namespace core {
namespace {

constexpr std::array<int, 7> kSlotSizes {9, 10, 11, 12, 13, 14, 15};
constexpr int kOtherSizeSlot = 3; // 12 points

int slotFor(int size)
{
    for (std::size_t i = 0; i < kSlotSizes.size(); ++i) {
        if (kSlotSizes[i] == size)
            return static_cast<int>(i);
    }
    return kOtherSizeSlot;
}

} // namespace

TextAttributes MakeFontAttrib(int size, bool bold, const QColor& color)
{
    return TextAttributes {uikit::systemFont(size, bold), color};
}

const TextAttributes* GetFontAttrib(int size, bool dimmed)
{
    // [dimmed][size slot]
    static std::array<std::array<std::unique_ptr<TextAttributes>, kSlotSizes.size()>, 2> cache;
    bool bold = false;
    // 1013 becomes 13 and picks slot 4. 1000 itself is outside the range and, like other sizes not
    // in the table, gets the 12-point slot.
    if (size > 1000 && size <= 2000) {
        bold = true;
        size -= 1000;
    }
    const int slot = slotFor(size);
    auto& entry = cache[dimmed ? 1 : 0][slot];
    if (!entry) {
        const QColor color = dimmed ? QColor::fromRgbF(0.5f, 0.5f, 0.5f) : QColor(Qt::black);
        entry = std::make_unique<TextAttributes>(MakeFontAttrib(kSlotSizes[slot], bold, color));
    }
    return entry.get();
}

} // namespace core
