/*
 * Pins down how output names are numbered and how a finished file is moved to its name without
 * replacing another one. The tests work on real temporary folders, since a name counts as taken by
 * what is on disk at the time of the call. Choosing a name does not reserve it:
 * mfp_Util_GetSeqFileName proposes a free one, and mfp_Util_RenameFile settles on another number
 * if that name has been taken in the meantime.
 */
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/SafeFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace core;
using namespace platform;
using orvello::test::readFile;
using orvello::test::TempDir;
namespace fs = std::filesystem;

namespace {

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns a string. After an error the test counts as failed, but the name is still
// returned and compared.
std::string seqName(const fs::path& folder, const char* base, const char* extension)
{
    Str255 name;
    EXPECT_EQ(mfp_Util_GetSeqFileName(folder, Str255(base), Str255(extension), name), noErr);
    return name.utf8();
}

} // namespace

TEST(SeqFileName, NumbersWithFourThenEightThenTwelveDigits)
{
    struct Case {
        std::uint32_t number;
        const char* suffix;
    };
    // The width changes only when the number no longer fits: 9999 keeps four digits, 10000 takes
    // eight, 100000000 takes twelve. The last value is one below the 32-bit maximum, so a
    // conversion through a signed 32-bit integer would show up as a wrong suffix.
    const Case cases[] = {{1, "_0001"}, {9999, "_9999"}, {10000, "_00010000"}, {99999999, "_99999999"},
        {100000000, "_000100000000"}, {4294967294u, "_004294967294"}};
    for (const Case& c : cases)
        EXPECT_EQ(SeqSuffix(c.number).toStdString(), c.suffix) << c.number;
}

TEST(SeqFileName, AStemIsTakenByTheCallersExtensionAnyProbedExtensionOrAFolder)
{
    struct Case {
        const char* existing; // ends with "/" for a folder
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, ".jpg", "IMG.jpg"},
        {"IMG.jpg", ".jpg", "IMG_0001.jpg"},
        {"IMG.pdf", ".tif", "IMG_0001.tif"}, // any picture or PDF of that stem counts
        {"IMG.jpeg", ".pdf", "IMG_0001.pdf"},
        {"IMG.bmp", "", "IMG_0001"},
        {"IMG.png", ".png", "IMG_0001.png"}, // the caller's own extension counts
        {"IMG.png", ".jpg", "IMG.jpg"}, // other extensions do not
        {"IMG.jpg/", ".jpg", "IMG_0001.jpg"}, // a folder of that name is taken too
        {"IMG/", "", "IMG_0001"},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so that a file from one case cannot take a name in the next.
        TempDir dir;
        if (c.existing) {
            const std::string existing = c.existing;
            if (existing.back() == '/')
                fs::create_directory(dir / existing.substr(0, existing.size() - 1));
            else
                dir.write(existing, "x");
        }
        EXPECT_EQ(seqName(dir.path(), "IMG", c.extension), c.expected)
            << (c.existing ? c.existing : "(empty)") << " with " << c.extension;
    }
}

TEST(SeqFileName, TakesTheFirstFreeNumberFromOne)
{
    // The plain name and number 2 are taken while number 1 is free: the search has to fill the
    // gap, not continue after the highest number.
    TempDir dir;
    dir.write("IMG.jpg", "");
    dir.write("IMG_0002.jpg", "");
    EXPECT_EQ(seqName(dir.path(), "IMG", ".jpg"), "IMG_0001.jpg");
    // A .tiff file takes the stem IMG_0001 for a .jpg caller as well, and 0002 is already in use,
    // so 0003 is next.
    dir.write("IMG_0001.tiff", "");
    EXPECT_EQ(seqName(dir.path(), "IMG", ".jpg"), "IMG_0003.jpg");
}

TEST(SeqFileName, GoesToEightDigitsAfter9999)
{
    TempDir dir;
    dir.write("IMG.jpg", "");
    // Uses up every four-digit number, so that the search must reach 10000 and switch to the wider
    // suffix.
    for (int n = 1; n <= 9999; ++n)
        dir.write(QString::asprintf("IMG_%04d.jpg", n).toStdString(), "");
    EXPECT_EQ(seqName(dir.path(), "IMG", ".jpg"), "IMG_00010000.jpg");
}

TEST(SeqFileName, ALongBaseNameKeepsItsNumberAndExtension)
{
    TempDir dir;
    const std::string base(250, 'a');
    // The substr call returns all 250 characters, so this file name has 254. With _0001 added it
    // would have 259, more than the 255 allowed; the base therefore has to lose at least four
    // characters, while the number and the extension stay whole.
    dir.write(base.substr(0, 251) + ".jpg", "");
    const std::string name = seqName(dir.path(), base.c_str(), ".jpg");
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(name.size() - 9), "_0001.jpg");
}

TEST(SeqFileName, MemoryCardCopiesKeepTheirOwnExtension)
{
    TempDir card;
    TempDir dest;
    const auto source = card.write("DSC_0001.JPG", "picture");
    QString name;
    ASSERT_EQ(mfp_Util_GetSeqFileNameForMemCard(FSRef::fromPath(source), FSRef {dest.path(), {}}, name), noErr);
    EXPECT_EQ(name, QStringLiteral("DSC_0001.JPG"));
    // The digits in the camera's name are part of the base: the next copy becomes DSC_0001_0001,
    // not DSC_0002.
    dest.write("DSC_0001.JPG", "earlier copy");
    ASSERT_EQ(mfp_Util_GetSeqFileNameForMemCard(FSRef::fromPath(source), FSRef {dest.path(), {}}, name), noErr);
    EXPECT_EQ(name, QStringLiteral("DSC_0001_0001.JPG"));
    // A PDF takes the stem for a JPG copy too, just as in the search by base name.
    dest.write("DSC_0001_0001.pdf", "");
    ASSERT_EQ(mfp_Util_GetSeqFileNameForMemCard(FSRef::fromPath(source), FSRef {dest.path(), {}}, name), noErr);
    EXPECT_EQ(name, QStringLiteral("DSC_0001_0002.JPG"));

    EXPECT_EQ(
        mfp_Util_GetSeqFileNameForMemCard(FSRef {card.path(), "gone.jpg"}, FSRef {dest.path(), {}}, name), fnfErr);
}

TEST(SeqFileName, HandOffNamesUseTodaysFolderOrTheWorkFolder)
{
    TempDir today;
    TempDir qpx;
    today.write("IMG.jpg", "");
    // These functions find their folders through process-wide state, so the old value is kept and
    // put back for later tests.
    const MFPGlobal saved = gMFPGlobal;
    gMFPGlobal.todayDir.dirID = today.path();
    gMFPGlobal.qpxDir.dirID = qpx.path();
    Str255 name;
    // IMG.jpg exists in today's folder but not in the work folder. A numbered name therefore shows
    // that the first folder was searched, and the plain name that the second was.
    ASSERT_EQ(mfp_Util_GetDocumentFileNameForAESend(name, Str255(".jpg")), noErr);
    EXPECT_EQ(name.utf8(), "IMG_0001.jpg");
    ASSERT_EQ(mfp_Util_GetDocumentFileNameForAESend2(name, Str255(".jpg")), noErr);
    EXPECT_EQ(name.utf8(), "IMG.jpg");
    // For the third function the name is input as well as output: it carries the base in and the
    // complete file name out.
    name = Str255("Receipt");
    ASSERT_EQ(mfp_Util_GetDocumentFileNameForAESend3(name, Str255(".pdf")), noErr);
    EXPECT_EQ(name.utf8(), "Receipt.pdf");
    gMFPGlobal = saved;
}

// A name pasted with a NUL once made every candidate name the folder itself,
// which exists, and the search ran through the whole 32-bit counter.
TEST(SeqFileName, ANameThatCannotNameAFileEndsTheSearchAsTaken)
{
    TempDir dir;
    dir.write("IMG.pdf", "a PDF");
    // The explicit lengths keep the NUL inside the views. Built from the literals alone, they
    // would end at the NUL and test an empty name and a plain IMG.
    const std::string_view nul("\0pasted", 7);
    const std::string_view inner("IMG\0x", 5);
    for (const std::string_view base : {nul, inner, std::string_view("a/b")}) {
        Str255 name("unchanged");
        // Cutting the second name at its NUL would give IMG and find the free IMG_0001.pdf. The
        // expected dupFNErr shows that the name is refused and not shortened; the other function
        // reports the same refusal as an empty result.
        EXPECT_EQ(mfp_Util_GetSeqFileName(dir.path(), Str255(base), Str255(".pdf"), name), dupFNErr);
        EXPECT_TRUE(mfp_Util_GetSeqFileNameReal(dir.path(), Str255(base), Str255(".pdf")).isEmpty());
    }
    EXPECT_EQ(orvello::test::filesIn(dir.path()), 1);
}

TEST(RenameFile, NeverOverwritesAFileThatAppearedMeanwhile)
{
    TempDir dir;
    Str255 wanted;
    // The folder is still empty here, so the plain name is proposed, and no file is made to hold
    // it.
    ASSERT_EQ(mfp_Util_GetSeqFileName(dir.path(), Str255("IMG"), Str255(".jpg"), wanted), noErr);
    ASSERT_EQ(wanted.utf8(), "IMG.jpg");

    auto temp = TempFile::create(dir.path());
    ASSERT_TRUE(temp);
    ASSERT_EQ(temp->write("our picture"), noErr);
    ASSERT_EQ(temp->commitNoReplace(dir / ".writing.jpg"), noErr);

    // Another program saves under the chosen name while we write.
    dir.write("IMG.jpg", "their picture");
    // The target goes in as the wanted name and comes back as the name really used, so a caller
    // has to read it again after the rename.
    FSSpec target {dir.path(), wanted.utf8()};
    ASSERT_EQ(mfp_Util_RenameFile(FSSpec {dir.path(), ".writing.jpg"}, target), noErr);
    EXPECT_EQ(target.name, "IMG_0001.jpg");
    EXPECT_EQ(readFile(dir / "IMG.jpg"), "their picture");
    EXPECT_EQ(readFile(dir / "IMG_0001.jpg"), "our picture");
    EXPECT_FALSE(fs::exists(dir / ".writing.jpg"));
}

TEST(RenameFile, NumberedNamesThatAreTakenAreSkippedAndFailuresReported)
{
    TempDir dir;
    dir.write("IMG_0001.jpg", "first");
    dir.write("IMG.jpg", "base");
    const auto temp = dir.write("tmp1", "new");
    // The wanted name already ends in a number. That number is replaced, giving IMG_0002, rather
    // than extended to IMG_0001_0001.
    FSSpec target {dir.path(), "IMG_0001.jpg"};
    ASSERT_EQ(mfp_Util_RenameFile(FSSpec::fromPath(temp), target), noErr);
    EXPECT_EQ(target.name, "IMG_0002.jpg");
    EXPECT_EQ(readFile(dir / "IMG_0001.jpg"), "first");

    FSSpec again {dir.path(), "IMG.jpg"};
    EXPECT_EQ(mfp_Util_RenameFile(FSSpec {dir.path(), "missing"}, again), fnfErr);
    // This variant answers a failure with a null value. It also returns null for a file that
    // already has its name, so null alone does not tell the two apart.
    EXPECT_TRUE(mfp_Util_RenameFileSub(FSSpec {dir.path(), "missing"}, again).isNull());
}

TEST(RenameFile, AFileThatAlreadyHasTheNameStays)
{
    TempDir dir;
    const auto file = dir.write("IMG.jpg", "x");
    // Source and target are the same file. Treated as an ordinary collision, the file would be in
    // its own way and end up as IMG_0001.jpg.
    FSSpec target = FSSpec::fromPath(file);
    EXPECT_TRUE(mfp_Util_RenameFileSub(FSSpec::fromPath(file), target).isNull());
    EXPECT_EQ(mfp_Util_RenameFile(FSSpec::fromPath(file), target), noErr);
    EXPECT_EQ(target, FSSpec::fromPath(file));
}

TEST(UniqueFileName, TemporaryNamesCannotBePredicted)
{
    // Equal arguments must still give different names. Only the hexadecimal number in front and
    // the extension at the end are fixed.
    Str255 first, second;
    mfp_Util_MakeUniqueFileName(first, 0xbeef, Str255(".jpg"));
    mfp_Util_MakeUniqueFileName(second, 0xbeef, Str255(".jpg"));
    EXPECT_NE(first, second);
    EXPECT_EQ(first.utf8().substr(0, 4), "beef");
    EXPECT_EQ(first.utf8().substr(first.length() - 4), ".jpg");
}
