// What the task actions check before a dialog and what they store after it.

#include "SaveFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pdfedit/PdfEditServices.h"
#include "platform/emitra/CEmitra.h"
#include "platform/fundora/Region.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/PreferenceManager.h"

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// The editor as the save engine sees it: it notes the files it was opened on.
class RecordingEditor : public pdfedit::MFPPDFEditWindow {
public:
    bool isVisible() const override { return false; }
    void openWindowWithFiles(const QStringList& files) override { openedFiles = files; }
    QStringList openedFiles;
};

// Installs the recording editor as the program's editor for the length of a test. The destructor
// body takes it out again before m_editor is destroyed, since install is given only its address.
class ActionChecksTest : public SaveFixture {
protected:
    ActionChecksTest() { pdfedit::MFPPDFEditWindow::install(&m_editor); }
    ~ActionChecksTest() override { pdfedit::MFPPDFEditWindow::install(nullptr); }

    RecordingEditor m_editor;

    // A 1-bit PNG: large pictures stay small on disk.
    QString bilevel(const std::string& name, int width, int height)
    {
        // One bit per pixel also keeps memory low: 10500 × 10500 takes about 14 MB, where 32 bits
        // would take some 440 MB.
        QImage image(width, height, QImage::Format_Mono);
        // A new QImage holds undefined pixels; one value throughout makes the file predictable and
        // lets it compress well.
        image.fill(0);
        const QString path = qdir("src") + "/" + QString::fromStdString(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(ActionChecksTest, SizeLimitsOfPictAndPdf)
{
    struct Case {
        int width;
        int height;
        std::int32_t kind;
        bool passes;
        const char* alert;
    };
    // The pairs sit on both sides of each limit: PICT passes at 4095 and fails at 4096, a width
    // JPEG accepts. The PDF kinds pass with both sides at 10500 and fail when either one reaches
    // 10501.
    const Case cases[] = {
        {4096, 1, kKindPICT, false, "IDS_ERROR13_MSG_2"},
        {4095, 1, kKindPICT, true, nullptr},
        {4096, 1, kKindJPEG, true, nullptr},
        {10501, 1, kKindPDF, false, "IDS_ERROR4_MSG_4"},
        {1, 10501, kKindMultiPDF, false, "IDS_ERROR4_MSG_4"},
        {10500, 10500, kKindAddPDF, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " kind " << c.kind);
        m_list->deleteAll();
        add(bilevel("wide.png", c.width, c.height));
        // Alerts pile up over the cases, so only those after this mark belong to the current one.
        const qsizetype before = alertKeys().size();
        EXPECT_EQ(m_engine.mValidateImageSize(&m_view, c.kind, nullptr, nullptr, nullptr), c.passes);
        const QStringList keys = alertKeys().mid(before);
        EXPECT_EQ(keys, c.alert ? QStringList {c.alert} : QStringList {});
    }
}

TEST_F(ActionChecksTest, TheFirstRefusalOfAnOptionSticks)
{
    add(picture("a.png", 10, 10));
    add(picture("b.png", 10, 10));
    add(picture("c.png", 10, 10));
    // The middle picture has an unusable resolution and no high compression.
    m_engine.services().checkResolutionAvailable = [](const platform::FSSpec& file) { return file.name != "b.png"; };
    m_engine.services().pdfHighCompressionAvailable = [](const platform::FSSpec& file) { return file.name != "b.png"; };
    bool high = false;
    bool detail = false;
    // A refused option does not fail the check as a whole: the answer stays true, and the third
    // picture, which would allow both options, does not bring them back.
    EXPECT_TRUE(m_engine.mValidateImageSize(&m_view, kKindPDF, nullptr, &high, &detail));
    EXPECT_FALSE(high);
    EXPECT_FALSE(detail);
}

TEST_F(ActionChecksTest, RefusalsBeforeAnyDialog)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        std::function<void(ActionChecksTest&)> prepare;
        void (SaveEngine::*action)(pictureview::PicGridModel*);
        const char* alert;
    };
    // Each case fills the emptied list through prepare and then calls its action, which must show
    // that one alert and go no further. The mode is set before prepare, as the same action checks
    // different things in different modes.
    const Case cases[] = {
        {"nothing checked", core::kMediaDocument, [](ActionChecksTest& t) { t.add(t.picture("a.png", 5, 5), false); },
            &SaveEngine::mAct_SaveStd, "IDS_ERROR9_MSG_1"},
        {"nothing checked for mail", core::kMediaFilm, [](ActionChecksTest&) {}, &SaveEngine::mAct_Mail,
            "IDS_ERROR9_MSG_1"},
        {"1000 to mail", core::kMediaDocument,
            [](ActionChecksTest& t) {
                // The paths p0.jpg to p999.jpg name files that are never written, so the refusal
                // comes from their number alone.
                for (int i = 0; i < 1000; ++i)
                    t.add(t.qdir("src") + QString("/p%1.jpg").arg(i));
            },
            &SaveEngine::mAct_Mail, "IDS_ERROR9_MSG_11"},
        {"a card TIFF to mail", core::kMediaMemoryCard,
            [](ActionChecksTest& t) {
                // The JPEG is there to show that a single TIFF among the checked pictures refuses
                // the whole mail.
                t.add(t.picture("a.jpg", 5, 5));
                t.add(t.picture("b.tif", 5, 5));
            },
            &SaveEngine::mAct_Mail, "IDS_ERROR9_MSG_40"},
        {"a foreign PDF to the editor", core::kMediaDisk,
            [](ActionChecksTest& t) {
                t.write("src/foreign.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n");
                t.add(t.qdir("src") + "/foreign.pdf");
            },
            &SaveEngine::mAct_SavePDF, "IDS_SAVEPDF_MSG_26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_list->deleteAll();
        core::gMFPGlobal.MediaMode = c.mode;
        c.prepare(*this);
        const qsizetype before = alertKeys().size();
        // The editor lives as long as the test, so files noted in an earlier case are cleared
        // first.
        m_editor.openedFiles.clear();
        (m_engine.*c.action)(&m_view);
        EXPECT_EQ(alertKeys().mid(before), QStringList {c.alert});
        EXPECT_FALSE(m_engine.hasPendingRun());
        // The dialog ports are shared objects that count their starts, so 0 shows that the refusal
        // came before a dialog.
        EXPECT_EQ(MailSendDialogPort::shared().script.timesStarted, 0);
        EXPECT_EQ(MailSendNonJPEGDialogPort::shared().script.timesStarted, 0);
        EXPECT_TRUE(m_editor.openedFiles.isEmpty());
    }
}

TEST_F(ActionChecksTest, TheDiskModeHandsTheFilesToThePDFEditor)
{
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    const QString a = picture("a.jpg", 5, 5);
    const QString b = picture("b.png", 5, 5);
    add(a);
    add(qdir("src") + "/unchecked.jpg", false);
    add(b);
    m_engine.mAct_SavePDF(&m_view);
    // Only checked pictures are handed over, in the order of the list, and the unchecked one
    // between them is left out.
    EXPECT_EQ(m_editor.openedFiles, (QStringList {a, b}));
    EXPECT_EQ(SavePDFDialogPort::shared().script.timesStarted, 0);
    // The editor takes over from here, so the engine keeps no run of its own waiting.
    EXPECT_FALSE(m_engine.hasPendingRun());
}

TEST_F(ActionChecksTest, ACardSaveStoresNoSearchableAndTheSystemRegion)
{
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    platform::GeneralPref pref;
    // Stored as 1, and the region as 3, so that the values read back later show that the save
    // replaced them.
    pref.searchablePDF[0] = 1;
    pref.ocrRegionCode[0] = 3;
    platform::PreferenceManager::sharedManager()->setPref(pref);
    add(picture("DSC1.jpg", 5, 5));
    SaveCardDialogPort& dialog = SaveCardDialogPort::shared();
    // A result of 1 accepts the dialog, and the answers below are then taken as the user's choice.
    dialog.script.result = 1;
    dialog.answers.destPath = qdir("dest");

    m_engine.mAct_SaveStd(&m_view);
    platform::GeneralPref stored;
    platform::PreferenceManager::sharedManager()->getPref(stored);
    EXPECT_EQ(stored.searchablePDF[0], 0);
    EXPECT_EQ(stored.ocrRegionCode[0], platform::SystemRegionCode());
    EXPECT_EQ(dialog.prepared.destDir, qdir("auto")); // always opens on the automatic save folder
    // The folder chosen in the dialog is remembered here, though the dialog itself opened on
    // another.
    EXPECT_EQ(core::gMFPGlobal.saveDirPaths[2], qdir("dest"));
}

TEST_F(ActionChecksTest, ACancelledDialogStoresNothingAndStartsNoRun)
{
    platform::GeneralPref pref;
    pref.jpegQuality[0] = 2;
    platform::PreferenceManager::sharedManager()->setPref(pref);
    add(picture("a.png", 5, 5));
    SavePCDialogPort& dialog = SavePCDialogPort::shared();
    dialog.script.result = 0;
    // Differs from the stored 2, so an answer taken over in spite of the cancel would show in the
    // last check.
    dialog.answers.jpegQuality = 0;
    // Runs while the dialog is still open, the one moment at which mGetHasDialog must say yes;
    // after the action it must say no again.
    dialog.script.beforeClose = [this] { EXPECT_TRUE(m_engine.mGetHasDialog()); };
    m_engine.mAct_SaveStd(&m_view);
    EXPECT_FALSE(m_engine.mGetHasDialog());
    EXPECT_FALSE(m_engine.hasPendingRun());
    platform::GeneralPref stored;
    platform::PreferenceManager::sharedManager()->getPref(stored);
    EXPECT_EQ(stored.jpegQuality[0], 2);
}

TEST_F(ActionChecksTest, MailingOnePictureOffersNoMultiPagePDF)
{
    add(picture("a.png", 5, 5));
    m_engine.mAct_Mail(&m_view);
    EXPECT_TRUE(MailSendDialogPort::shared().prepared.noMultiPDF);
    // The list is not emptied in between, so the second mail has two pictures and a multi-page PDF
    // becomes possible.
    add(picture("b.png", 5, 5));
    m_engine.mAct_Mail(&m_view);
    EXPECT_FALSE(MailSendDialogPort::shared().prepared.noMultiPDF);
}

} // namespace
