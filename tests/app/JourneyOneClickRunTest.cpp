// One-click tasks run from their settings window: a Save task that asks
// where to save, whose page is turned and given a title in the one-click
// save dialog, and a Mail task whose mail program is a stand-in that writes
// down what it was given.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/run/OneClickActionController.h"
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
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <exiv2/exiv2.hpp>
#include <fstream>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// Controls are found by the label they show, so the tests resolve the string key instead of
// spelling out the wording of one language.
QString text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// Answers an empty string when the file lacks the tag, so a missing tag shows up as a failed
// comparison. A file that Exiv2 cannot open throws instead.
std::string ExifText(const QString& file, const char* key)
{
    auto image = Exiv2::ImageFactory::open(file.toStdString());
    // Opening only picks the image format; the EXIF data stays empty until the metadata is read.
    image->readMetadata();
    const auto it = image->exifData().findKey(Exiv2::ExifKey(key));
    return it == image->exifData().end() ? std::string() : it->toString();
}

// The EXIF settings, once they are up over the save dialog: the title item
// ticked and typed, then OK.
bool titleInExifSettings(QWidget* window, const QString& title)
{
    // The title is checked before anything is clicked, so a different window is left untouched and
    // reported as not answered.
    if (window->windowTitle() != text("IDS_EXIF_MSG_1"))
        return false;
    userClick(widgetWithText<QCheckBox>(window, text("IDS_EXIF_MSG_18")));
    auto* field = window->findChild<uikit::MFPLimitationTextField*>();
    if (!field)
        return false;
    userClick(field, QRectF(field->rect()).center());
    QTest::keyClicks(field, title);
    userClick(widgetWithText<QPushButton>(window, text("IDS_SET1_MSG_14")));
    return true;
}

// The modal answers run while the wait further down keeps the event loop going. They fill the
// captured variables, which are checked after the program has ended.
TEST_F(Journey, ASaveTaskThatAsksSavesTheTurnedPageWithItsTitleAndThePrintersModel)
{
    QString offeredKind;
    bool titled = false;
    QSize scanned;
    answerModals([&](QWidget* window) {
        if (auto* noMore = widgetWithText<QPushButton>(window, text("IDS_SERIES1_MSG_4"))) {
            userClick(noMore);
            return true;
        }
        if (window->windowTitle() != text("IDS_SUB_MSG_4"))
            return false;
        // The pop-up is recognised by one of its entries, and its current text is read before any
        // choice is made, so this is the kind the dialog offers by itself.
        for (QComboBox* kinds : window->findChildren<QComboBox*>())
            if (kinds->findText(text("IDS_KEEP1_MSG_10")) >= 0) // the kinds pop-up, offering TIFF
                offeredKind = kinds->currentText();
        // The scanned size has to be taken here, because the controller is gone by the end of the
        // run. With any number of files but one, the size stays empty and the check after the run
        // fails.
        if (auto* run = oneclick::run::OneClickActionController::sharedOneClickActionController();
            run && run->getNumScanedFiles() == 1)
            scanned = QImageReader(run->getImageSpec(0).qpath()).size();
        settle(1500); // the strip loads its page and selects it
        userClick(widgetWithText<QPushButton>(window, text("IDS_KEEP1_MSG_22")));
        // The answer is set up before the clicks that follow, since a modal window holds up the
        // click that opens it. The assignment inside the return both records the result and passes
        // it on.
        answerNextWindowOver(
            [&](QWidget* exif) { return titled = titleInExifSettings(exif, QStringLiteral("Harbour")); },
            [window](QWidget* shown) { return shown == window; });
        userClick(widgetWithText<QPushButton>(window, text("IDS_DLG6_MSG_1")));
        userClick(widgetWithText<QPushButton>(window, text("IDS_SAVEPDF_MSG_21")));
        return true;
    });
    QStringList saved;
    std::string model;
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(0);
        ASSERT_NE(window, nullptr);
        // The test scanner starts in black and white, which JPEG cannot take.
        QComboBox* colours = window->colorPopup();
        const int colour = colours->findText(text("IDS_ONECLICK_DLG_MSG_22"));
        // findText gives -1 for a missing entry. A failed ASSERT leaves only this lambda, so the
        // checks after the run still execute.
        ASSERT_GE(colour, 0);
        if (colours->currentIndex() != colour)
            userChoose(colours, colour);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_EQ(rows.size(), 2);
        userClick(rows[1]); // ask where to save
        chooseLowestResolution(*window);
        model = core::gMFPGlobal.currentModelName.utf8();
        const fs::path folder = core::gMFPGlobal.autoSaveDir.pathNSStr.toStdString();
        userClick(window->scanButton());
        // The run is released once the page is saved and its folder shown.
        EXPECT_TRUE(waitUntil(
            [&] {
                return !filesIn(folder, QStringLiteral("*.jpg")).isEmpty() &&
                    !oneclick::run::OneClickActionController::sharedOneClickActionController();
            },
            60000))
            << m_modals.join('\n').toStdString();
        saved = filesIn(folder, QStringLiteral("*.jpg"));
    });
    EXPECT_EQ(offeredKind, text("IDS_DLG6_MSG_2")) << "a colour page is offered as JPEG first";
    EXPECT_TRUE(titled);
    ASSERT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
    const QImage page(saved.front());
    ASSERT_FALSE(scanned.isEmpty());
    // A 600 x 800 scan has to come out as 800 x 600. Either direction of turn passes. QImage does
    // not apply an EXIF orientation by default, so the pixels themselves must be turned.
    EXPECT_EQ(page.size(), scanned.transposed()) << "the page was turned a quarter";
    EXPECT_EQ(ExifText(saved.front(), "Exif.Image.ImageDescription"), "Harbour");
    EXPECT_EQ(ExifText(saved.front(), "Exif.Image.Model"), model);
}

TEST_F(Journey, AMailTaskHandsTheScannedFileToTheListedMailProgram)
{
    // A stand-in mail program that writes down its arguments.
    const fs::path program = home() / "standin-mailer.sh";
    const fs::path argv = home() / "mailer-argv.txt";
    // Quoting "$@" keeps a path with spaces on one line. The temporary stream closes at the end of
    // the statement, so the script is complete before it is started.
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
        // Stored before the settings window opens, so that its pop-up can list the program.
        platform::PreferenceManager::sharedManager()->setPrefObject(
            oneclick::MailerListToStored({{QString::fromStdString(program.string()), true}}),
            oneclick::MailerListKey());
        TaskSettingsWindow* window = openTaskSettings(3);
        ASSERT_NE(window, nullptr);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_EQ(rows.size(), 2);
        userClick(rows[0]); // save without asking, then mail
        QComboBox* mailers = window->applicationPopup();
        // Part of the file name is enough to match, whatever form the pop-up gives the entry.
        const int standIn = mailers->findText(QStringLiteral("standin"), Qt::MatchContains);
        ASSERT_GE(standIn, 0);
        if (mailers->currentIndex() != standIn)
            userChoose(mailers, standIn);
        chooseLowestResolution(*window);
        userClick(window->scanButton());
        // The shell creates the output file before the loop writes to it, so existence alone could
        // let the test read an empty file.
        EXPECT_TRUE(waitUntil([&] { return fs::exists(argv) && fs::file_size(argv) > 0; }, 60000))
            << m_modals.join('\n').toStdString();
        QFile file(QString::fromStdString(argv.string()));
        if (file.open(QIODevice::ReadOnly))
            handed = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    });
    // Exactly one line means the program got the file and no further arguments. It is also 0 when
    // the record could not be opened.
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(QFile::exists(handed.front())) << handed.front().toStdString();
    // Only the folder part is searched, so the file's own name cannot affect the result.
    EXPECT_FALSE(QFileInfo(handed.front()).path().contains(QStringLiteral("OSCN_MFP")))
        << "the written file, not the scanned page";
}

} // namespace
} // namespace journey
