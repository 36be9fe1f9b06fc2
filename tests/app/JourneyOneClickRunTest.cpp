// One-click tasks run from their settings window: a Mail task whose mail
// program is a stand-in that writes down what it was given.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/AnimButton.h"
#include "uikit/LimitationTextFields.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
        TaskSettingsWindow* window = openTaskSettings(3);
        ASSERT_NE(window, nullptr);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_EQ(rows.size(), 2);
        userClick(rows[0]); // save without asking, then mail
        QComboBox* mailers = window->applicationPopup();
        const int standIn = mailers->findText(QStringLiteral("standin"), Qt::MatchContains);
        ASSERT_GE(standIn, 0);
        if (mailers->currentIndex() != standIn)
            userChoose(mailers, standIn);
        chooseLowestResolution(*window);
        userClick(window->scanButton());
        EXPECT_TRUE(waitUntil([&] { return fs::exists(argv) && fs::file_size(argv) > 0; }, 60000))
            << m_modals.join('\n').toStdString();
        QFile file(QString::fromStdString(argv.string()));
        if (file.open(QIODevice::ReadOnly))
            handed = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    });
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(QFile::exists(handed.front())) << handed.front().toStdString();
    EXPECT_FALSE(QFileInfo(handed.front()).path().contains(QStringLiteral("OSCN_MFP")))
        << "the written file, not the scanned page";
}

} // namespace
} // namespace journey
