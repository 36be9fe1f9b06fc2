// One-click tasks run from their settings window: a Save task that asks
// where to save, whose page is turned and given a title in the one-click
// save dialog, and a Mail task whose mail program is a stand-in that writes
// down what it was given.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/LimitationTextFields.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <exiv2/exiv2.hpp>
#include <fstream>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

QString text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

TaskSettingsWindow* openTask(int index)
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    if (!menu || !menu->isVisible()) {
        ADD_FAILURE() << "no main menu";
        return nullptr;
    }
    userHover(menu->oModeButtons[2]);
    settle(300);
    userClick(menu->oLinkPageButtons[std::size_t(index)]);
    auto* window = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
    if (!window || !waitUntil([window] { return window->isVisible(); }, 5000)) {
        ADD_FAILURE() << "the task settings window did not open";
        return nullptr;
    }
    return window;
}

// The lowest resolution keeps the scan quick.
void lowestResolution(TaskSettingsWindow* window)
{
    QComboBox* resolutions = window->resolutionPopup();
    if (resolutions->count() > 0 && resolutions->currentIndex() != 0)
        userChoose(resolutions, 0);
}

QStringList jpegsUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

std::string ExifText(const QString& file, const char* key)
{
    auto image = Exiv2::ImageFactory::open(file.toStdString());
    image->readMetadata();
    const auto it = image->exifData().findKey(Exiv2::ExifKey(key));
    return it == image->exifData().end() ? std::string() : it->toString();
}

// Answers the EXIF settings once they come up inside the save dialog's loop:
// the title item ticked and typed, then OK.
void titleInExifSettings(const QString& title, bool& done)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, title, &done] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window->windowTitle() != text("IDS_EXIF_MSG_1"))
            return;
        poll->stop();
        poll->deleteLater();
        userClick(widgetWithText<QCheckBox>(window, text("IDS_EXIF_MSG_18")));
        auto* field = window->findChild<uikit::MFPLimitationTextField*>();
        userClick(field, QRectF(field->rect()).center());
        QTest::keyClicks(field, title);
        userClick(widgetWithText<QPushButton>(window, text("IDS_SET1_MSG_14")));
        done = true;
    });
    poll->start(100);
}

TEST_F(Journey, ASaveTaskThatAsksSavesTheTurnedPageWithItsTitleAndThePrintersModel)
{
    bool saveDialogShown = false;
    bool titled = false;
    answerModals([&](QWidget* window) {
        if (auto* noMore = widgetWithText<QPushButton>(window, text("IDS_SERIES1_MSG_4"))) {
            userClick(noMore);
            return true;
        }
        if (window->windowTitle() != text("IDS_SUB_MSG_4"))
            return false;
        saveDialogShown = true;
        settle(1500); // the strip loads its page and selects it
        userClick(widgetWithText<QPushButton>(window, text("IDS_KEEP1_MSG_22")));
        titleInExifSettings(QStringLiteral("Harbour"), titled);
        userClick(widgetWithText<QPushButton>(window, text("IDS_DLG6_MSG_1")));
        userClick(widgetWithText<QPushButton>(window, text("IDS_SAVEPDF_MSG_21")));
        return true;
    });
    QStringList saved;
    std::string model;
    QString folder;
    run([&] {
        TaskSettingsWindow* window = openTask(0);
        ASSERT_NE(window, nullptr);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_EQ(rows.size(), 2);
        userClick(rows[1]); // ask where to save
        lowestResolution(window);
        model = core::gMFPGlobal.currentModelName.utf8();
        folder = core::gMFPGlobal.autoSaveDir.pathNSStr;
        userClick(window->scanButton());
        EXPECT_TRUE(waitUntil([&] { return !jpegsUnder(folder).isEmpty(); }, 60000))
            << m_modals.join('\n').toStdString();
        settle(1000);
        saved = jpegsUnder(folder);
    });
    EXPECT_TRUE(saveDialogShown);
    EXPECT_TRUE(titled);
    ASSERT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
    const QImage page(saved.front());
    EXPECT_GT(page.width(), page.height()) << "the upright page was turned on its side";
    EXPECT_EQ(ExifText(saved.front(), "Exif.Image.ImageDescription"), "Harbour");
    EXPECT_EQ(ExifText(saved.front(), "Exif.Image.Model"), model);
}

TEST_F(Journey, AMailTaskHandsTheScannedFileToTheListedMailProgram)
{
    // A stand-in mail program that writes down its arguments.
    const fs::path program = home() / "standin-mailer.sh";
    const fs::path argv = home() / "mailer-argv.txt";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << argv.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);

    answerModals([](QWidget* window) {
        if (auto* noMore = widgetWithText<QPushButton>(window, text("IDS_SERIES1_MSG_4"))) {
            userClick(noMore);
            return true;
        }
        return false;
    });
    QStringList handed;
    run([&] {
        platform::PreferenceManager::sharedManager()->setPrefObject(
            oneclick::MailerListToStored({{QString::fromStdString(program.string()), true}}),
            oneclick::MailerListKey());
        TaskSettingsWindow* window = openTask(3);
        ASSERT_NE(window, nullptr);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_EQ(rows.size(), 2);
        userClick(rows[0]); // save without asking, then mail
        QComboBox* mailers = window->applicationPopup();
        const int standIn = mailers->findText(QStringLiteral("standin"), Qt::MatchContains);
        ASSERT_GE(standIn, 0);
        if (mailers->currentIndex() != standIn)
            userChoose(mailers, standIn);
        lowestResolution(window);
        userClick(window->scanButton());
        EXPECT_TRUE(waitUntil([&] { return fs::exists(argv) && fs::file_size(argv) > 0; }, 60000))
            << m_modals.join('\n').toStdString();
        QFile file(QString::fromStdString(argv.string()));
        if (file.open(QIODevice::ReadOnly))
            handed = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    });
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(handed.front().endsWith(QStringLiteral(".jpg")) || handed.front().endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(QFile::exists(handed.front()));
}

} // namespace
} // namespace journey
