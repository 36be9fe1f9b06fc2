// Mail runs: which files are written, how they are reduced, and how they
// reach the mail application.

#include "ApplicationsFixture.h"
#include "SaveFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/emitra/CEmitra.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/HistoryManager.h"

#include <QFileInfo>

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Runs mail saves from start to finish against real files: a test adds picture records, scripts
// the dialog's answers, starts the run with mAct_Mail and ticks the queue until nothing is
// pending. The outcome is read from the dated sub-folder under "dest", from the recorded folder
// reveals and alerts, and in some tests from the command lines a launched program received. The
// dialog ports are shared objects, so answers have to be in place before mAct_Mail; SetUp puts
// them back to their defaults for each test.
class MailTest : public SaveFixture {
protected:
    // The -1 defaults stand for no mail application chosen and no size reduction. A reducing test
    // passes changeSize 1 and picks the limit with size, as in answerMail(kKindJPEG, -1, 1, 2).
    void answerMail(std::int32_t kind, std::int32_t mailer = -1, std::int32_t changeSize = -1, std::int32_t size = 0)
    {
        MailSendDialogPort& dialog = MailSendDialogPort::shared();
        dialog.script.result = 1;
        dialog.answers.fileName = "Mail";
        dialog.answers.destPath = qdir("dest");
        dialog.answers.fileKind = kind;
        dialog.answers.mailerKind = mailer;
        dialog.answers.changeFileSize = changeSize;
        dialog.answers.fileSize = size;
    }
    // A list holding a PDF brings up this other dialog, which has its own port; answers given to
    // MailSendDialogPort would not reach it.
    void answerNonJPEGMail(std::int32_t mailer = -1)
    {
        MailSendNonJPEGDialogPort& dialog = MailSendNonJPEGDialogPort::shared();
        dialog.script.result = 1;
        dialog.answers.fileName = "Mail";
        dialog.answers.destPath = qdir("dest");
        dialog.answers.mailerKind = mailer;
    }
    // The files the run wrote (mail goes into today's sub-folder of the chosen one).
    std::vector<std::string> written() const
    {
        // The order of directory_iterator is unspecified, so this counts on a single sub-folder in
        // "dest". Plain files beside it are passed over.
        for (const auto& entry : std::filesystem::directory_iterator(dir("dest")))
            if (entry.is_directory())
                return namesIn(entry.path());
        // With no sub-folder the result is an empty list, so a comparison with expected names
        // fails instead of stopping the test with an exception.
        return {};
    }
    // Two mail applications, the second not the default one (the default
    // would go through the desktop's own mail helper); answers the second.
    platform::MailApplEntry twoMailers(ApplicationsFixture& desktop, platform::Kickora& launcher)
    {
        desktop.entry("mailer.desktop", "Name=Mailer\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
        desktop.entry("other.desktop", "Name=Other\nExec=recorder --compose %u\nMimeType=x-scheme-handler/mailto;\n");
        desktop.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=other.desktop\n");
        // The entries and the default have to be on disk before this call, since the launcher's
        // list is filled here and read on the next lines.
        launcher.updateMailApplInfo(nullptr);
        // An ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_EQ(launcher.mailApplEntry(), 2);
        // The global holds a bare pointer, so the caller's launcher must live until the run has
        // ended.
        core::gMFPGlobal.launcher = &launcher;
        return launcher.mailApplH()->at(1);
    }
    std::filesystem::path today() const
    {
        // The same lookup as in written(), but it answers the folder itself; the path is empty
        // when the run made none.
        for (const auto& entry : std::filesystem::directory_iterator(dir("dest")))
            if (entry.is_directory())
                return entry.path();
        return {};
    }
};

TEST_F(MailTest, TiffAndPictBecomeJpegAndNoMailerRevealsTheFolder)
{
    add(picture("a.tif", 30, 20));
    add(picture("b.pct", 30, 20));
    // No mailer is chosen and SetUp left the global launcher null, so there is no program to hand
    // the files to and the folder is revealed.
    answerMail(kKindJPEG);
    m_engine.mAct_Mail(&m_view);
    runQueue();

    EXPECT_EQ(written(), (std::vector<std::string> {"Mail.jpg", "Mail_0001.jpg"}));
    EXPECT_EQ(readImage(QString::fromStdString((today() / "Mail_0001.jpg").string())).size(), QSize(30, 20));
    ASSERT_EQ(m_revealed.size(), 1);
    EXPECT_EQ(m_revealed[0], QString::fromStdString(today().string()));
    ASSERT_EQ(m_history.size(), 2u);
    EXPECT_EQ(m_history[0].type, platform::HistoryManager::mailHistoryKey);
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(MailTest, FromAFolderJpegStaysJpegAndPdfStaysPdf)
{
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    add(picture("a.jpg", 30, 20));
    const QString pdf = qdir("src") + "/doc.pdf";
    // The PDF is built from a 12 x 12 picture that is not added to the list, so the run has two
    // records: a.jpg and doc.pdf.
    std::filesystem::copy_file(std::filesystem::path(picture("p.png", 12, 12).toStdString()), dir("src") / "p2.png");
    ASSERT_EQ(platform::CEmitra::ExportToPDF(
                  {platform::FSSpec::fromPath(qdir("src") + "/p2.png")}, platform::FSSpec::fromPath(pdf), false, 0),
        platform::noErr);
    add(pdf);
    answerNonJPEGMail();
    m_engine.mAct_Mail(&m_view);
    EXPECT_EQ(MailSendNonJPEGDialogPort::shared().prepared.changeFileSize, -1); // no reduction with a PDF
    runQueue();
    // The number counts attachments across extensions: the PDF comes second and is Mail_0001.pdf,
    // although Mail.pdf would have been free.
    EXPECT_EQ(written(), (std::vector<std::string> {"Mail.jpg", "Mail_0001.pdf"}));
    EXPECT_EQ(m_engine.actions().size(), 0u);
}

TEST_F(MailTest, AReducedAttachmentKeepsItsAspect)
{
    add(picture("big.png", 2000, 1000));
    answerMail(kKindJPEG, -1, 1, 2);
    m_engine.mAct_Mail(&m_view);
    runQueue();
    ASSERT_EQ(written(), std::vector<std::string> {"Mail.jpg"});
    // The longer side goes from 2000 to 1024, a factor of 0.512, and the same factor takes 1000 to
    // 512.
    EXPECT_EQ(readImage(QString::fromStdString((today() / "Mail.jpg").string())).size(), QSize(1024, 512));
    // Reducing must not leave intermediate files in the work folder.
    EXPECT_TRUE(namesIn(dir("work")).empty());
}

TEST_F(MailTest, AFailedReductionDropsOnlyThatAttachment)
{
    add(picture("good.png", 100, 50));
    // The record is added before its file exists; the bytes written next are in place before the
    // run starts, so it is the reduction that fails on them.
    const int bad = add(qdir("src") + "/bad.png");
    write("src/bad.png", "not a picture");
    answerMail(kKindJPEG, -1, 1, 1);
    m_engine.mAct_Mail(&m_view);
    runQueue();

    EXPECT_EQ(written(), std::vector<std::string> {"Mail.jpg"});
    // The reduction's failure, then the message that this desktop has no mail program.
    ASSERT_EQ(alertKeys().size(), 2);
    EXPECT_TRUE(alertKeys()[1].startsWith(QStringLiteral("STR_MAIL_NO_DESKTOP_MAILER")))
        << alertKeys()[1].toStdString();
    // The failed picture loses its check mark but keeps its valid status, so it stays usable in
    // the list.
    EXPECT_FALSE(m_list->getPicDataH()[bad].checked);
    EXPECT_EQ(m_list->getPicDataH()[bad].status, platform::PicData::kValid);
    EXPECT_EQ(m_revealed.size(), 1);
}

// No mail program chosen: the desktop's own mail program gets every
// attachment through its mail helper, and no folder is shown besides.
TEST_F(MailTest, WithNoMailerChosenTheDesktopsMailProgramGetsTheAttachments)
{
    ApplicationsFixture desktop;
    platform::Kickora launcher;
    desktop.entry("mailer.desktop", "Name=Mailer\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.script("xdg-email");
    launcher.updateMailApplInfo(nullptr);
    core::gMFPGlobal.launcher = &launcher;

    add(picture("a.png", 20, 20));
    add(picture("b.png", 20, 20));
    answerMail(kKindJPEG);
    m_engine.mAct_Mail(&m_view);
    runQueue();

    const QList<QStringList> runs = desktop.runs(1);
    // Both attachments must travel in a single start of the helper, not one start each.
    ASSERT_EQ(runs.size(), 1);
    const QString folder = QString::fromStdString(today().string());
    EXPECT_EQ(runs[0], (QStringList {"--attach", folder + "/Mail.jpg", "--attach", folder + "/Mail_0001.jpg"}));
    EXPECT_TRUE(m_revealed.isEmpty());
    EXPECT_TRUE(alertKeys().isEmpty());
}

TEST_F(MailTest, AMailApplicationGetsOneStartWithEveryAttachment)
{
    ApplicationsFixture desktop;
    platform::Kickora launcher;
    const platform::MailApplEntry mailer = twoMailers(desktop, launcher);

    add(picture("a.png", 20, 20));
    add(picture("b.png", 20, 20));
    answerMail(kKindJPEG, mailer.id);
    m_engine.mAct_Mail(&m_view);
    runQueue();

    const QList<QStringList> runs = desktop.runs(1);
    ASSERT_EQ(runs.size(), 1);
    // The words are joined because this test leaves open how the paths are split over arguments.
    // "Mail.jpg" is not part of "Mail_0001.jpg", so each check below needs its own attachment.
    const QString arguments = runs[0].join(' ');
    EXPECT_TRUE(arguments.contains("Mail.jpg")) << arguments.toStdString();
    EXPECT_TRUE(arguments.contains("Mail_0001.jpg")) << arguments.toStdString();
    EXPECT_TRUE(m_revealed.isEmpty());
    EXPECT_TRUE(alertKeys().isEmpty());
}

TEST_F(MailTest, ARefusedStartIsReported)
{
    ApplicationsFixture desktop;
    platform::Kickora launcher;
    // The launcher has already read the entry, so the id stays known to it after the file behind
    // it is deleted.
    const platform::MailApplEntry mailer = twoMailers(desktop, launcher);
    // The application goes away before the mail is handed over.
    std::filesystem::remove(mailer.file.path());

    add(picture("a.png", 20, 20));
    answerMail(kKindJPEG, mailer.id);
    m_engine.mAct_Mail(&m_view);
    runQueue();
    EXPECT_EQ(alertKeys(), QStringList {"IDS_ERROR5_MSG_1"});
    // The attachment is written before the hand-over, and a refused start does not take it away.
    EXPECT_EQ(written(), std::vector<std::string> {"Mail.jpg"});
}

} // namespace
