// Binding the memory card to the card slots: a local card found by its
// reader's product ID in a fixture sysfs and mount table, a network card by
// the host of its drive URL.
#include "core/card/MemCardVolume.h"
#include "core/settings/MFPGlobal.h"
#include "platform/ingesta/CIngesta.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// The slots and the system paths are global, so each test sets them up and puts them back; tests
// that skipped this would see each other's cards.
class MemCardVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (MemCardSlot& slot : gMFPGlobal.memCardSlot) {
            slot.importer = new platform::CIngesta();
            // A negative index marks a slot with no card bound to it.
            slot.slotIndex = -1;
            slot.volume = {};
        }
    }
    void TearDown() override
    {
        for (MemCardSlot& slot : gMFPGlobal.memCardSlot) {
            // Deletes whatever importer the slot holds by now, including one that the tested code
            // made in place of a missing one.
            delete slot.importer;
            slot.importer = nullptr;
        }
        gMFPGlobal.numMemCardProductIDs = 0;
        // Back to the real system, since the fixture's paths vanish with its temporary folder.
        platform::CIngesta::SetSystemPaths("/proc/self/mountinfo", "/sys");
    }

    // A card reader with `productID` whose card is mounted at media/CARD.
    void cardReader(const std::string& productID)
    {
        const auto sys = m_dir.path() / "sys";
        // The chain to follow is: the mount table names device 8:17 for media/CARD,
        // `dev/block/8:17` links to the partition's folder, and `idProduct` lies in a folder above
        // that one. If one of these links is changed, the others must follow.
        const auto device = sys / "devices/pci0/usb1/1-2";
        std::filesystem::create_directories(device / "1-2:1.0/host3/block/sdb/sdb1");
        m_dir.write("sys/devices/pci0/usb1/1-2/idProduct", productID + "\n");
        std::filesystem::create_directories(sys / "dev/block");
        std::filesystem::create_directory_symlink(device / "1-2:1.0/host3/block/sdb/sdb1", sys / "dev/block/8:17");
        m_dir.write("media/CARD/DCIM/100CAMERA/IMG_0001.JPG", "x");
        m_dir.write("mountinfo",
            "22 1 0:21 / /proc rw - proc proc rw\n40 1 8:17 / " + (m_dir.path() / "media/CARD").string() +
                " rw - vfat /dev/sdb1 rw\n");
        platform::CIngesta::SetSystemPaths(m_dir / "mountinfo", sys);
    }

    orvello::test::TempDir m_dir;
};

} // namespace

TEST_F(MemCardVolume, OneCardIdentifierBindsSlotAAndClearsSlotBsVolume)
{
    cardReader("0a1f");
    // The reader's text `0a1f` is hexadecimal, so it equals this number.
    gMFPGlobal.memCardProductIDs = {0x0a1f, 0};
    gMFPGlobal.numMemCardProductIDs = 1;
    // Slot B gets both a volume and an index beforehand, to show that the update clears the first
    // and leaves the second.
    gMFPGlobal.memCardSlot[1].volume = platform::FSSpec::fromPath(m_dir.path());
    gMFPGlobal.memCardSlot[1].slotIndex = 5;
    mfp_Util_MemCardUpdate();
    EXPECT_EQ(gMFPGlobal.memCardSlot[0].slotIndex, 1);
    EXPECT_EQ(gMFPGlobal.memCardSlot[0].volume.path(), m_dir.path() / "media/CARD");
    EXPECT_TRUE(gMFPGlobal.memCardSlot[1].volume.isNone());
    EXPECT_EQ(gMFPGlobal.memCardSlot[1].slotIndex, 5) << "slot B's index stays";

    // The same card is still mounted and slot A is still bound from the first update, so a
    // negative index here means that the update actively unbound it.
    gMFPGlobal.memCardProductIDs = {0x0bbb, 0};
    mfp_Util_MemCardUpdate();
    EXPECT_LT(gMFPGlobal.memCardSlot[0].slotIndex, 0) << "another reader's card is not ours";
}

TEST_F(MemCardVolume, MissingImportObjectsAreMade)
{
    delete gMFPGlobal.memCardSlot[0].importer;
    gMFPGlobal.memCardSlot[0].importer = nullptr;
    // No identifier is set in this test; the importer is made all the same.
    mfp_Util_MemCardUpdate();
    EXPECT_NE(gMFPGlobal.memCardSlot[0].importer, nullptr);
}

TEST_F(MemCardVolume, ANetworkCardIsTheMountedShareOfItsHost)
{
    m_dir.write("share/DCIM/100CAMERA/IMG_0001.JPG", "x");
    m_dir.write("other/DCIM/100CAMERA/IMG_0002.JPG", "x");
    // The share of another host comes first in the table, so taking the first network mount would
    // bind the wrong folder.
    m_dir.write("mountinfo",
        "22 1 0:21 / /proc rw - proc proc rw\n"
        "50 1 0:40 / " +
            (m_dir.path() / "other").string() +
            " rw - cifs //nas.example/photos rw\n"
            "51 1 0:41 / " +
            (m_dir.path() / "share").string() + " rw - cifs //Printer.Local/CARD rw\n");
    std::vector<QString> mounted;
    CardMountSystem system;
    system.mountInfo = m_dir / "mountinfo";
    system.mount = [&](const QString& url) {
        mounted.push_back(url);
        // This code does not count as a failure: the binding goes on to look the share up in the
        // mount table, and the URL is asked for only once.
        return -55; // mounted already
    };
    MemCardSlot& slot = gMFPGlobal.memCardSlot[0];
    BindNetworkCard("smb://guest@printer.local/CARD", {}, system, slot);
    EXPECT_EQ(mounted, std::vector<QString> {"smb://guest@printer.local/CARD"});
    EXPECT_EQ(slot.volume.path(), m_dir.path() / "share") << "found by host, whatever its case";
    EXPECT_EQ(slot.slotIndex, 1);
}

TEST_F(MemCardVolume, UserMountsOfTheDesktopAreFoundByHostToo)
{
    std::filesystem::create_directories(m_dir / "gvfs/smb-share:server=printer.local,share=card");
    // The mount table named here does not exist, so only the folder name under gvfs can give the
    // answer. Server and share are both compared without regard to case.
    EXPECT_EQ(FindMountedShare("smb://PRINTER.LOCAL/CARD", m_dir / "none", m_dir / "gvfs"),
        m_dir / "gvfs/smb-share:server=printer.local,share=card");
    EXPECT_FALSE(FindMountedShare("smb:///card", m_dir / "none", m_dir / "gvfs")) << "an empty host matches nothing";
    EXPECT_FALSE(FindMountedShare("smb://other.local/card", m_dir / "none", m_dir / "gvfs"));
}

// A host serves several shares, and the first one mounted is not
// necessarily the card: the share (or exported folder) must be the URL's.
TEST_F(MemCardVolume, AMountMatchesByHostAndShareIPv6Included)
{
    auto at = [&](const char* folder) { return (m_dir.path() / folder).string(); };
    // Most hosts here export two folders, with the wrong one mounted first. `\\040` is the mount
    // table's octal escape for a space. The last entry mounts only the folder `/sub` of its share,
    // so that folder is the mount point itself. None of these mount points is created on disk, so
    // the match works from the text alone.
    m_dir.write("mountinfo",
        "22 1 0:21 / /proc rw - proc proc rw\n"
        "50 1 0:40 / " +
            at("home") +
            " rw - cifs //printer/home rw\n"
            "51 1 0:41 / " +
            at("card") +
            " rw - cifs //printer/card rw\n"
            "52 1 0:42 / " +
            at("v6home") +
            " rw - nfs4 [fe80::1]:/export/home rw\n"
            "53 1 0:43 / " +
            at("v6card") +
            " rw - nfs4 [fe80::1]:/export/card rw\n"
            "54 1 0:44 / " +
            at("v6smb") +
            " rw - cifs //[2001:db8::7]/Card rw\n"
            "55 1 0:45 / " +
            at("nfsv4") +
            " rw - nfs 192.0.2.5:/srv/memory\\040card rw\n"
            "56 1 0:46 /sub " +
            at("bound") + " rw - cifs //bindhost/share rw\n");
    // Again two shares of one host, so that the server name alone cannot decide.
    std::filesystem::create_directories(m_dir / "gvfs/smb-share:server=gvhost,share=photos");
    std::filesystem::create_directories(m_dir / "gvfs/smb-share:server=gvhost,share=memorycard");
    struct Case {
        const char* url;
        const char* found; // below the test folder; null: none
    };
    const Case cases[] = {
        {"smb://printer/card", "card"},
        {"smb://PRINTER/CARD", "card"},
        {"smb://printer/home", "home"},
        {"smb://printer/card/DCIM", "card/DCIM"},
        {"smb://printer//card/", "card"},
        {"smb://printer/cardigan", nullptr},
        {"smb://printer/other", nullptr},
        {"smb://printer", nullptr},
        {"nfs://printer/card", nullptr},
        {"nfs://[fe80::1]/export/card", "v6card"},
        {"nfs://[FE80:0:0::1]/export/card", "v6card"},
        {"nfs://[fe80::1]/export/Card", nullptr},
        {"nfs://[fe80::2]/export/card", nullptr},
        {"smb://[fe80::1]/export/card", nullptr},
        {"smb://[2001:db8::7]/card", "v6smb"},
        {"nfs://192.0.2.5/srv/memory%20card", "nfsv4"},
        {"smb://bindhost/share/sub", "bound"},
        {"smb://bindhost/share", nullptr},
        {"smb://gvhost/MemoryCard", "gvfs/smb-share:server=gvhost,share=memorycard"},
        {"smb://gvhost/photos/2024", "gvfs/smb-share:server=gvhost,share=photos/2024"},
        {"smb://gvhost/music", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto found = FindMountedShare(c.url, m_dir / "mountinfo", m_dir / "gvfs");
        if (!c.found) {
            // The fallback value serves only the failure message, which prints the path that was
            // wrongly found.
            EXPECT_FALSE(found) << found.value_or("").string();
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, m_dir.path() / c.found);
    }

    // The binding follows: the card's share, though the home share was mounted first.
    CardMountSystem system;
    system.mountInfo = m_dir / "mountinfo";
    system.mount = [](const QString&) { return -55; };
    MemCardSlot& slot = gMFPGlobal.memCardSlot[0];
    BindNetworkCard("smb://printer/card", {}, system, slot);
    EXPECT_EQ(slot.volume.path(), m_dir.path() / "card");
}

TEST_F(MemCardVolume, WithoutAHostOrAUsableURLNothingIsBound)
{
    // A mount whose source names no host. It would match a URL without a host if two empty hosts
    // counted as equal.
    m_dir.write("mountinfo", "50 1 0:40 / " + (m_dir.path() / "share").string() + " rw - cifs none rw\n");
    std::filesystem::create_directories(m_dir / "share");
    struct Case {
        const char* url;
        std::vector<QString> mounts;
    };
    const Case cases[] = {
        {"http://[not a url", {}},
        {"file:///no/host", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<QString> mounted;
        int rebuilt = 0;
        CardMountSystem system;
        system.mountInfo = m_dir / "mountinfo";
        system.mount = [&](const QString& url) {
            mounted.push_back(url);
            // Reports success, so a call made by mistake would be free to go on and bind the slot.
            return 0;
        };
        MemCardSlot& slot = gMFPGlobal.memCardSlot[0];
        // The slot is global and outlives a pass of the loop, so it is reset for each case.
        slot.slotIndex = -1;
        slot.volume = {};
        BindNetworkCard(
            c.url,
            [&](const QString&) {
                ++rebuilt;
                return QString();
            },
            system, slot);
        EXPECT_EQ(mounted, c.mounts);
        EXPECT_EQ(slot.slotIndex, -1);
        EXPECT_TRUE(slot.volume.isNone());
    }
    char server[256] = "";
    GetServerNameFromInfoBuffer("smb://printer.local/CARD", 24, server);
    EXPECT_STREQ(server, "PRINTER.LOCAL");
    char none[256] = "";
    // Text without a host leaves the buffer an empty string.
    GetServerNameFromInfoBuffer("no host here", 12, none);
    EXPECT_STREQ(none, "");
}

TEST_F(MemCardVolume, AFailedMountRetriesTheRebuiltURLOnce)
{
    std::vector<QString> mounted;
    CardMountSystem system;
    system.mountInfo = m_dir / "mountinfo";
    system.mount = [&](const QString& url) {
        mounted.push_back(url);
        return -36; // could not mount
    };
    MemCardSlot& slot = gMFPGlobal.memCardSlot[0];
    // The slot starts out bound, so that the checks at the end can tell an untouched slot from a
    // cleared one.
    slot.slotIndex = 3;
    slot.volume = platform::FSSpec::fromPath(m_dir.path());
    BindNetworkCard(
        "smb://printer.local/CARD", [](const QString&) { return QStringLiteral("smb://printer.local/CARD2"); }, system,
        slot);
    // The second failure ends the attempt; the rebuilt URL is not rebuilt again.
    EXPECT_EQ(mounted, (std::vector<QString> {"smb://printer.local/CARD", "smb://printer.local/CARD2"}));
    EXPECT_EQ(slot.slotIndex, 3) << "the slot keeps its old values";
    EXPECT_EQ(slot.volume.path(), m_dir.path());
}
