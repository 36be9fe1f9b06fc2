/*
 * Checks the life of a push-scan request, a property list file whose name carries its time. A
 * request is paired with a record of the device database to get the driver name. GetPushScanFile
 * only looks, TakePushScanFile moves the file into the "taken" folder, and
 * DiscardTakenPushScanFile removes it from there, which frees its name. The tests share a fixture
 * with a temporary folder, a small database and a fixed time, so ages and names don't depend on
 * the clock.
 */
#include "core/launch/PushScanRequest.h"

#include "platform/foundation/PropertyList.h"
#include "support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace core;
namespace plist = platform::plist;

class PushScanRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_database);
        addDevice("10-test.plist", {{"PLATEN", "test"}, {"DeviceName", "Orvello Test Scanner"}});
        addDevice("20-net.plist", {{"PLATEN", "net:scanner"}, {"DeviceName", "Office"}, {"Network", true}});
        addDevice("30-k2.plist", {{"PLATEN", QString(kEventFirstDevice)}, {"DeviceName", "K2"}});
        addDevice("40-fallback.plist", {{"PLATEN", "Tamix Basement"}});
        // Neither this cut-off file nor the next one, which has no PLATEN, may yield a record or
        // stop the others from being read.
        m_dir.write("database/50-broken.plist", "<plist><dict>");
        addDevice("60-noplaten.plist", {{"DeviceName", "Nameless"}});
    }

    // A failed ASSERT leaves only this helper, so SetUp would still go on to the next record.
    void addDevice(const std::string& file, const QVariantMap& device)
    {
        ASSERT_EQ(plist::writeFile(m_database / file, QVariantMap {{"Device", device}}), platform::noErr);
    }

    // Writes straight into the folder instead of through WritePushScanRequest, so the test decides
    // the exact name, and with it the age. It uses EXPECT because a gtest ASSERT can't stand in a
    // function that returns a value.
    std::filesystem::path writeRequest(const QDateTime& when, const QVariantMap& request)
    {
        const auto path = m_dir.path() / PushScanRequestFileName(when);
        EXPECT_EQ(plist::writeFile(path, request), platform::noErr);
        return path;
    }

    std::optional<PushScanRequest> find() { return GetPushScanFile(m_dir.path(), m_database, m_now); }

    // Must stay declared before m_database, whose initializer uses it.
    orvello::test::TempDir m_dir;
    std::filesystem::path m_database = m_dir.path() / "database";
    // Local time, as no zone is given; a request written for this moment is named with
    // 20261216093015.
    QDateTime m_now = QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15));
};

TEST_F(PushScanRequestTest, NamesFollowTheLocalTime)
{
    EXPECT_EQ(PushScanRequestFileName(m_now), "ORPS.20261216093015.plist");
}

TEST_F(PushScanRequestTest, ReadsTheDatabaseInNameOrder)
{
    const auto devices = ReadDeviceDatabase(m_database);
    // Six files were written, but the broken one and the one without PLATEN are left out.
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0], (DeviceRecord {"test", "Orvello Test Scanner", false}));
    EXPECT_EQ(devices[1], (DeviceRecord {"net:scanner", "Office", true}));
    // Without a DeviceName the record holds nullopt rather than an empty name, and a missing
    // Network key reads as false.
    EXPECT_EQ(devices[3], (DeviceRecord {"Tamix Basement", std::nullopt, false}));
}

TEST_F(PushScanRequestTest, FindsRequestsOfTheLastFiveSecondsNewestFirst)
{
    const auto event = EncodeEventData("test", 1, 2, 3);
    // Named 09:30:10 and looked for at 09:30:15. The age must be below five seconds, so the
    // four-second-old request further down is the oldest that still counts.
    writeRequest(
        m_now.addSecs(-5), MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 2, 0, 0)));
    EXPECT_FALSE(find()) << "five seconds old is too old";

    const auto older = writeRequest(m_now.addSecs(-4), MakePushScanRequest("Orvello Test Scanner", false, event));
    auto found = find();
    ASSERT_TRUE(found);
    // The orders differ: EncodeEventData takes scan type, document type, event, while
    // PushScanRequest holds scan type, event, document type. So 1, 2, 3 comes back as 1, 3, 2.
    EXPECT_EQ(*found, (PushScanRequest {older, "test", 1, 3, 2}));

    // The older request is still in the folder and still young enough, so this one must win by
    // being newer.
    const auto newer = writeRequest(
        m_now.addSecs(-1), MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 3, 5, 4)));
    found = find();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (PushScanRequest {newer, "test", 3, 4, 5}));
}

TEST_F(PushScanRequestTest, MatchesDevicesByNameNetworkAndFallback)
{
    struct Case {
        const char* deviceName;
        bool network;
        std::optional<std::string> driver;
    };
    // "Basement" finds the record that has no DeviceName and whose PLATEN is "Tamix Basement".
    // "Nameless" finds nothing, since its record has no PLATEN and never enters the list.
    const Case cases[] = {
        {"Orvello Test Scanner", false, "test"},
        {"Orvello Test Scanner", true, std::nullopt}, // network flags must agree
        {"Office", true, "net:scanner"},
        {"Basement", false, "Tamix Basement"}, // matched through the fallback name
        {"Nameless", false, std::nullopt},
        {"Unknown", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The event data is encoded for "x", yet the expected drivers are the PLATEN values: the
        // driver comes from the matched record.
        const auto path =
            writeRequest(m_now, MakePushScanRequest(c.deviceName, c.network, EncodeEventData("x", 1, 1, 1)));
        const auto found = find();
        EXPECT_EQ(found ? std::optional(found->driverName) : std::nullopt, c.driver) << c.deviceName;
        // Each case uses the same time and so the same file name; the request must go before the
        // next case.
        std::filesystem::remove(path);
    }
}

TEST_F(PushScanRequestTest, DecodesTheEventFirstDeviceTheOtherWayRound)
{
    const QByteArray data = EncodeEventData(kEventFirstDevice, 1, 2, 9);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 9);
    // For this device the event comes first, and the second byte packs two values: document type 2
    // in the high four bits and scan type 1 in the low four give 0x21.
    EXPECT_EQ(static_cast<unsigned char>(data[1]), 0x21);
    writeRequest(m_now, MakePushScanRequest("K2", false, data));
    const auto found = find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->driverName, kEventFirstDevice);
    EXPECT_EQ(found->event, 9);
    EXPECT_EQ(found->scanType, 1);
    EXPECT_EQ(found->documentType, 2);
}

TEST_F(PushScanRequestTest, IgnoresRequestsThatAreNotOursOrNotWellFormed)
{
    // Each variant below spoils one thing in this request, so a refusal can be traced to that one
    // change.
    const QVariantMap good = MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1));
    QVariantMap wrongID = good;
    wrongID["FileID"] = "Something";
    QVariantMap noDevice = good;
    noDevice.remove("DeviceName");
    QVariantMap shortEvent = good;
    shortEvent["EventData"] = QByteArray(1, '\x11');
    QVariantMap eventAsText = good;
    // Text instead of bytes: it is longer than the one-byte case above, but has the wrong type.
    eventAsText["EventData"] = "0011";
    for (const QVariantMap& request : {wrongID, noDevice, shortEvent, eventAsText}) {
        const auto path = writeRequest(m_now, request);
        EXPECT_FALSE(find());
        std::filesystem::remove(path);
    }

    const auto name = PushScanRequestFileName(m_now);
    m_dir.write(name, std::string(kMaxRequestFileBytes + 1, ' '));
    EXPECT_FALSE(find()) << "too large";
    std::filesystem::remove(m_dir / name);

    // The target is a good request under a name that isn't a request name, so it can be reached
    // only through the link.
    const auto elsewhere = m_dir.path() / "planted.plist";
    plist::writeFile(elsewhere, good);
    std::filesystem::create_symlink(elsewhere, m_dir / name);
    EXPECT_FALSE(find()) << "a link is not followed";
    std::filesystem::remove(m_dir / name);

    // The same contents as a regular file are found, which shows that the link was the reason for
    // the refusal above.
    writeRequest(m_now, good);
    EXPECT_TRUE(find());
    // Giving a file to another user needs privileges, so this part runs only as root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((m_dir / name).c_str(), 4242, 4242), 0);
        EXPECT_FALSE(find()) << "a file of another user is ignored";
    }
}

TEST_F(PushScanRequestTest, NoDatabaseNoRequest)
{
    writeRequest(m_now, MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1)));
    EXPECT_FALSE(GetPushScanFile(m_dir.path(), m_dir / "nowhere", m_now));
}

TEST_F(PushScanRequestTest, RequestsAreWrittenPrivatelyAndNeverOverwritten)
{
    const auto folder = m_dir / "runtime";
    const QVariantMap request = MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1));
    std::filesystem::path written;
    ASSERT_EQ(WritePushScanRequest(folder, m_now, request, &written), platform::noErr);
    EXPECT_EQ(written, folder / "ORPS.20261216093015.plist");
    // The mask drops the set-id and sticky bits, which a new folder can inherit from its parent.
    EXPECT_EQ(
        std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(written).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto found = GetPushScanFile(folder, m_database, m_now);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, written);
}

// Two presses in one second: the second request takes the name of the second
// before, while a start at once still finds it; a taken request's name stays
// in use until its copy is done with it.
TEST_F(PushScanRequestTest, PressesInTheSameSecondGetTheNextFreeNameStillFound)
{
    const auto folder = m_dir / "runtime";
    const QVariantMap request = MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1));
    std::filesystem::path first;
    ASSERT_EQ(WritePushScanRequest(folder, m_now, request, &first), platform::noErr);
    const auto taken = TakePushScanFile(folder, m_database, m_now);
    ASSERT_TRUE(taken);

    std::vector<std::string> names;
    std::filesystem::path written;
    // Each write steps back one second from the name in use. 093015 is still held by the taken
    // request, so the names run 14, 13, 12, and the loop ends at the first error.
    while (WritePushScanRequest(folder, m_now, request, &written) == platform::noErr)
        names.push_back(written.filename().string());
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "ORPS.20261216093014.plist", "ORPS.20261216093013.plist", "ORPS.20261216093012.plist"}));
    EXPECT_EQ(WritePushScanRequest(folder, m_now, request), platform::dupFNErr) << "no free name is left";

    int takenCount = 0;
    // At 09:30:16 the request named 093012 is four seconds old and still found. One named 093011
    // would be five seconds old and lost, which is why the writer stops at 12.
    while (TakePushScanFile(folder, m_database, m_now.addSecs(1)))
        ++takenCount;
    EXPECT_EQ(takenCount, 3) << "a start a second later still finds every one";

    DiscardTakenPushScanFile(taken->path, folder);
    ASSERT_EQ(WritePushScanRequest(folder, m_now, request, &written), platform::noErr);
    EXPECT_EQ(written, first) << "free again once its copy is done";
}

TEST_F(PushScanRequestTest, ARequestIsTakenOnceAndThenGone)
{
    const auto request = writeRequest(
        m_now.addSecs(-2), MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 2, 3)));
    const auto taken = TakePushScanFile(m_dir.path(), m_database, m_now);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, (PushScanRequest {m_dir / "taken" / request.filename(), "test", 1, 3, 2}))
        << "it keeps its name, which names the push-scan folder";
    EXPECT_FALSE(std::filesystem::exists(request));
    EXPECT_TRUE(std::filesystem::is_regular_file(taken->path));

    EXPECT_FALSE(find()) << "a plain start right after is not a push scan";
    EXPECT_FALSE(TakePushScanFile(m_dir.path(), m_database, m_now));

    // Lies in the request folder itself, not in "taken", so discarding it must do nothing.
    const auto notTaken = m_dir.write("other.plist", "keep");
    DiscardTakenPushScanFile(notTaken, m_dir.path());
    EXPECT_TRUE(std::filesystem::exists(notTaken)) << "only taken requests are removed";
    DiscardTakenPushScanFile(taken->path, m_dir.path());
    EXPECT_FALSE(std::filesystem::exists(taken->path));
}

TEST_F(PushScanRequestTest, StartsRacingForOneRequestTakeItOnce)
{
    constexpr int kStarts = 8;
    for (int round = 0; round < 20; ++round) {
        // Taken requests are not discarded between rounds. writeRequest can still reuse the name,
        // because it doesn't go through WritePushScanRequest's search for a free one.
        writeRequest(m_now, MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1)));
        std::atomic<int> waiting {kStarts};
        std::atomic<int> takers {0};
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.emplace_back([&] {
                // Each thread counts itself in and spins until all eight have arrived, so the
                // calls to TakePushScanFile overlap as closely as possible.
                --waiting;
                while (waiting > 0)
                    std::this_thread::yield();
                if (TakePushScanFile(m_dir.path(), m_database, m_now))
                    ++takers;
            });
        }
        // The threads use this round's counters by reference, so they must end before the counters
        // do and before takers is read.
        for (std::thread& start : starts)
            start.join();
        ASSERT_EQ(takers, 1) << "round " << round;
    }
}

TEST_F(PushScanRequestTest, NothingIsTakenFromAFolderThatIsNotOurs)
{
    // The link leads to the fixture's own folder, where a good request lies, so only the link
    // itself can be the reason for refusing.
    const auto link = m_dir / "runtime";
    std::filesystem::create_directory_symlink(m_dir.path(), link);
    const auto request =
        writeRequest(m_now, MakePushScanRequest("Orvello Test Scanner", false, EncodeEventData("test", 1, 1, 1)));
    EXPECT_FALSE(TakePushScanFile(link, m_database, m_now));
    EXPECT_TRUE(std::filesystem::exists(request));
    // Ten seconds later gives a name that is still free, so the error can't come from a name
    // clash.
    EXPECT_NE(WritePushScanRequest(link, m_now.addSecs(10), MakePushScanRequest("x", false, QByteArray(16, '\0'))),
        platform::noErr);
}
