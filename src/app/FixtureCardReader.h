#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A printer with a memory-card slot and a card in it, for the program started
// in this process on SANE's test scanner: the test scanner's model, copied
// into a printer database with one card reader's USB product ID, becomes the
// program's (through $ORVELLO_RESOURCE_DIR, the rest of the resources linked
// as they are); a fixture sysfs tree and mount table show that reader with
// the card folder mounted. Made before the program starts; the program's
// resources and the card lookup's system files are the real ones again once
// it is gone. Used by the screenshots and by the journey tests.
namespace app::driver {

class FixtureCardReader {
public:
    static constexpr std::uint32_t kProductID = 0x1a2b;

    // Lays the fixture out under `folder`.
    explicit FixtureCardReader(const std::filesystem::path& folder);
    ~FixtureCardReader();
    FixtureCardReader(const FixtureCardReader&) = delete;
    FixtureCardReader& operator=(const FixtureCardReader&) = delete;

    // Empty when the fixture is in place, else what went wrong.
    const std::string& error() const { return m_error; }
    // The mounted card; a camera keeps its pictures under DCIM.
    std::filesystem::path card() const { return m_folder / "media" / "CARD"; }
    // The card taken out of the reader: unmounted, and its folder gone.
    void pullCard();

private:
    void layOutDatabase(const std::filesystem::path& resources);
    void layOutReader();

    std::filesystem::path m_folder;
    std::string m_error;
    std::string m_previousResources;
    bool m_hadResources = false;
};

} // namespace app::driver
