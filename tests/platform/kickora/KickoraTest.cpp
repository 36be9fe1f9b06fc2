/*
 * Follows the launcher from choosing an application to the arguments it is started with. Tests
 * write desktop entries into an ApplicationsFixture and let Kickora fill an ApplInfo by purpose,
 * creator or mail id. That ApplInfo then goes to sendOpenDocumentToSig_ApplInfo, while photo
 * printing starts through launchQPXEx. What was started is read back from the fixture's recording
 * scripts, and runs(n) has to wait for them because they write their files in processes of their
 * own.
 */
#include "platform/kickora/Kickora.h"

#include "ApplicationsFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::ApplInfo;
using platform::FourCharCode;
using platform::FSSpec;
using platform::Kickora;

std::vector<FSSpec> Specs(const QStringList& paths)
{
    std::vector<FSSpec> specs;
    for (const QString& path : paths)
        specs.push_back(FSSpec::fromPath(path));
    return specs;
}

TEST(Kickora, PurposesAreServedByMarkedEntriesFirst)
{
    orvello::test::ApplicationsFixture desktop;
    Kickora launcher;
    ApplInfo info;
    EXPECT_FALSE(launcher.getLaunchApplInfo(platform::kPurposeImageEdit, &info));
    EXPECT_FALSE(launcher.enableAppl(platform::kPurposeImageEdit));
    EXPECT_EQ(launcher.getLaunchAppl_Code2InstallName(platform::kPurposeImageEdit), "");

    // A commonly known editor serves the purpose…
    desktop.entry("gimp.desktop", "Name=Image editor\nExec=recorder %U\nMimeType=image/png;image/jpeg;\n", "sys");
    ASSERT_TRUE(launcher.getLaunchApplInfo(platform::kPurposeImageEdit, &info));
    EXPECT_EQ(info.appDispName, "Image editor");
    EXPECT_EQ(info.creator, FourCharCode("EDJO"));
    // %U takes many files in one start, which gives 1 here; the %f of the entry below gives 0.
    EXPECT_EQ(info.supportPluralFiles, 1);

    // …until an entry marks itself for it.
    desktop.entry("retouch.desktop",
        "Name=Retouch\nExec=recorder %f\nX-Orvello-Purpose=3\nX-Orvello-BitSample=8\n"
        "MimeType=application/pdf;image/tiff;text/plain;image/jpeg;image/x-pict;\n");
    ASSERT_TRUE(launcher.getLaunchApplInfo(platform::kPurposeImageEdit, &info));
    EXPECT_EQ(info.enable, 1);
    EXPECT_NE(info.alisH, 0u);
    EXPECT_EQ(info.spec.qpath(), desktop.path("data/applications/retouch.desktop"));
    EXPECT_EQ(info.appFileName, "retouch.desktop");
    // There are three slots, filled in the order the entry names its types. text/plain takes none,
    // so JPEG gets the third, and image/x-pict comes too late to fit.
    EXPECT_EQ(info.supportedFileTypes,
        (std::array<platform::OSType, 3> {FourCharCode("PDF "), FourCharCode("TIFF"), FourCharCode("JPEG")}));
    EXPECT_EQ(info.supportPluralFiles, 0);
    EXPECT_EQ(info.supportedBitSample, 8);
    EXPECT_TRUE(launcher.existAppl(platform::kPurposeImageEdit));

    // Entries that cannot start are no application.
    desktop.entry("ocr.desktop", "Name=Reader\nExec=\"unclosed %F\nX-Orvello-Purpose=4\n");
    // The unclosed quote makes the Exec line impossible to split, so the purpose mark alone does
    // not help.
    EXPECT_FALSE(launcher.getLaunchApplInfo(platform::kPurposeOCR, &info));
    desktop.entry("label.desktop", "Name=Labels\nExec=recorder %F\nTryExec=not-installed\nX-Orvello-Creator=TUVA\n");
    // The creator TUVA ties this entry to the disc label purpose without a purpose mark.
    // enableAppl is content with the entry, while existAppl also needs the TryExec program to be
    // installed.
    EXPECT_TRUE(launcher.enableAppl(platform::kPurposeDiscLabel));
    EXPECT_FALSE(launcher.existAppl(platform::kPurposeDiscLabel));
}

TEST(Kickora, CreatorsMapToPurposes)
{
    orvello::test::ApplicationsFixture desktop;
    Kickora launcher;
    const struct {
        const char* creator;
        int purpose;
    } table[] = {{"TUVA", 2}, {"ZWTA", 2}, {"EDJO", 3}, {"OXBE", 4}, {"nQrT", 4}, {"XQRT", 4}, {"wTfH", 4}, {"mfpA", 0},
        {"????", 0}};
    // The cast turns the table's pointer back into the five-byte array that FourCharCode is built
    // from, so each creator here must be exactly four characters and the closing zero.
    for (const auto& row : table)
        EXPECT_EQ(launcher.getPurposeIDFromCreator(FourCharCode(*reinterpret_cast<const char(*)[5]>(row.creator))),
            row.purpose)
            << row.creator;

    ApplInfo info;
    EXPECT_FALSE(launcher.getApplInfoByCreator(FourCharCode("ZWTA"), &info));
    desktop.entry("labels.desktop", "Name=Labels\nExec=recorder %F\nX-Orvello-Creator=TUVA\n");
    // TUVA and ZWTA share purpose 2, so the entry marked TUVA answers for ZWTA as well, and info
    // carries the creator that was asked for.
    ASSERT_TRUE(launcher.getApplInfoByCreator(FourCharCode("ZWTA"), &info));
    EXPECT_EQ(info.creator, FourCharCode("ZWTA"));
    EXPECT_EQ(info.appDispName, "Labels");
    EXPECT_FALSE(launcher.getApplInfoByCreator(FourCharCode("abcd"), &info));
}

TEST(Kickora, FilesReachTheApplicationAsSeparateArguments)
{
    orvello::test::ApplicationsFixture desktop;
    Kickora launcher;
    desktop.entry("each.desktop", "Name=Each\nExec=recorder --one %f\nX-Orvello-Purpose=3\n");
    ApplInfo info;
    ASSERT_TRUE(launcher.getLaunchApplInfo(platform::kPurposeImageEdit, &info));

    const QStringList files {desktop.path("a.jpg"), desktop.path("-x; rm y.jpg"), desktop.path("c d.jpg")};
    const auto specs = Specs(files);
    // The entry's %f takes one file, so three files mean three starts, each with --one and a
    // single path.
    EXPECT_EQ(launcher.sendOpenDocumentToSig_ApplInfo(info, specs, 3), platform::noErr);
    const auto runs = desktop.runs(3);
    ASSERT_EQ(runs.size(), 3);
    QStringList seen;
    for (const QStringList& run : runs) {
        ASSERT_EQ(run.size(), 2);
        EXPECT_EQ(run.front(), "--one");
        seen << run.back();
    }
    // The recorder's files are named by process id, so their order need not follow the order of
    // the files sent. Both sides are sorted before comparing.
    seen.sort();
    QStringList expected = files;
    expected.sort();
    EXPECT_EQ(seen, expected);

    // Relative paths could read as options: nothing starts.
    const std::vector<FSSpec> relative {FSSpec::fromPath(QString("-rf"))};
    EXPECT_NE(launcher.sendOpenDocumentToSig_ApplInfo(info, relative, 1), platform::noErr);
    // An application that has gone answers a failure, so callers alert.
    ApplInfo gone = info;
    // spec holds the path of the desktop entry. Only that path is changed, so the failure comes
    // from the absent entry while the rest of info still looks usable.
    gone.spec = FSSpec::fromPath(desktop.path("data/applications/missing.desktop"));
    EXPECT_NE(launcher.sendOpenDocumentToSig_ApplInfo(gone, specs, 3), platform::noErr);
}

TEST(Kickora, PhotoPrintingStartsWithItsMode)
{
    orvello::test::ApplicationsFixture desktop;
    Kickora launcher;
    // With no entry marked for photo printing there is nothing to start.
    EXPECT_EQ(launcher.launchQPXEx(4, {"/p/a.jpg"}), platform::fnfErr);
    const QString entry =
        desktop.entry("photo.desktop", "Name=Photo print\nExec=recorder %F\nX-Orvello-PhotoPrint=true\n");
    EXPECT_TRUE(launcher.isQPXExAtPath(entry));
    EXPECT_FALSE(launcher.isQPXExAtPath(desktop.recorder()));
    EXPECT_TRUE(launcher.enableAppl(platform::kPurposePhotoPrint));
    // Mode 0 becomes --album ahead of the files. %F takes both pictures in one start, so a single
    // run is awaited.
    EXPECT_EQ(launcher.launchQPXEx(0, {"/p/a.jpg", "/p/b.jpg"}), platform::noErr);
    EXPECT_EQ(desktop.runs(1), (QList<QStringList> {{"--album", "/p/a.jpg", "/p/b.jpg"}}));
}

TEST(Kickora, MailListPutsTheDefaultFirstAndKeepsWhatTheUserAdded)
{
    orvello::test::ApplicationsFixture desktop;
    desktop.entry("alpha.desktop", "Name=Alpha Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n", "sys");
    desktop.entry("zeta.desktop", "Name=Zeta Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n", "sys");
    // This entry lacks the mailto type and must stay out of the list, which leaves two mailers.
    desktop.entry("viewer.desktop", "Name=Viewer\nExec=recorder %f\nMimeType=image/jpeg;\n", "sys");
    desktop.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=zeta.desktop\n");
    const QString added = desktop.script("my-mailer");

    Kickora launcher;
    EXPECT_EQ(launcher.mailApplH(), nullptr);
    launcher.updateMailApplInfo(nullptr);
    ASSERT_EQ(launcher.mailApplEntry(), 2);
    // zeta stands before alpha, against the order of their names, because mimeapps.list makes it
    // the default.
    EXPECT_EQ(launcher.mailApplH()->at(0).file.qpath(), desktop.path("sys/applications/zeta.desktop"));
    EXPECT_EQ(launcher.mailApplH()->at(1).file.qpath(), desktop.path("sys/applications/alpha.desktop"));

    // Editing works on a copy, which setNewMailApplH puts in place afterwards.
    std::optional<platform::MailApplList> edited = launcher.copyMailApplInfo(launcher.mailApplH());
    ASSERT_TRUE(edited);
    EXPECT_NE(launcher.addMailApplInfoByFS(&*edited, FSSpec::fromPath(desktop.path("nothing-here"))), platform::noErr);
    EXPECT_EQ(launcher.addMailApplInfoByFS(&*edited, FSSpec::fromPath(added)), platform::noErr);
    // Index 1 is alpha, so zeta and the added program remain. Index 5 lies past the end and is
    // refused.
    EXPECT_EQ(launcher.removeMailApplInfoByFS(&*edited, 1, true), platform::noErr);
    EXPECT_NE(launcher.removeMailApplInfoByFS(&*edited, 5, true), platform::noErr);
    launcher.setNewMailApplH(*edited, std::int32_t(edited->size()));
    EXPECT_EQ(launcher.mailApplEntry(), 2);
    const std::int32_t addedId = edited->back().id;

    // Another run finds the system's entries again and the one the user added,
    // under the same ids.
    Kickora next;
    next.updateMailApplInfo(nullptr);
    // alpha was removed from the list but its entry is still installed, so it comes back: zeta,
    // alpha and the added program make three.
    ASSERT_EQ(next.mailApplEntry(), 3);
    EXPECT_EQ(next.mailApplH()->at(2).file.qpath(), added);
    EXPECT_EQ(next.mailApplH()->at(2).id, addedId);
    EXPECT_EQ(next.mailApplH()->at(0).id, launcher.mailApplH()->at(0).id);

    ApplInfo mailer;
    // Mailers are asked for by id, not by position, and -1 belongs to none of them.
    EXPECT_FALSE(next.getMailerApplSpec(&mailer, -1));
    ASSERT_TRUE(next.getMailerApplSpec(&mailer, next.mailApplH()->at(1).id));
    EXPECT_EQ(mailer.appDispName, "Alpha Mail");
}

TEST(Kickora, MailGoesOutAsOneMessage)
{
    orvello::test::ApplicationsFixture desktop;
    // The fixture's bin folder comes first on PATH, so this recording script is found before an
    // installed xdg-email.
    desktop.script("xdg-email");
    desktop.entry("default.desktop", "Name=Default\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.entry("other.desktop", "Name=Other\nExec=recorder --compose %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=default.desktop\n");
    Kickora launcher;
    launcher.updateMailApplInfo(nullptr);
    ASSERT_EQ(launcher.mailApplEntry(), 2);
    const auto files = Specs({"/m/a.jpg", "/m/b c.pdf"});

    // The default mail program through the desktop's mail helper.
    ApplInfo mailer;
    ASSERT_TRUE(launcher.getMailerApplSpec(&mailer, launcher.mailApplH()->at(0).id));
    EXPECT_EQ(launcher.sendOpenDocumentToSig_ApplInfo(mailer, files, 2), platform::noErr);
    // The helper gets plain paths, each after its own --attach. The entry's Exec line plays no
    // part, or the recorder would have logged a mailto URL.
    EXPECT_EQ(desktop.runs(1), (QList<QStringList> {{"--attach", "/m/a.jpg", "--attach", "/m/b c.pdf"}}));

    // Another one gets one mailto URL carrying both attachments.
    ASSERT_TRUE(launcher.getMailerApplSpec(&mailer, launcher.mailApplH()->at(1).id));
    EXPECT_EQ(launcher.sendOpenDocumentToSig_ApplInfo(mailer, files, 2), platform::noErr);
    // runs counts from the start of the test, so the helper's start is still included. The new one
    // is picked out by its --compose argument.
    const auto runs = desktop.runs(2);
    ASSERT_EQ(runs.size(), 2);
    const QStringList& compose = runs.at(0).front() == "--compose" ? runs.at(0) : runs.at(1);
    ASSERT_EQ(compose.size(), 2);
    // The space is percent-encoded, so b c.pdf becomes b%20c.pdf.
    EXPECT_EQ(compose.at(1), "mailto:?attach=file:///m/a.jpg&attach=file:///m/b%20c.pdf");
}

} // namespace
