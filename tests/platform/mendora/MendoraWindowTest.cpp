/*
 * Runs the correction window against a small program side made of plain C functions. kTable hands
 * these to MendoraWindow, and they reach the running test's data through gProgram, which the
 * CorrectionWindow fixture sets before a test and clears after it. The image, position and end
 * functions log themselves in Program::calls, so tests can compare the exact order of calls as
 * well as the results. AutoLevels is also tested by itself on raw pixels.
 */
#include "platform/mendora/MendoraWindow.h"
#include "platform/mendora/AutoLevels.h"
#include "platform/mendora/MDAPI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::mendora::MendoraWindow;

namespace {

// The program's side of the table as the window meets it: two pictures,
// a record of what the window did, and the answers a test sets.
struct Program {
    // The table counts pictures from 1, so paths[0] is picture 1.
    std::vector<std::string> paths {"/pictures/Harbour.jpg", "/pictures/Scan.tif"};
    std::vector<std::string> calls;
    int width = 8, height = 4;
    std::uint16_t bitCount = 24;
    std::uint8_t value = 100;
    int32_t saveAnswer = 0;
    const char* errorText = nullptr;
    // What the last save handed over.
    std::string savedName, savedFolder;
    int32_t savedType = -1;
    MDBitmapInfoHeader savedHeader {};
    std::vector<std::uint8_t> savedPixels;
    std::array<int32_t, 4> windowPos {};
    // The copies handed out, freed on release.
    MDBitmapInfoHeader header {};
    std::vector<std::uint8_t> pixels;
};
Program* gProgram = nullptr;

// Uses malloc because ReleaseFileName gives the strings back with free. The extra byte carries the
// closing zero.
char* Copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

extern "C" {
int32_t Count(int32_t* count)
{
    *count = int32_t(gProgram->paths.size());
    return 0;
}
int32_t FileName(int32_t n, char** name, char** path)
{
    if (n < 1 || n > int32_t(gProgram->paths.size()))
        return 1;
    const std::string& full = gProgram->paths[std::size_t(n - 1)];
    *name = Copy(full.substr(full.rfind('/') + 1));
    *path = Copy(full);
    return 0;
}
int32_t ReleaseFileName(int32_t, char* name, char* path)
{
    std::free(name);
    std::free(path);
    return 0;
}
int32_t GetImage(int32_t n, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels)
{
    gProgram->calls.push_back("get " + std::to_string(n) + " " + std::to_string(info->requiredWidth));
    Program& p = *gProgram;
    // Rows are padded to a multiple of four bytes. A width of 8 needs 24 and stays at 24; a width
    // of 5 needs 15 and would take 16.
    const std::uint32_t rowBytes = std::uint32_t(p.width * 3 + 3) & ~3u;
    p.header = {};
    p.header.biSize = 40;
    p.header.biWidth = p.width;
    // A negative height marks rows stored from the top down, so the first row in memory is the top
    // one.
    p.header.biHeight = -p.height;
    p.header.biPlanes = 1;
    p.header.biBitCount = p.bitCount;
    p.header.biSizeImage = rowBytes * std::uint32_t(p.height);
    // The window gets a pointer into this vector, and refilling it may move the bytes, so a
    // picture is good only until the next GetImage.
    p.pixels.assign(p.header.biSizeImage, p.value);
    // A darker first row and a lighter last one, for auto levels to stretch.
    std::memset(p.pixels.data(), p.value - 20, rowBytes);
    // With the default value of 100 the first row is 80, the last 120 and those between stay at
    // 100.
    std::memset(p.pixels.data() + std::size_t(p.height - 1) * rowBytes, p.value + 20, rowBytes);
    *header = &p.header;
    *pixels = p.pixels.data();
    info->bitsPerSample = 8;
    info->imageNumber = n;
    return 0;
}
int32_t SaveImage(int32_t n, const char* name, const char* folder, int32_t type, const CorrectionImageInfo* info,
    const MDBitmapInfoHeader* header, const void* pixels)
{
    Program& p = *gProgram;
    p.calls.push_back("save " + std::to_string(n) + " " + std::to_string(info->bitsPerSample));
    p.savedName = name;
    p.savedFolder = folder;
    p.savedType = type;
    p.savedHeader = *header;
    // biSizeImage decides how many bytes are read, so the window must set it to match the pixels
    // it passes. They are copied because its buffer need not outlive the call.
    p.savedPixels.assign(
        static_cast<const std::uint8_t*>(pixels), static_cast<const std::uint8_t*>(pixels) + header->biSizeImage);
    return p.saveAnswer;
}
int32_t ReleaseImage(int32_t n)
{
    gProgram->calls.push_back("release " + std::to_string(n));
    return 0;
}
// Succeeds without writing the pointer, so the caller goes on with the value it put there itself.
int32_t NoProfile(int32_t, char**)
{
    return 0;
}
int32_t NoProfileRelease(int32_t, char*)
{
    return 0;
}
int32_t NoExif(int32_t, void**, int32_t*)
{
    return 1;
}
int32_t NoExifRelease(int32_t)
{
    return 1;
}
int32_t Size(int32_t, int32_t*, int32_t*, int32_t*, int32_t*)
{
    return 0;
}
int32_t End()
{
    gProgram->calls.push_back("end");
    return 0;
}
int32_t Events()
{
    return 0;
}
int32_t WindowPos(const int32_t rect[4])
{
    gProgram->calls.push_back("position");
    std::copy(rect, rect + 4, gProgram->windowPos.begin());
    return 0;
}
int32_t ErrorStatus(void*, int32_t* type, const char** message)
{
    *type = 2;
    *message = gProgram->errorText;
    return 0;
}
int32_t DefaultPath(void*, char** a, char** b)
{
    *a = *b = nullptr;
    return 0;
}
int32_t DefaultPathRelease(void*, char*, char*)
{
    return 0;
}
}

// The entries are matched to the members by position alone. End and Events have the same type, so
// swapping them would still compile.
const MDAPIFuncList kTable {Count, FileName, ReleaseFileName, GetImage, SaveImage, ReleaseImage, NoProfile,
    NoProfileRelease, NoExif, NoExifRelease, Size, End, Events, WindowPos, ErrorStatus, DefaultPath,
    DefaultPathRelease};

class CorrectionWindow : public ::testing::Test {
protected:
    void SetUp() override { gProgram = &m_program; }
    // The window goes first because its calls into the table need gProgram. If it has already
    // deleted itself, m_window is null and the delete does nothing.
    void TearDown() override
    {
        delete m_window;
        gProgram = nullptr;
    }
    MendoraWindow* open(std::array<int32_t, 4> rect = {0, 0, 0, 0})
    {
        // rect ends with this call, so the constructor has to take its numbers at once. An earlier
        // window must be gone by now, as m_window holds only one.
        m_window = new MendoraWindow(&kTable, rect.data());
        m_window->show();
        return m_window;
    }
    Program m_program;
    // QPointer becomes null when the window is destroyed, which lets a test see that the window
    // deleted itself.
    QPointer<MendoraWindow> m_window;
};

} // namespace

TEST_F(CorrectionWindow, ListsThePicturesAndPreviewsTheFirst)
{
    MendoraWindow* window = open({30, 40, 900, 600});
    ASSERT_EQ(window->pictureList()->count(), 2);
    EXPECT_EQ(window->pictureList()->item(1)->text(), QStringLiteral("Scan.tif"));
    EXPECT_EQ(window->geometry(), QRect(30, 40, 900, 600)) << "the place the program kept";
    EXPECT_EQ(window->previewImage().size(), QSize(8, 4));
    // Opening fetches picture 1 at preview width without a click, and gives it back again.
    EXPECT_EQ(m_program.calls,
        (std::vector<std::string> {"get 1 " + std::to_string(MendoraWindow::kPreviewWidth), "release 1"}));
    window->pictureList()->setCurrentRow(1);
    EXPECT_EQ(window->formatBox()->currentData().toInt(), MDAPI_FILE_TYPE_TIFF) << "a TIFF is saved as TIFF";
}

TEST_F(CorrectionWindow, SaveHandsBackPositiveRowsBesideThePicture)
{
    struct Case {
        const char* name;
        bool autoLevels;
        std::uint8_t firstRow; // of the saved copy
    };
    // The picture's levels run from 80 to 120. Stretching moves the lowest to 0, so the first row
    // changes from 80 to 0.
    const std::vector<Case> cases {{"as it is", false, 80}, {"levels stretched", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MendoraWindow* window = open();
        window->autoLevelsBox()->setChecked(c.autoLevels);
        // Opening has already logged its preview; clearing leaves only the calls of the save.
        m_program.calls.clear();
        EXPECT_TRUE(window->saveCopy());
        // The save fetches the picture again with a required width of 0 instead of using the
        // preview, and releases it before handing over its own pixels.
        EXPECT_EQ(m_program.calls, (std::vector<std::string> {"get 1 0", "release 1", "save 1 8"}));
        EXPECT_EQ(m_program.savedName, "Harbour");
        EXPECT_EQ(m_program.savedFolder, "/pictures");
        EXPECT_EQ(m_program.savedType, MDAPI_FILE_TYPE_JPEG);
        EXPECT_EQ(m_program.savedHeader.biWidth, 8);
        // The program delivered the height as -4 and gets 4 back.
        EXPECT_EQ(m_program.savedHeader.biHeight, 4) << "rows top-down, counted positive";
        EXPECT_EQ(m_program.savedHeader.biBitCount, 24);
        const std::uint32_t rowBytes = m_program.savedHeader.biSizeImage / 4;
        EXPECT_EQ(m_program.savedHeader.biSizeImage, rowBytes * 4);
        // Eight pixels of three bytes need 24; padding may add more.
        EXPECT_GE(rowBytes, 24u);
        EXPECT_EQ(m_program.savedPixels[0], c.firstRow);
        delete m_window;
    }
}

TEST_F(CorrectionWindow, AFailedSaveShowsTheProgramsReason)
{
    m_program.saveAnswer = 1;
    m_program.errorText = "No permission to write there.";
    MendoraWindow* window = open();
    EXPECT_FALSE(window->saveCopy());
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("No permission to write there."));
    // saveAnswer is still 1, so this save fails too, now without a reason from the program.
    m_program.errorText = nullptr;
    EXPECT_FALSE(window->saveCopy());
    EXPECT_FALSE(window->statusLabel()->text().isEmpty()) << "a text of its own when the program gives none";
}

TEST_F(CorrectionWindow, EndTheCloseBoxAndEscapeEachEndTheRunOnce)
{
    const std::vector<std::pair<const char*, std::function<void(MendoraWindow*)>>> ways {
        {"End", [](MendoraWindow* w) { QTest::mouseClick(w->endButton(), Qt::LeftButton); }},
        {"close box", [](MendoraWindow* w) { w->close(); }},
        {"Escape", [](MendoraWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        MendoraWindow* window = open({10, 20, 700, 500});
        m_program.calls.clear();
        act(window);
        // The window's deletion waits for an event loop, and none runs here, so the pending
        // deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The place is reported before the end, and each exactly once whichever way the window
        // closes.
        EXPECT_EQ(m_program.calls, (std::vector<std::string> {"position", "end"}));
        EXPECT_EQ(m_program.windowPos, (std::array<int32_t, 4> {10, 20, 700, 500}));
        EXPECT_TRUE(m_window.isNull()) << "the window is gone";
    }
}

TEST(AutoLevels, StretchesEachChannelToTheFullRange)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> in; // one row of RGB pixels
        std::vector<std::uint8_t> out;
    };
    // Each channel is stretched by itself: red 100 to 150, green 50 to 60 and blue 10 to 20 all
    // become 0 to 255. A channel with one level has no range to stretch and keeps its value.
    const std::vector<Case> cases {
        {"narrow range", {100, 50, 10, 150, 60, 20}, {0, 0, 0, 255, 255, 255}},
        {"a single level stays", {100, 100, 100, 100, 100, 100}, {100, 100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels = c.in;
        // Six bytes at three per pixel make a row of two pixels, and the row length is the whole
        // vector.
        platform::mendora::AutoLevels(pixels.data(), int32_t(pixels.size() / 3), 1, pixels.size());
        EXPECT_EQ(pixels, c.out);
    }
}
