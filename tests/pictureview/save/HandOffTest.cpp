// Files handed to other applications and written by a push scan.

#include "SaveFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/classic/FourCharCode.h"

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Hands pictures to the engine's send-file methods and checks where the file lands, what it is
// called, and whether it was copied or converted. The "today" and "qpx" folders are kept apart so
// that the path shows which one a method writes to. Other tests cover the push scan, where the
// folder, the name and the type come from a task and the document type from the shared settings,
// and the question whether the selection includes a given file type.
class HandOffTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        std::filesystem::create_directories(dir("today"));
        std::filesystem::create_directories(dir("qpx"));
        core::gMFPGlobal.todayDir.pathNSStr = qdir("today");
        core::gMFPGlobal.qpxDir.pathNSStr = qdir("qpx");
    }
    const std::vector<platform::OSType> jpegOnly {platform::FourCharCode("JPEG")};
};

TEST_F(HandOffTest, AJpegIsCopiedAndATiffConvertedForAJpegApplication)
{
    const QString jpeg = picture("photo.jpg", 30, 20);
    const QString tiff = picture("scan.tif", 30, 20);
    // The name offered is a neutral one with the extension of the type to be sent, not the
    // source's own "photo".
    EXPECT_EQ(m_engine.mGetAESendFileName(platform::FSSpec::fromPath(jpeg), &jpegOnly), "IMG.jpg");

    platform::FSSpec first;
    ASSERT_TRUE(
        m_engine.mSetupAESendFile(platform::FSSpec::fromPath(jpeg), first, nullptr, 0, false, false, &jpegOnly));
    EXPECT_EQ(first.qpath(), qdir("today") + "/IMG.jpg");
    // Equal bytes show a true copy: encoding the JPEG again would lose quality and change them.
    EXPECT_EQ(bytesOf(first.qpath()), bytesOf(jpeg));

    platform::FSSpec second;
    ASSERT_TRUE(
        m_engine.mSetupAESendFile(platform::FSSpec::fromPath(tiff), second, nullptr, 0, false, false, &jpegOnly));
    // IMG.jpg is taken by the first file, so the second gets a number instead of replacing it.
    EXPECT_EQ(second.qpath(), qdir("today") + "/IMG_0001.jpg");
    EXPECT_EQ(readImage(second.qpath()).size(), QSize(30, 20));
    EXPECT_EQ(namesIn(dir("today")), (std::vector<std::string> {"IMG.jpg", "IMG_0001.jpg"}));
}

TEST_F(HandOffTest, ATurnedPictureIsAlwaysExported)
{
    const QString jpeg = picture("photo.jpg", 30, 20);
    platform::FSSpec sent;
    // No list of types is given and the source is already a JPEG, so the turn is the one reason
    // not to copy it.
    ASSERT_TRUE(m_engine.mSetupAESendFile2(platform::FSSpec::fromPath(jpeg), sent, nullptr, 1, false, false, nullptr));
    EXPECT_EQ(sent.qpath(), qdir("qpx") + "/IMG.jpg");
    // The 1 is a quarter turn, which swaps the sides: 30 by 20 becomes 20 by 30.
    EXPECT_EQ(readImage(sent.qpath()).size(), QSize(20, 30));
}

TEST_F(HandOffTest, AVanishedSourceIsRefusedSilentlyAndAFailedConversionLeavesNothing)
{
    platform::FSSpec sent;
    EXPECT_FALSE(m_engine.mSetupAESendFile3(platform::FSSpec {dir("src"), "gone.tif"}, sent, nullptr, &jpegOnly));
    // Checked before the broken file is tried, because the single alert expected further down has
    // to come from that one.
    EXPECT_TRUE(alertKeys().isEmpty());

    // The name promises a TIFF and the file exists, so the failure comes while converting and not
    // from the check for a missing source.
    write("src/broken.tif", "not a TIFF");
    EXPECT_FALSE(
        m_engine.mSetupAESendFile3(platform::FSSpec::fromPath(qdir("src") + "/broken.tif"), sent, nullptr, &jpegOnly));
    EXPECT_EQ(alertKeys().size(), 1);
    EXPECT_TRUE(namesIn(dir("qpx")).empty());
}

TEST_F(HandOffTest, PushScanTypesFollowTheDocumentType)
{
    core::ScanActionInfo task;
    task.supportFileTypes = {};
    task.supportFileTypes[0] = platform::FourCharCode("JPEG");
    task.supportFileTypes[1] = platform::FourCharCode("TIFF");
    task.supportFileTypes[2] = platform::FourCharCode("PICT");
    task.supportFileTypes[3] = platform::FourCharCode("PDF ");
    struct Case {
        std::int32_t docType;
        std::int16_t index;
        std::int16_t indexADF;
        const char* extension;
    };
    // The indexes differ within each row, so the result tells which one was used: document types 0
    // and 2 go by curSpportFileID, 3 and 4 by curSpportFileID_ADF. In the first row index 1 gives
    // TIFF, where the other would have given PDF.
    const Case cases[] = {
        {0, 1, 3, ".tif"},
        {2, 2, 3, ".pct"},
        {3, 1, 3, ".pdf"},
        {4, 1, 2, ".pct"},
        {3, 1, 9, ".jpg"}, // an index outside the list means the first type
        {0, -1, 3, ".jpg"},
    };
    for (const Case& c : cases) {
        core::gMFPGlobal.pushScanDocType = c.docType;
        task.curSpportFileID = c.index;
        task.curSpportFileID_ADF = c.indexADF;
        QString extension;
        SaveEngine::getExtTypeForPushScan(task, extension);
        EXPECT_EQ(extension, c.extension) << c.docType << " " << c.index << " " << c.indexADF;
    }
}

TEST_F(HandOffTest, APushScanWritesIntoTheTaskFolderUnderACheckedName)
{
    core::ScanActionInfo task;
    task.folderSpec = platform::FSSpec::fromPath(qdir("dest"));
    task.supportFileTypes[0] = platform::FourCharCode("JPEG");
    // The task is captured by reference and returned as a copy at each call, so the name set in
    // the loop below is seen by the engine.
    m_engine.currentPushScanTask = [&task] { return task; };
    const QString jpeg = picture("page.jpg", 30, 20);

    struct Case {
        const char* fileName;
        const char* written;
    };
    // A plain name is kept. One with a path in it, a leading dot or a colon is dropped whole for
    // "IMG", and the later ones are numbered because the earlier files are still there.
    for (const Case& c : {Case {"Invoice", "Invoice.jpg"}, Case {"../escape", "IMG.jpg"},
             Case {".hidden", "IMG_0001.jpg"}, Case {"a:b", "IMG_0002.jpg"}}) {
        task.fileName = platform::Str255(QString(c.fileName));
        platform::FSSpec sent;
        ASSERT_TRUE(
            m_engine.mSetupAESendFileFromPushScan(platform::FSSpec::fromPath(jpeg), sent, nullptr, 0, false, false));
        EXPECT_EQ(sent.qpath(), qdir("dest") + "/" + c.written);
    }
    // Four files for four sends: none replaced another or went elsewhere.
    EXPECT_EQ(namesIn(dir("dest")).size(), 4u);
}

TEST_F(HandOffTest, TheSelectionIsAskedForPDFs)
{
    add(picture("a.jpg", 5, 5));
    // Added but not selected, so the question that follows still has to be answered with no.
    add(qdir("src") + "/b.pdf", false);
    EXPECT_FALSE(m_engine.mQueryIncludeFileType(&m_view, platform::FourCharCode("PDF "), nullptr));
    add(qdir("src") + "/c.pdf");
    std::vector<platform::OSType> types(4);
    EXPECT_TRUE(m_engine.mQueryIncludeFileType(&m_view, platform::FourCharCode("PDF "), &types));
    // The caller's four slots are filled with the types found in the selection, in its order, and
    // the rest are zero. The PDF that is not selected adds nothing.
    EXPECT_EQ(
        types, (std::vector<platform::OSType> {platform::FourCharCode("JPEG"), platform::FourCharCode("PDF "), 0, 0}));
}

} // namespace
