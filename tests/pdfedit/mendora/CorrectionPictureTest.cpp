/*
 * Checks the helper functions behind EXIF blocks and saved copies on plain values, with no
 * controller and no files. A search for a free name asks a predicate what exists, so thousands of
 * taken names cost nothing here.
 */
#include "pdfedit/mendora/CorrectionPicture.h"

#include <gtest/gtest.h>
#include <set>

using namespace pdfedit::mendora;

TEST(CorrectionPicture, ExifLengthNeverPassesTheBlock)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
        std::size_t length;
    };
    // Without the marker, the two bytes after "Exif" are a length, low byte first: 2, 0 gives 4 +
    // 2 = 6. FF FF claims 65535 and is cut to the block's 8.
    const std::vector<Case> cases {
        {"starting FF E1: its own size", {0xFF, 0xE1, 0x00, 0x08, 'E', 'x', 'i', 'f'}, 8},
        {"a claimed length within the block", {'E', 'x', 'i', 'f', 2, 0, 1, 2, 3}, 6},
        {"a claimed length past the block", {'E', 'x', 'i', 'f', 0xFF, 0xFF, 1, 2}, 8},
        {"too short for a length", {'E', 'x'}, 2},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(App1Length(c.block), c.length);
    }
}

TEST(CorrectionPicture, FreeNamesCountUpInWiderFields)
{
    struct Case {
        const char* name;
        std::uint64_t taken; // base.jpg and the first taken - 1 numbered names exist
        std::string free;
    };
    // Numbers run from 0001 to 9999, and the next one moves to a field of eight digits.
    const std::vector<Case> cases {
        {"nothing there", 0, "/f/photo.jpg"},
        {"the name itself taken", 1, "/f/photo_0001.jpg"},
        {"four digits used up", 10000, "/f/photo_00010000.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto exists = [&](const std::filesystem::path& candidate) {
            const std::string name = candidate.filename().string();
            if (name == "photo.jpg")
                return c.taken > 0;
            // "photo_" takes 6 characters and ".jpg" 4, so "photo_0001.jpg" leaves "0001".
            const std::uint64_t number = std::stoull(name.substr(6, name.size() - 10));
            return number < c.taken;
        };
        EXPECT_EQ(FreeCorrectedPath("/f/photo", ".jpg", exists), c.free);
    }
}

TEST(CorrectionPicture, NamesAreOneComponentAndFoldersAbsolute)
{
    // Dots are refused only when they are the whole name, so "..photo" passes.
    for (const char* name : {"photo", "photo.1", "..photo", "a b"})
        EXPECT_TRUE(IsOnePathComponent(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "/", "../x"})
        EXPECT_FALSE(IsOnePathComponent(name)) << name;
    EXPECT_TRUE(IsAbsoluteFolder("/home/u/Pictures"));
    for (const char* folder : {"", "Pictures", "./x", "~/x"})
        EXPECT_FALSE(IsAbsoluteFolder(folder)) << folder;
}
