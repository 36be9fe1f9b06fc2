// Mail with reduction: a scanned page goes to the user's mail program through
// the desktop's mail helper, reduced to the size the user chose in the mail
// dialog.
#include "JourneySupport.h"

#include "app/PictureViewConnections.h"
#include "dialogs/PictureViewDialogs.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace journey {
namespace {

QComboBox* popUpWithTip(QWidget* window, const char* tipKey)
{
    for (QComboBox* popUp : window->findChildren<QComboBox*>())
        if (popUp->toolTip() == platform::LocalizedString(QString::fromLatin1(tipKey)))
            return popUp;
    ADD_FAILURE() << "no pop-up " << tipKey;
    return nullptr;
}

class MailJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        m_alerts = showAlertsAsWindows();
        // The desktop's mail helper: records its arguments and keeps a copy
        // of each attachment, which the program may remove later.
        const fs::path bin = home() / "bin";
        fs::create_directories(bin);
        fs::create_directories(m_record);
        QFile helper(QString::fromStdString((bin / "xdg-email").string()));
        ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
        helper.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/argv'\n"
                                    "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" '%1/'; shift; done\n")
                         .arg(QString::fromStdString(m_record.string()))
                         .toUtf8());
        helper.close();
        helper.setPermissions(helper.permissions() | QFile::ExeOwner);
        // A mail program the desktop knows.
        fs::create_directories(home() / ".local/share/applications");
        QFile entry(QString::fromStdString((home() / ".local/share/applications/testmail.desktop").string()));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Test Mail\nExec=true\n"
                    "MimeType=x-scheme-handler/mailto;\n");
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
    }

    void TearDown() override
    {
        setenv("PATH", m_path.c_str(), 1);
        Journey::TearDown();
    }

    // The mail helper's copy of the file it was handed, once it is checked that
    // the helper was started with "--attach <absolute path>"; empty otherwise.
    fs::path attachedCopy() const
    {
        QFile argv(QString::fromStdString((m_record / "argv").string()));
        if (!argv.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the mail helper recorded no arguments";
            return {};
        }
        const QStringList arguments = QString::fromUtf8(argv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (arguments.size() != 2) {
            ADD_FAILURE() << "the mail helper's arguments: " << arguments.join(' ').toStdString();
            return {};
        }
        EXPECT_EQ(arguments[0], QStringLiteral("--attach"));
        EXPECT_TRUE(QDir::isAbsolutePath(arguments[1])) << arguments[1].toStdString();
        return m_record / QFileInfo(arguments[1]).fileName().toStdString();
    }

    const fs::path m_record = home() / "mailed";
    std::string m_path;
    std::shared_ptr<void> m_alerts;
};

// The page, the task panel's mail task, the mail dialog with the smallest
// size chosen and the test's mail program: the helper gets the attachment as
// an absolute path, and the attachment is the page fitted into 640 x 480.
TEST_F(MailJourney, AScannedPageMailedAtAReducedSizeReachesTheMailHelper)
{
    bool mailDialogSeen = false;
    answerModals([&](QWidget* window) {
        auto* mail = dialogs::mfpMailSendDlogDelegate::shared();
        if (!mail || window != mail->panel())
            return isProgressSheet(window) || answersUnsavedPagesQuestion(window);
        mailDialogSeen = true;
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->text() == platform::LocalizedString(QStringLiteral("IDS_MAIL1_MSG_13")) && !box->isChecked())
                userClick(box);
        QComboBox* sizes = popUpWithTip(window, "IDS_MAIL2_MSG_6");
        if (sizes) {
            EXPECT_TRUE(sizes->isEnabled()) << "the size pop-up is on once the reduction is";
            userChoose(sizes, sizes->findText(platform::LocalizedString(QStringLiteral("IDS_MAIL1_MSG_15"))));
        }
        if (QComboBox* mailers = popUpWithTip(window, "IDS_SET3_MSG_6"))
            userChoose(mailers, mailers->findText(QStringLiteral("Test Mail")));
        return pressDefaultButton(window);
    });
    QSize page;
    run([&] {
        scanning::modes::mfpPicViewControl_BOOK* book = scanOneCheckedFlatbedPage();
        ASSERT_NE(book, nullptr);
        page = QImageReader(book->mGetContentView()->model().mGetListora()->getPicDataH()[0].pathNSStr).size();
        chooseTask(QStringLiteral("TaskSend"), 21);
        ASSERT_TRUE(mailDialogSeen) << "the mail dialog opened";
        ASSERT_TRUE(waitUntil([&] { return fs::exists(m_record / "argv"); }, 20000)) << "the mail helper was started";
        userQuit();
    });
    EXPECT_TRUE(m_modals.filter(platform::LocalizedString(QStringLiteral("IDS_ERROR2_MSG_5"))).size() == 1)
        << "quitting asks once whether the mailed, unsaved page may go: " << m_modals.join(' ').toStdString();
    const fs::path copy = attachedCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.extension(), ".jpg") << copy;
    const QImage attached(QString::fromStdString(copy.string()));
    ASSERT_FALSE(attached.isNull());
    ASSERT_TRUE(page.width() > 640 || page.height() > 480) << "the page is larger than the chosen size";
    const QSize expected = page.scaled(640, 480, Qt::KeepAspectRatio);
    EXPECT_NEAR(attached.width(), expected.width(), 1) << attached.width() << "x" << attached.height();
    EXPECT_NEAR(attached.height(), expected.height(), 1) << attached.width() << "x" << attached.height();
}

} // namespace
} // namespace journey

namespace journey {
namespace {

// The mail dialog as it opens: no mail program chosen ("None"), sent as it is.
bool sendWithoutChoosingAProgram(QWidget* window, bool& seen)
{
    auto* mail = dialogs::mfpMailSendDlogDelegate::shared();
    if (!mail || window != mail->panel())
        return false;
    seen = true;
    if (QComboBox* mailers = popUpWithTip(window, "IDS_SET3_MSG_6")) {
        EXPECT_EQ(mailers->currentText(), platform::LocalizedString(QStringLiteral("IDS_CUSTOM1_MSG_9")))
            << "no program is chosen at first";
    }
    return pressDefaultButton(window);
}

// No mail program chosen in the mail dialog: the page goes to the desktop's
// own mail program through its mail helper.
TEST_F(MailJourney, WithNoProgramChosenThePageGoesToTheDesktopsMailProgram)
{
    bool mailDialogSeen = false;
    answerModals([&](QWidget* window) {
        return sendWithoutChoosingAProgram(window, mailDialogSeen) || isProgressSheet(window) ||
            answersUnsavedPagesQuestion(window);
    });
    run([&] {
        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr);
        chooseTask(QStringLiteral("TaskSend"), 21);
        ASSERT_TRUE(mailDialogSeen) << "the mail dialog opened";
        ASSERT_TRUE(waitUntil([&] { return fs::exists(m_record / "argv"); }, 20000))
            << "the mail helper was started; windows met: " << m_modals.join(QStringLiteral(" / ")).toStdString();
        userQuit();
    });
    const fs::path copy = attachedCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(fs::exists(copy)) << "the copy was there";
}

// A desktop without any mail program: the user is told so, with where the
// copies are, and is offered the list of mail programs to add one.
TEST_F(MailJourney, WithoutAnyMailProgramTheUserIsToldAndOfferedTheList)
{
    fs::remove(home() / ".local/share/applications/testmail.desktop");
    const fs::path empty = home() / "nothing";
    fs::create_directories(empty);
    const std::string dataDirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
    const std::string configDirs = std::getenv("XDG_CONFIG_DIRS") ? std::getenv("XDG_CONFIG_DIRS") : "";
    setenv("XDG_DATA_DIRS", empty.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", empty.c_str(), 1);

    bool mailDialogSeen = false;
    bool told = false;
    bool listOffered = false;
    answerModals([&](QWidget* window) {
        if (sendWithoutChoosingAProgram(window, mailDialogSeen) || isProgressSheet(window) ||
            answersUnsavedPagesQuestion(window))
            return true;
        if (auto* editor = dialogs::mfpSelectMailApplDlogDelegate::shared(); editor && window == editor->mGetDialog()) {
            listOffered = true;
            return false; // closed: no program added
        }
        QAbstractButton* choose =
            widgetWithText<QPushButton>(window, platform::LocalizedString("STR_MAIL_CHOOSE_PROGRAM"));
        if (!choose)
            return false;
        told = true;
        userClick(choose);
        return true;
    });
    run([&] {
        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr);
        chooseTask(QStringLiteral("TaskSend"), 21);
        ASSERT_TRUE(mailDialogSeen) << "the mail dialog opened";
        EXPECT_TRUE(waitUntil([&] { return listOffered; }, 20000))
            << "windows met: " << m_modals.join(QStringLiteral(" / ")).toStdString();
        userQuit();
    });
    setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", configDirs.c_str(), 1);
    EXPECT_TRUE(told) << "the user is told that there is no mail program";
    const QStringList message = m_modals.filter(QStringLiteral("No mail program"));
    ASSERT_EQ(message.size(), 1) << m_modals.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(fs::exists(m_record / "argv")) << "nothing was handed to the helper";
    EXPECT_EQ(filesIn(home() / "Pictures", QStringLiteral("*.jpg")).size(), 1u) << "the copy for mail is kept";
}

} // namespace
} // namespace journey

namespace journey {
namespace {

// A folder's picture checked in the grid and the task panel's mail task: the
// mail dialog for pictures that already are files opens, and Send hands the
// picture as it is to the desktop's mail helper.
TEST_F(MailJourney, AFoldersPictureGoesThroughTheMailDialogForFilesToTheMailHelper)
{
    const fs::path folder = home() / "Holiday";
    fs::create_directories(folder);
    writePictures(folder, 2);
    bool mailDialogSeen = false;
    answerModals([&](QWidget* window) {
        dialogs::PictureViewDialogs* connected = core::ConnectedPictureViewDialogs();
        if (!connected || window != connected->otherMail.panel())
            return isProgressSheet(window);
        mailDialogSeen = true;
        return pressDefaultButton(window);
    });
    run(
        [&] {
            pictureview::mfpPicView* grid = waitForDrawnGrid(2);
            ASSERT_NE(grid, nullptr) << "the folder's pictures are shown";
            userClick(grid, checkBoxOf(*grid, 0));
            chooseTask(QStringLiteral("TaskSend"), 21);
            ASSERT_TRUE(mailDialogSeen) << "the mail dialog opened; windows met: "
                                        << m_modals.join(QStringLiteral(" / ")).toStdString();
            ASSERT_TRUE(waitUntil([&] { return fs::exists(m_record / "argv"); }, 20000))
                << "the mail helper was started; windows met: " << m_modals.join(QStringLiteral(" / ")).toStdString();
        },
        {"orvello", "orvfolder:" + folder.string()});
    const fs::path copy = attachedCopy();
    ASSERT_FALSE(copy.empty());
    const QImage attached(QString::fromStdString(copy.string()));
    EXPECT_FALSE(attached.isNull()) << "the picture reached the helper";
}

} // namespace
} // namespace journey
