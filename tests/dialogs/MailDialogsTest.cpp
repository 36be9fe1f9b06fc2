/*
 * Checks how the mail dialogs turn their arguments, stored preferences and the installed mail
 * programs into control states, and what OK answers from those controls. Most tests follow one
 * pattern: mInitDlog or mInitDlogForPushScan fills the controls, the test changes them as a user
 * would, ok() stores the answers, and the mGet methods are read. Changing a control's field does
 * not run its action, so tests call the mAct method themselves where the reaction matters. The
 * last test does the same with the separate dialog for other pictures.
 */
#include "DialogsFixture.h"

#include "dialogs/SaveRules.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpMailSendNonJPEGDlogDelegate.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fundora/FileUtil.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/PreferenceManager.h"

using namespace dialogs;

class MailDialogsTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        mail = mfpMailSendDlogDelegate::shared();
        host = &scripted(*mail);
    }

    // Two mail programs of the desktop (the second is the default, listed
    // first) and one the user added whose file has gone.
    void installMailPrograms()
    {
        desktop.entry("alpha.desktop", "Name=Alpha Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
        desktop.entry("zeta.desktop", "Name=Zeta Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
        // Naming zeta as the default puts it at index 0 and alpha at index 1, the reverse of their
        // alphabetical order.
        desktop.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=zeta.desktop\n");
        std::filesystem::create_directories(platform::ConfigFolder());
        // The stored list names a file that is never created, which gives the third entry. It has
        // to be written before updateMailApplInfo reads it.
        ASSERT_EQ(platform::plist::writeFile(
                      platform::ConfigFolder() / "MailApplications.plist", QVariantList {path("gone-mailer")}),
            platform::noErr);
        launcher->updateMailApplInfo(nullptr);
        // The entries are now Zeta 0, Alpha 1 and gone-mailer 2. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(launcher->mailApplEntry(), 3);
        ASSERT_FALSE(launcher->mailApplH()->at(2).preselectable);
    }
    std::int32_t idAt(int entry) const { return launcher->mailApplH()->at(std::size_t(entry)).id; }

    // Starts the dialog the way callers other than the picture view do. Only the kind, the two
    // flags and the wanted mailer id vary; the default of -1 asks for no particular program.
    void initForOthers(int fileKind, bool noMultiPDF, bool noJpeg, int mailer = -1)
    {
        mail->mInitDlogForPushScan(QStringLiteral("Scan"), root(), fileKind, noMultiPDF, 2, mailer, false, 1, 1, 0,
            nullptr, QStringLiteral("Mail"), noJpeg);
    }

    mfpMailSendDlogDelegate* mail = nullptr;
    ScriptedHost* host = nullptr;
};

TEST_F(MailDialogsTest, KindItemsFollowTheTwoFlags)
{
    // The keys and kinds run in parallel: the item at index i shows keys[i] and stands for
    // kinds[i]. Because the flags drop items, the same index can mean different kinds: item 0 is
    // kind 0 with JPEG offered and kind 3 without it.
    struct Case {
        bool noMultiPDF;
        bool noJpeg;
        std::vector<const char*> keys;
        std::vector<int> kinds;
        int pictureViewItem; // preselected by the picture view's path
    };
    const Case cases[] = {
        {false, false, {"IDS_DLG6_MSG_2", "IDS_KEEP1_MSG_11", "IDS_KEEP1_MSG_12"}, {0, 3, 4}, 0},
        {false, true, {"IDS_KEEP1_MSG_11", "IDS_KEEP1_MSG_12"}, {3, 4}, 1},
        {true, false, {"IDS_DLG6_MSG_2", "IDS_KEEP1_MSG_11"}, {0, 3}, 0},
        {true, true, {"IDS_KEEP1_MSG_11"}, {3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noMultiPDF << c.noJpeg);
        // The file kind passed is 0 in each case. Where JPEG is not offered but kind 4 is, item 1
        // is selected rather than the first one. The name loses its extension and trailing digits,
        // so IMG_0012.jpg becomes IMG_.
        mail->mInitDlog(QStringLiteral("IMG_0012.jpg"), QString(), 0, c.noMultiPDF, c.noJpeg, 0, false, 0, 1, 0,
            nullptr, QStringLiteral("Mail"));
        QStringList keys;
        for (const char* key : c.keys)
            keys << text(key);
        EXPECT_EQ(mail->kindPop.titles(), keys);
        EXPECT_EQ(mail->kindPop.selected, c.pictureViewItem);
        EXPECT_EQ(mail->controls.name, QStringLiteral("IMG_")) << "the stem of the scanned file's name";
        for (std::size_t item = 0; item < c.kinds.size(); ++item) {
            // Selecting each item in turn proves the mapping for the whole pop-up, not just for
            // the preselected item.
            mail->kindPop.selected = int(item);
            EXPECT_EQ(mail->mCurrentFilePopKindIdx2FileKind(), c.kinds[item]);
        }
    }
}

TEST_F(MailDialogsTest, OtherCallersPreselectByKind)
{
    struct Case {
        int fileKind;
        bool noMultiPDF;
        bool noJpeg;
        int kind;
    };
    // A kind that is not on offer falls back to 3: kind 4 does so when multi-page PDF is excluded,
    // and so does the unknown kind 7.
    const Case cases[] = {
        {4, false, true, 4},
        {4, true, false, 3},
        {3, false, false, 3},
        {0, false, false, 0},
        {7, false, true, 3},
    };
    for (const Case& c : cases) {
        initForOthers(c.fileKind, c.noMultiPDF, c.noJpeg);
        EXPECT_EQ(mail->mCurrentFilePopKindIdx2FileKind(), c.kind) << c.fileKind;
        EXPECT_EQ(mail->controls.name, QStringLiteral("Scan"));
    }
}

TEST_F(MailDialogsTest, PdfKindsAnswerNoSizeWhateverTheBoxShowed)
{
    struct Case {
        int fileKind;
        int changeFileSize;
        int fileSize;
    };
    for (const Case& c : {Case {0, 1, 2}, Case {3, -1, -1}, Case {4, -1, -1}}) {
        initForOthers(c.fileKind, false, false);
        // The box and the size are set even for PDF kinds, where they are disabled. OK must
        // therefore decide by kind: kind 0 answers 1 and 2 as set, while kinds 3 and 4 answer -1
        // for both.
        mail->controls.changeSizeBox.on = true;
        mail->controls.sizePop.selected = 2;
        mail->ok();
        ASSERT_EQ(host->lastStop, 1);
        EXPECT_EQ(mail->mGetFileKind(), c.fileKind);
        EXPECT_EQ(mail->mGetChangeFileSize(), c.changeFileSize);
        EXPECT_EQ(mail->mGetFileSize(), c.fileSize);
    }
    initForOthers(3, false, false);
    EXPECT_FALSE(mail->controls.changeSizeBox.enabled);
    EXPECT_FALSE(mail->controls.sizePop.enabled);
    EXPECT_FALSE(mail->controls.jpegButton.shown());
    EXPECT_TRUE(mail->pdfButton.shown());
}

TEST_F(MailDialogsTest, TheDestinationIsAlwaysTodaysSubfolder)
{
    initForOthers(0, false, false);
    // The field shows today's subfolder, but after OK mGetDestPath gives the folder the dialog was
    // started with, without the subfolder.
    EXPECT_EQ(mail->controls.destPath, platform::mfp_File_MakePathTodaySubDir(kTodayMail, root()));
    mail->ok();
    EXPECT_EQ(mail->mGetDestPath(), root());
    // A file where today's subfolder would go refuses OK.
    const QString today = platform::mfp_File_MakePathTodaySubDir(kTodayMail, root());
    // Cutting the root and the slash after it leaves the relative path that home.write takes.
    home.write(today.mid(root().size() + 1).toStdString(), "x");
    // The first OK left 1 here, so it is reset to show that the refused OK does not stop the
    // panel.
    host->lastStop = -1;
    mail->ok();
    EXPECT_EQ(host->lastStop, -1);
    EXPECT_EQ(shownAlerts().back(), std::make_pair(2, text("IDS_ERROR9_MSG_10")));
}

TEST_F(MailDialogsTest, MailProgramsArePreselectedByIdWhenTheyMayBe)
{
    installMailPrograms();
    struct Case {
        const char* label;
        int wanted; // entry whose id is wanted; -1 an id nobody has
        int selected;
    };
    const Case cases[] = {
        {"the default", 0, 0},
        {"the other", 1, 1},
        {"a gone program", 2, 3},
        {"nobody", -1, 3},
    };
    // The pop-up holds the three programs and a last item, index 3, that stands for none. Entry 2
    // may not be preselected because its file has gone, so asking for its id lands on item 3, just
    // as an unknown id does, and OK then answers -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        initForOthers(0, false, false, c.wanted >= 0 ? idAt(c.wanted) : 12345);
        ASSERT_EQ(mail->controls.mailPop.count(), 4);
        EXPECT_EQ(mail->controls.mailPop.title(0), QStringLiteral("Zeta Mail"));
        EXPECT_EQ(mail->controls.mailPop.title(3), text("IDS_CUSTOM1_MSG_9"));
        EXPECT_EQ(mail->controls.mailPop.selected, c.selected);
        mail->ok();
        EXPECT_EQ(mail->mGetMailerKind(), c.selected < 3 ? idAt(c.selected) : -1);
    }
    initForOthers(0, false, false, idAt(1));
    mail->controls.mailPop.selected = 3;
    mail->ok();
    EXPECT_EQ(mail->mGetMailerKind(), -1) << "the last item is none, even with a list";
    // The ban covers preselection only: picked by hand, the same entry is accepted and its id is
    // returned.
    mail->controls.mailPop.selected = 2;
    mail->ok();
    EXPECT_EQ(mail->mGetMailerKind(), idAt(2)) << "the user may choose an entry that is not preselected";
}

TEST_F(MailDialogsTest, ThePictureViewPathTakesTheStoredChoices)
{
    installMailPrograms();
    platform::GeneralPref pref;
    pref.mailChangeFileSize = 0;
    pref.mailSizeIndex = 7; // not a size
    pref.mailApplication = idAt(1);
    // The preferences and the automatic save folder must be in place before mInitDlog, which reads
    // both. The folder argument is passed over in favour of autoSaveDir.
    platform::PreferenceManager::sharedManager()->setPref(pref);
    core::gMFPGlobal.autoSaveDir.pathNSStr = root();
    mail->mInitDlog(QStringLiteral("Photo"), QStringLiteral("/ignored"), 4, false, false, 0, false, 1, 1, 0, nullptr,
        QStringLiteral("Mail"));
    EXPECT_EQ(mail->controls.mailPop.selected, 1);
    EXPECT_FALSE(mail->controls.changeSizeBox.on);
    EXPECT_FALSE(mail->controls.sizePop.enabled);
    EXPECT_EQ(mail->controls.sizePop.selected, 1) << "a stored size outside the list selects the default";
    EXPECT_EQ(mail->controls.destPath, platform::mfp_File_MakePathTodaySubDir(kTodayMail, root()));
    mail->controls.changeSizeBox.on = true;
    // Ticking the box by its field leaves the size pop-up disabled until the action runs, so the
    // action is called as a click would.
    mail->mAct_ChangeFileSize();
    EXPECT_TRUE(mail->controls.sizePop.enabled);
    EXPECT_TRUE(mail->controls.sizeTitleBlack);
}

TEST_F(MailDialogsTest, OtherPicturesWithPdfFilesOfferNoReduction)
{
    // Three programs are installed, yet this dialog still answers -1 as its mailer, so the answer
    // does not come from an empty list.
    installMailPrograms();
    auto* other = &pictureViewDialogs->otherMail;
    ScriptedHost& otherHost = scripted(*other);
    core::gMFPGlobal.autoSaveDir.pathNSStr = root();
    struct Case {
        int changeFileSize;
        bool boxOn;
        bool boxEnabled;
        bool jpegShown;
        bool jpegEnabled;
        bool sizeEnabled;
    };
    // With -1 the box is off and disabled and the JPEG button is hidden. With 1 or 0 the box can
    // be used and the button is shown, but it is enabled only while the box is on.
    const Case cases[] = {
        {-1, false, false, false, true, false},
        {1, true, true, true, true, true},
        {0, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changeFileSize);
        other->mInitDlog(QStringLiteral("DSC_0001.JPG"), QString(), 2, false, c.changeFileSize);
        EXPECT_EQ(other->controls.changeSizeBox.on, c.boxOn);
        EXPECT_EQ(other->controls.changeSizeBox.enabled, c.boxEnabled);
        EXPECT_EQ(other->controls.jpegButton.shown(), c.jpegShown);
        // A hidden button's enabled state does not matter, so the value in the row for -1 is not
        // compared.
        if (c.jpegShown) {
            EXPECT_EQ(other->controls.jpegButton.enabled, c.jpegEnabled);
        }
        EXPECT_EQ(other->controls.sizePop.enabled, c.sizeEnabled);
        EXPECT_EQ(other->controls.name, QStringLiteral("DSC_"));
        other->ok();
        ASSERT_EQ(otherHost.lastStop, 1);
        // Unlike the other mail dialog, this one answers 0 rather than -1 when no reduction is
        // offered, and still reports the selected size.
        EXPECT_EQ(other->mGetChangeFileSize(), c.boxOn ? 1 : 0);
        EXPECT_EQ(other->mGetFileSize(), 2) << "the selected size in every case";
        EXPECT_EQ(other->mGetMailerKind(), -1);
    }
    // Started with the box on, then unticked: the action must lead to the same button state that
    // starting with 0 gives.
    other->mInitDlog(QStringLiteral("A"), QString(), 0, false, 1);
    other->controls.changeSizeBox.on = false;
    other->mAct_ChangeFileSize();
    EXPECT_TRUE(other->controls.jpegButton.shown());
    EXPECT_FALSE(other->controls.jpegButton.enabled);
}
