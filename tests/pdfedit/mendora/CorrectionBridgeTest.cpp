/*
 * Runs the correction callbacks against a real controller, from the start of a run through reading
 * pictures, EXIF blocks and names to saving copies and closing. The tests build a list of files,
 * start the run and then use the returned table with picture numbers that count from 1 within the
 * run, not within the list. What the engine is lent, such as names, pixels and EXIF blocks, is
 * given back by a matching release call. Refusals are checked by their answer codes and by what is
 * left on disk. Most table-driven tests end the run before the next case starts another.
 */
#include "BridgeFixture.h"
#include "pdfedit/mendora/MDCallBackFunction.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"

#include <QSignalSpy>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <unistd.h>

using namespace orvello::test;

namespace {

// A JPEG with an EXIF block, as a camera writes it.
void AddExif(const QString& jpeg)
{
    // The metadata is read first, so that writing it back replaces the EXIF part and keeps the
    // rest.
    auto image = Exiv2::ImageFactory::open(jpeg.toStdString());
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Tamix";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:09";
    image->setExifData(exif);
    image->writeMetadata();
}

// A 24-bit picture coming back from the engine, rows top-down.
struct Corrected {
    MDBitmapInfoHeader header {};
    std::vector<std::uint8_t> pixels;

    Corrected(int width, int height, std::uint8_t value = 90)
    {
        header.biSize = 40;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 24;
        // Rows are padded to a multiple of four bytes: 24 pixels need 72 bytes and stay at 72,
        // while 25 need 75 and take 76.
        const std::uint32_t rowBytes = std::uint32_t(width * 3 + 3) & ~3u;
        header.biSizeImage = rowBytes * std::uint32_t(height);
        // One value fills every byte, so the picture is an even grey and the order of the colour
        // channels cannot matter.
        pixels.assign(header.biSizeImage, value);
    }
};

} // namespace

using Bridge = BridgeFixture;

TEST_F(Bridge, RunCountsOnlyTheCorrectablePicturesOfTheList)
{
    struct Case {
        const char* name;
        std::vector<int> checked; // of a.jpg, b.pdf, c.jpg, d.jpg
        bool taskButton;
        QString tray;
        int count;
        QString first;
    };
    // With 0, 1 and 2 checked, the PDF at 1 drops out and a.jpg and c.jpg remain, which makes 2.
    // In the last case the checks on 0 and 2 are passed over, because without the task button the
    // tray's d.jpg is the whole run.
    const std::vector<Case> cases {
        {"three checked, a PDF between", {0, 1, 2}, true, {}, 2, "a.jpg"},
        {"nothing checked", {}, true, {}, 0, {}},
        {"the tray's selected picture", {0, 2}, false, "d.jpg", 1, "d.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeList({picture("a.jpg"), file("b.pdf", "%PDF-1.4\n"), picture("c.jpg"), picture("d.jpg")}, c.checked);
        neighbours.tray = c.tray.isEmpty() ? QString() : qpath(c.tray.toStdString());
        const MDAPIFuncList* table = start(c.taskButton);
        // The engine gets the one global table rather than a copy for the run, so a pointer from
        // an earlier start is still good after the next.
        ASSERT_EQ(table, &gMDAPIFuncList);
        EXPECT_EQ(engine.owner, controller.get());
        EXPECT_TRUE(controller->isColorCorrectProcessed());
        EXPECT_EQ(engine_count(table), c.count);
        char* name = nullptr;
        char* full = nullptr;
        if (c.count > 0) {
            // Both strings are lent by the table. They are compared before the release, which
            // takes the same number and the same two pointers.
            ASSERT_EQ(table->getImageFileName(1, &name, &full), 0);
            EXPECT_STREQ(name, c.first.toUtf8().constData());
            EXPECT_EQ(QString::fromUtf8(full), qpath(c.first.toStdString()));
            EXPECT_EQ(table->releaseImageFileName(1, name, full), 0);
        }
        // Numbers past the run's pictures name nothing, though the list has more records.
        EXPECT_EQ(table->getImageFileName(c.count + 1, &name, &full), 1);
        // Number 0 has its own answer, 2, apart from the 1 for a number past the end.
        EXPECT_EQ(table->getImageFileName(0, &name, &full), 2);
        table->imageProcessEnd();
    }
}

TEST_F(Bridge, PicturesAreHandedOutAs24BitRowsTopDown)
{
    struct Case {
        const char* name;
        QImage::Format format;
        QColor colour;
        uint32_t width, height; // asked
        int expectWidth, expectHeight;
        std::array<std::uint8_t, 3> firstPixel;
    };
    // A required size of 0 x 0 asks for the full picture. The width of 41 makes a row 123 bytes,
    // not a multiple of four, so a mix-up between pixel width and row length would show in the
    // last row.
    const std::vector<Case> cases {
        {"colour at full size", QImage::Format_RGB32, QColor(200, 120, 40), 0, 0, 41, 30, {200, 120, 40}},
        {"grey, black stays 0", QImage::Format_Grayscale8, QColor(0, 0, 0), 0, 0, 41, 30, {0, 0, 0}},
        {"with alpha", QImage::Format_ARGB32, QColor(10, 20, 30, 255), 0, 0, 41, 30, {10, 20, 30}},
        {"reduced for a preview", QImage::Format_RGB32, QColor(200, 120, 40), 20, 15, 20, 15, {200, 120, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PNG and TIFF keep the colours without JPEG's losses, so the pixel checks can be narrow.
        const QString file = c.format == QImage::Format_ARGB32 ? picture("p.png", c.format, {41, 30}, c.colour)
                                                               : picture("p.tif", c.format, {41, 30}, c.colour);
        makeList({file}, {0});
        const MDAPIFuncList* table = start();
        CorrectionImageInfo info;
        MDBitmapInfoHeader* header = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(engine_get_image(table, 1, c.width, c.height, &info, &header, &pixels), 0);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(header->biSize, 40u);
        EXPECT_EQ(header->biWidth, c.expectWidth);
        EXPECT_LT(header->biHeight, 0) << "rows run top-down";
        // Fitting 41 x 30 to a width of 20 gives about 14.6 rows, so 14 and 15 both pass.
        EXPECT_NEAR(-header->biHeight, c.expectHeight, 1);
        const int rows = -header->biHeight;
        EXPECT_EQ(header->biPlanes, 1);
        EXPECT_EQ(header->biBitCount, 24);
        EXPECT_EQ(header->biCompression, 0u);
        ASSERT_GT(rows, 0);
        // The row length is worked out from the header, because padding is left open here. It
        // relies on the check above that there is at least one row, or this would divide by zero.
        const std::uint32_t rowBytes = header->biSizeImage / std::uint32_t(rows);
        // The division drops a remainder, so multiplying back shows that the size is made of whole
        // rows.
        EXPECT_EQ(header->biSizeImage, rowBytes * std::uint32_t(rows));
        EXPECT_GE(rowBytes, std::uint32_t(c.expectWidth) * 3);
        EXPECT_EQ(info.bitsPerSample, 8);
        // engine_get_image fills the record with 0xAB beforehand, so a 0 here was written by the
        // call.
        EXPECT_EQ(info.reserved, 0);
        EXPECT_EQ(info.imageNumber, 1);
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        const std::size_t last = std::size_t(rows - 1) * rowBytes;
        // Looks at the first pixel of the first and of the last row, with red in the first byte.
        // At 124 bytes a row, the last of 30 rows would start at 29 * 124 = 3596.
        for (std::size_t at : {std::size_t(0), last}) {
            EXPECT_NEAR(bytes[at], c.firstPixel[0], 2);
            EXPECT_NEAR(bytes[at + 1], c.firstPixel[1], 2);
            EXPECT_NEAR(bytes[at + 2], c.firstPixel[2], 2);
        }
        EXPECT_EQ(table->releaseImage(1), 0);
        EXPECT_EQ(table->releaseImage(1), 0) << "a second release frees nothing again";
        table->imageProcessEnd();
    }
}

TEST_F(Bridge, PictureCallsRefuseUnknownNumbersAndCopiesTooLarge)
{
    makeList({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")}, {0, 1});
    const MDAPIFuncList* table = start();
    ASSERT_EQ(engine_count(table), 2);
    // The file is spoiled after the start, so picture 2 is still counted in the run and fails only
    // when its pixels are asked for.
    file("b.jpg", "no longer a picture");
    struct Case {
        const char* name;
        int32_t n;
        std::uint64_t byteLimit;
        int32_t answer;
    };
    // The 40 x 30 picture needs 40 * 3 = 120 bytes a row and 3600 in all. A limit of 3599 is
    // therefore refused with 3, and a limit of exactly 3600 is accepted.
    const std::vector<Case> cases {
        {"number 0", 0, pdfedit::mendora::kMaxPixelBytes, 2},
        {"beyond the run though the list has three", 3, pdfedit::mendora::kMaxPixelBytes, 1},
        {"negative", -1, pdfedit::mendora::kMaxPixelBytes, 1},
        {"unreadable picture", 2, pdfedit::mendora::kMaxPixelBytes, 1},
        {"copy over the memory limit", 1, 40 * 30 * 3 - 1, 3},
        {"copy within it", 1, 40 * 30 * 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setPixelByteLimit(c.byteLimit);
        CorrectionImageInfo info;
        MDBitmapInfoHeader* header = nullptr;
        void* pixels = nullptr;
        EXPECT_EQ(engine_get_image(table, c.n, 0, 0, &info, &header, &pixels), c.answer);
        // A refused call must leave the header pointer null, as engine_get_image set it.
        EXPECT_EQ(header != nullptr, c.answer == 0);
        // Gives back the copy of a case that succeeded. For the refused numbers the call must
        // simply do no harm, and its answer is not looked at.
        table->releaseImage(c.n);
    }
    EXPECT_EQ(table->releaseImage(0), 2);
    int32_t width = -1, height = -1, x = -1, y = -1;
    // Unlike getImage, the size call answers 0 for an unknown number and tells it by four zeros.
    // The starting values of -1 show that the zeros were written.
    EXPECT_EQ(table->getImageSize(5, &width, &height, &x, &y), 0);
    EXPECT_EQ((std::array<int32_t, 4> {width, height, x, y}), (std::array<int32_t, 4> {0, 0, 0, 0}));
    EXPECT_EQ(table->getImageSize(1, &width, &height, &x, &y), 0);
    EXPECT_EQ((std::array<int32_t, 2> {width, height}), (std::array<int32_t, 2> {40, 30}));
}

TEST_F(Bridge, SavedCopiesTakeTheFirstFreeNameBesideThePicture)
{
    struct Case {
        const char* name;
        std::vector<std::string> present;
        int32_t type;
        std::string written;
    };
    // A name is taken only together with its extension: photo.tif forces a TIFF on to
    // photo_0001.tif but leaves photo.jpg free. Type 7 is no known type and falls back to JPEG.
    const std::vector<Case> cases {
        {"TIFF beside photo.tif", {"photo.tif"}, MDAPI_FILE_TYPE_TIFF, "photo_0001.tif"},
        {"JPEG for any other type", {"photo.tif"}, 7, "photo.jpg"},
        {"after the first numbered one", {"photo.jpg", "photo_0001.jpg"}, MDAPI_FILE_TYPE_JPEG, "photo_0002.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance of `c` from the start of the vector is its index, which gives the cases
        // separate folders: out-0, out-1 and out-2.
        const std::filesystem::path folder = path(std::string("out-") + std::to_string(&c - cases.data()));
        std::filesystem::create_directories(folder);
        for (const std::string& name : c.present)
            picture(folder.filename().string() + "/" + name);
        makeList({picture("source.jpg")}, {0});
        const MDAPIFuncList* table = start();
        // A spy records signals from its creation on, so it has to exist before the save. It is
        // new for each case, hence the count of 1 below.
        QSignalSpy saved(controller.get(), &pdfedit::MendoraControler::copySaved);
        const Corrected corrected(24, 16, 77);
        ASSERT_EQ(
            engine_save(table, 1, "photo", folder.c_str(), c.type, 8, &corrected.header, corrected.pixels.data()), 0);
        std::vector<std::string> expected = c.present;
        expected.push_back(c.written);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(folder), expected) << "no temporary file stays";
        const QImage written(QString::fromStdString((folder / c.written).string()));
        EXPECT_EQ(written.size(), QSize(24, 16));
        // Two of the copies are JPEGs, whose compression may shift the value slightly.
        EXPECT_NEAR(qRed(written.pixel(12, 8)), 77, 3);
        ASSERT_EQ(saved.size(), 1);
        // The signal names the source picture first and the written copy second.
        EXPECT_EQ(saved[0][0].toString(), qpath("source.jpg"));
        EXPECT_EQ(saved[0][1].toString(), QString::fromStdString((folder / c.written).string()));
        table->imageProcessEnd();
    }
}

TEST_F(Bridge, SaveRefusesNamesFoldersAndHeadersItCannotTrust)
{
    makeList({picture("source.jpg")}, {0});
    const MDAPIFuncList* table = start();
    const std::string folder = path("out").string();
    struct Case {
        const char* name;
        const char* file;
        std::string folder;
        int32_t bitsPerSample;
        std::function<void(MDBitmapInfoHeader&)> spoil;
    };
    const auto keep = [](MDBitmapInfoHeader&) {};
    // The unspoiled header is valid: 24 x 16 pixels, 72 bytes a row, 1152 in all. Each spoiler
    // breaks it in one respect. A width of 100 needs 300 bytes a row where the size yields 72, and
    // a size of 1151 does not divide into 16 rows.
    const std::vector<Case> cases {
        {"a name with a slash", "../escape", folder, 8, keep},
        {"a name with a slash inside", "sub/photo", folder, 8, keep},
        {"the name ..", "..", folder, 8, keep},
        {"the name .", ".", folder, 8, keep},
        {"an empty name", "", folder, 8, keep},
        {"a relative folder", "photo", "out", 8, keep},
        {"16 bits per sample", "photo", folder, 16, keep},
        {"32 bits per pixel", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biBitCount = 32; }},
        {"no width", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biWidth = 0; }},
        {"no rows", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biHeight = 0; }},
        {"rows counted negative", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biHeight = -h.biHeight; }},
        {"rows shorter than the width", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biWidth = 100; }},
        {"size not whole rows", "photo", folder, 8, [](MDBitmapInfoHeader& h) { h.biSizeImage -= 1; }},
        {"more rows than the pixels", "photo", folder, 8,
            [](MDBitmapInfoHeader& h) {
                // At 72 bytes a row, 1048576 rows would take 75497472 bytes, while the buffer
                // holds 1152. A size of 0 gives no count that covers them, so accepting the header
                // would mean reading far past the pixels.
                h.biHeight = 1 << 20;
                h.biSizeImage = 0;
            }},
        {"size over the limit", "photo", folder, 8,
            [](MDBitmapInfoHeader& h) {
                // This header agrees with itself, as 20000 pixels take 60000 bytes a row, and its
                // 1200000000 bytes still fit in 32 bits. That leaves the size as the reason for
                // the refusal.
                h.biWidth = 20000;
                h.biHeight = 20000;
                h.biSizeImage = 60000u * 20000u;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the spoiler changes the header in place.
        Corrected corrected(24, 16);
        c.spoil(corrected.header);
        EXPECT_EQ(engine_save(table, 1, c.file, c.folder.c_str(), MDAPI_FILE_TYPE_JPEG, c.bitsPerSample,
                      &corrected.header, corrected.pixels.data()),
            1);
        EXPECT_FALSE(std::filesystem::exists(path("out")) && !namesIn(path("out")).empty());
        // "../escape" taken from the folder "out" would land here, one level up.
        EXPECT_FALSE(std::filesystem::exists(path("escape.jpg")));
        EXPECT_FALSE(std::filesystem::exists(path("photo.jpg")));
    }
    // The refusals come before the folder is made, so not even an empty "out" may be left behind.
    EXPECT_FALSE(std::filesystem::exists(path("out")));
    const Corrected corrected(24, 16);
    // Calls the table directly, because engine_save supplies a record and this case needs a null
    // one.
    EXPECT_EQ(table->saveImage(0, "photo", folder.c_str(), 1, nullptr, &corrected.header, corrected.pixels.data()), 1);
    EXPECT_EQ(engine_save(table, 2, "photo", folder.c_str(), 1, 8, &corrected.header, corrected.pixels.data()), 1)
        << "a picture not in the run";
    EXPECT_EQ(engine_save(table, 1, "photo", folder.c_str(), 1, 8, nullptr, corrected.pixels.data()), 1);
    EXPECT_EQ(engine_save(table, 1, "photo", folder.c_str(), 1, 8, &corrected.header, nullptr), 1);
}

TEST_F(Bridge, AFailedSaveIsReportedThroughTheErrorStatus)
{
    makeList({picture("source.jpg")}, {0});
    const MDAPIFuncList* table = start();
    int32_t type = -1;
    const char* message = "unset";
    table->getErrorStatus(nullptr, &type, &message);
    // Type 2 is reported before a failure as well as after one, so it is the message, null or not,
    // that tells them apart.
    EXPECT_EQ(type, 2);
    EXPECT_EQ(message, nullptr);

    // "plain" is an ordinary file, so no folder can be created below it, not even by the
    // superuser.
    file("plain", "a file where a folder is asked for");
    std::filesystem::create_directories(path("locked"));
    struct Case {
        const char* name;
        std::string folder;
        bool needsUser;
    };
    const std::vector<Case> cases {
        {"a folder that cannot be made", path("plain").string() + "/sub", false},
        {"a folder nothing may be written in", path("locked").string(), true},
        {"a system folder", "/proc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && ::geteuid() == 0)
            continue; // the superuser writes into read-only folders
        // Write permission is taken away just before the save and given back straight after it,
        // ahead of the checks, so a failing ASSERT cannot leave the folder read-only.
        std::filesystem::permissions(
            path("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const Corrected corrected(24, 16);
        EXPECT_EQ(engine_save(table, 1, "photo", c.folder.c_str(), MDAPI_FILE_TYPE_JPEG, 8, &corrected.header,
                      corrected.pixels.data()),
            1);
        std::filesystem::permissions(path("locked"), std::filesystem::perms::owner_all);
        // Both values are reset, so that the message of the case before cannot satisfy the checks.
        type = -1;
        message = nullptr;
        EXPECT_EQ(table->getErrorStatus(nullptr, &type, &message), 0);
        EXPECT_EQ(type, 2);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(QString::fromUtf8(message), platform::LocalizedString("IDS_ERROR4_MSG_3"));
        EXPECT_FALSE(QString::fromUtf8(message).isEmpty());
        EXPECT_TRUE(namesIn(path("locked")).empty());
    }
}

TEST_F(Bridge, ExifBlocksAreHandedOutAtTheirOwnLength)
{
    const QString withExif = picture("exif.jpg");
    AddExif(withExif);
    makeList({withExif, picture("plain.png")}, {0, 1});
    const MDAPIFuncList* table = start();
    int32_t answers[3];
    uint8_t first[2];
    int32_t length = 0;
    engine_exif_round(table, 1, answers, first, &length);
    // The answers are get, release, release again. The second release answers 1 because the block
    // is already gone, whereas a second releaseImage answers 0.
    EXPECT_EQ(std::vector<int32_t>(answers, answers + 3), (std::vector<int32_t> {0, 0, 1}));
    // FF E1 is the JPEG marker of the APP1 segment, so the block is handed out with its marker in
    // front.
    EXPECT_EQ(first[0], 0xFF);
    EXPECT_EQ(first[1], 0xE1);
    EXPECT_EQ(std::size_t(length), platform::CIngesta::GetApp1Ptr(platform::FileRef::fromPath(withExif)).size());
    engine_exif_round(table, 2, answers, first, &length);
    // A picture without EXIF refuses the get, and with nothing lent both releases are refused too.
    EXPECT_EQ(std::vector<int32_t>(answers, answers + 3), (std::vector<int32_t> {1, 1, 1}));
    engine_exif_round(table, 9, answers, first, &length);
    EXPECT_EQ(answers[0], 1);
    EXPECT_TRUE(engine_default_path_is_null(table));
}

TEST_F(Bridge, EndClosesTheRunWithItsNotification)
{
    makeList({picture("a.jpg")}, {0});
    const MDAPIFuncList* table = start();
    std::vector<platform::Notification> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Registered after the start and removed before `posted` is checked, so the list holds just
    // what processEvent and imageProcessEnd sent.
    const auto token = center.addObserver(&posted, QStringLiteral("MFPMendoraClose"), nullptr,
        [&](const platform::Notification& n) { posted.push_back(n); });
    EXPECT_EQ(table->processEvent(), 0);
    EXPECT_EQ(table->imageProcessEnd(), 0);
    center.removeObserver(token);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].object, controller.get());
    // The value is the text "NO", not a boolean.
    EXPECT_EQ(posted[0].userInfo.value(QStringLiteral("test")).toString(), QStringLiteral("NO"));
    EXPECT_FALSE(controller->isColorCorrectProcessed());
    // The table can still be called after the end. It then answers for an empty run.
    EXPECT_EQ(engine_count(table), 0) << "the run's pictures are gone";
}

TEST_F(Bridge, WindowPositionIsKeptInThePreferences)
{
    makeList({picture("a.jpg")}, {0});
    const MDAPIFuncList* table = start();
    // With nothing stored yet, the engine is handed four zeros.
    EXPECT_EQ(engine.rect, (std::array<int32_t, 4> {0, 0, 0, 0}));
    // The order is x, y, width, height, which is why 200 comes back under "Height" below.
    const int32_t rect[4] = {10, 20, 300, 200};
    EXPECT_EQ(table->saveWindowPos(rect), 0);
    table->imageProcessEnd();
    const QVariantMap stored =
        platform::PreferenceManager::sharedManager()->prefObjectForKey(QStringLiteral("MendoraWindowPos")).toMap();
    EXPECT_EQ(stored.value(QStringLiteral("x")).toDouble(), 10.0);
    EXPECT_EQ(stored.value(QStringLiteral("Height")).toDouble(), 200.0);

    // A new controller (the next start of the program) opens the window there.
    platform::PreferenceManager::resetSharedManager();
    controller = std::make_unique<pdfedit::MendoraControler>(engine, neighbours);
    start();
    EXPECT_EQ(engine.rect, (std::array<int32_t, 4> {10, 20, 300, 200}));
    // Stored past the controller, so the next start passes only if it reads the preference again
    // instead of reusing the last rectangle. The -2.7 tells truncation, which gives -2, from
    // rounding down, which would give -3.
    platform::PreferenceManager::sharedManager()->setPrefObject(
        QVariantMap {{QStringLiteral("x"), 5.9}, {QStringLiteral("y"), -2.7}, {QStringLiteral("Width"), 640.5},
            {QStringLiteral("Height"), 480.2}},
        QStringLiteral("MendoraWindowPos"));
    table->imageProcessEnd();
    start();
    EXPECT_EQ(engine.rect, (std::array<int32_t, 4> {5, -2, 640, 480})) << "truncated toward zero";
}
