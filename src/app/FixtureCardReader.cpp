/*
 * Lays out a pretended USB card reader in a folder: a copy of the resources whose test-scanner
 * model carries the reader's product ID, a small sysfs tree and a mount table. The database comes
 * first, and the reader follows only if that left no error. The environment variable and the
 * CIngesta paths that then point into the folder hold for the whole process, until the destructor
 * sets them back.
 */
#include "app/FixtureCardReader.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "platform/ingesta/CIngesta.h"

#include <QVariantList>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace app::driver {

namespace fs = std::filesystem;

namespace {

// Stays in the table with and without the card, so pulling the card leaves one mount rather than
// an empty file.
constexpr const char* kProcMount = "22 1 0:21 / /proc rw - proc proc rw\n";

} // namespace

FixtureCardReader::FixtureCardReader(const fs::path& folder)
    : m_folder(folder)
{
    // Read before $ORVELLO_RESOURCE_DIR points at the copy.
    const fs::path resources = platform::ResourceDir();
    // The text is copied, because the later setenv may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv("ORVELLO_RESOURCE_DIR")) {
        m_hadResources = true;
        m_previousResources = previous;
    }
    layOutDatabase(resources);
    if (m_error.empty())
        layOutReader();
}

FixtureCardReader::~FixtureCardReader()
{
    platform::CIngesta::SetSystemPaths("/proc/self/mountinfo", "/sys");
    // A variable that was not set before is removed again, not left as an empty text.
    if (m_hadResources)
        setenv("ORVELLO_RESOURCE_DIR", m_previousResources.c_str(), 1);
    else
        unsetenv("ORVELLO_RESOURCE_DIR");
}

// The program's resources with the test scanner's model given a card reader.
void FixtureCardReader::layOutDatabase(const fs::path& resources)
{
    const fs::path copy = m_folder / "resources";
    std::error_code ec;
    fs::create_directories(copy / "models", ec);
    for (const auto& entry : fs::directory_iterator(resources, ec)) {
        // Everything but the models folder is only linked; that one has to be a real folder so
        // that a single model in it can differ. A link that already exists is an error, so the
        // folder must be fresh.
        if (entry.path().filename() != "models")
            fs::create_directory_symlink(entry.path(), copy / entry.path().filename(), ec);
        if (ec) {
            m_error = "cannot link " + entry.path().string() + ": " + ec.message();
            return;
        }
    }
    bool testModel = false;
    for (const auto& entry : fs::directory_iterator(resources / "models", ec)) {
        const fs::path target = copy / "models" / entry.path().filename();
        // Other file types get a failed result, which sends them to the linking branch below.
        const platform::plist::ReadResult model = entry.path().extension() == ".plist"
            ? platform::plist::readFile(entry.path())
            : platform::plist::ReadResult {{}, QStringLiteral("no model")};
        QVariantMap root = model.value.toMap();
        if (!model.ok() || !root.contains(QStringLiteral("TestDevice"))) {
            fs::create_symlink(entry.path(), target, ec);
            if (ec) {
                m_error = "cannot link " + entry.path().string() + ": " + ec.message();
                return;
            }
            continue;
        }
        // Replaces any list the model had, and only in the copy; the original file is not touched.
        root.insert(QStringLiteral("MemCardProductIDs"), QVariantList {qint64(kProductID)});
        if (platform::plist::writeFile(target, root) != platform::noErr) {
            m_error = "cannot write " + target.string();
            return;
        }
        testModel = true;
    }
    if (!testModel) {
        m_error = "no model of " + (resources / "models").string() + " stands for SANE's test device";
        return;
    }
    // Set last, so a failure above leaves the program on its former resources.
    setenv("ORVELLO_RESOURCE_DIR", copy.c_str(), 1);
}

// A USB card reader whose card partition is mounted at card().
void FixtureCardReader::layOutReader()
{
    const fs::path sys = m_folder / "sys";
    const fs::path reader = sys / "devices/pci0000:00/usb1/1-2";
    const fs::path partition = reader / "1-2:1.0/host3/target3:0:0/3:0:0:0/block/sdb/sdb1";
    std::error_code ec;
    fs::create_directories(partition, ec);
    fs::create_directories(sys / "dev/block", ec);
    fs::create_directories(card(), ec);
    // Sysfs finds a block device by its major and minor number. The mount line below names the
    // same 8:17, which is what joins the mounted card to this partition.
    fs::create_directory_symlink(partition, sys / "dev/block/8:17", ec);
    if (ec) {
        m_error = "cannot lay out the card reader under " + sys.string() + ": " + ec.message();
        return;
    }
    char productID[8];
    // Sysfs gives the ID as four hex digits without a prefix: 291 would be written as 0123.
    std::snprintf(productID, sizeof productID, "%04x", unsigned(kProductID));
    std::ofstream(reader / "idProduct") << productID << '\n';
    // The mount table escapes blanks in paths.
    std::string mountPoint;
    // A folder "/tmp/my card" is written as "/tmp/my\040card"; a bare blank would end the field
    // early.
    for (const char c : card().string())
        mountPoint += c == ' ' ? std::string("\\040") : std::string(1, c);
    std::ofstream(m_folder / "mountinfo")
        << kProcMount << "40 1 8:17 / " << mountPoint << " rw,nosuid - vfat /dev/sdb1 rw\n";
    platform::CIngesta::SetSystemPaths(m_folder / "mountinfo", sys);
}

void FixtureCardReader::pullCard()
{
    // The table is rewritten before the files go, so it does not list a card whose folder has
    // already vanished.
    std::ofstream(m_folder / "mountinfo") << kProcMount;
    std::error_code ec;
    fs::remove_all(card(), ec);
}

} // namespace app::driver
