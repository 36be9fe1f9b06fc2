/*
 * Checks the task settings window: where its views sit, which controls show, what the application
 * field takes and whether the header text fits. Each test sets the dialog up with initDialog and
 * then calls rebuild, so that the window follows the chosen task. Input arrives as widget changes,
 * signals or drag events, and results are read back from the widgets and the dialog.
 */
#include "oneclick/settings/TaskSettingsWindow.h"

#include "TaskDialogStandIns.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "oneclick/settings/ApplicationDropField.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QUrl>
#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;
using orvello::test::NoApplications;
using orvello::test::PlayedPanel;

namespace {

class NoCustomSize final : public CustomSizeAsker {
public:
    std::optional<CustomScanSize> askCustomSize(const core::ScanTypeInfo&, QWidget*) override { return std::nullopt; }
};

// Distance of a view's lower edge from the window's lower edge.
int BottomY(const QWidget* view)
{
    // QRect::bottom() is the last row inside the view, y + height - 1, hence the extra 1: a view
    // at y 70, 20 high, in a parent 100 high has bottom 89 and a distance of 10.
    return view->parentWidget()->height() - view->geometry().bottom() - 1;
}

class TaskWindowTest : public ::testing::Test {
protected:
    // Runs after the members below were constructed, so global gets its printer only now. The
    // shared name "P" ties the record to the current printer.
    void SetUp() override
    {
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("P");
        for (core::ScanActionInfo& task : record.oneClickInfo)
            task.fileName = platform::Str255("IMG");
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
    }

    // The order of declaration matters: later objects are built on earlier ones, and destruction
    // runs in reverse, so window goes before dialog and global goes last.
    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    PrinterTaskRecords records {settings, global, nullptr};
    NoApplications apps;
    OneclickSettingController dialog {records, nullptr, apps, QString()};
    NoCustomSize customSize;
    TaskSettingsWindow window {dialog, nullptr, customSize};
};

} // namespace

TEST_F(TaskWindowTest, ViewsSitWhereTheTaskPutsThem)
{
    struct Case {
        int code;
        int height;
        int topY;
        int middleY;
        bool application;
    };
    // In the rows with an application area, height and topY shrink together: 688 - 395, 669 - 376
    // and 641 - 348 all give 293.
    const Case cases[] = {{31, 688, 395, 198, true}, {33, 669, 376, 198, true}, {35, 641, 348, 198, true},
        {41, 577, 238, 108, false}, {44, 419, 112, 108, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(dialog.initDialog(c.code, 2)) << c.code;
        window.rebuild();
        EXPECT_EQ(window.height(), c.height) << c.code;
        EXPECT_EQ(BottomY(window.topView()), c.topY) << c.code;
        // The window is not shown here, so isVisible() would be false for its children;
        // isVisibleTo() tells whether they would appear along with it.
        EXPECT_EQ(window.applicationArea()->isVisibleTo(&window), c.application) << c.code;
        if (window.middleView()->isVisibleTo(&window)) {
            EXPECT_EQ(BottomY(window.middleView()), c.middleY) << c.code;
        }
        EXPECT_TRUE(window.defaultButton()->isVisibleTo(&window)) << c.code;
        EXPECT_FALSE(window.pdfTabs()->isVisibleTo(&window)) << c.code;
    }
}

TEST_F(TaskWindowTest, TheSevenButtonPdfTaskShowsItsTabsWithoutDefault)
{
    // The tab choice has to be in place before initDialog, which is expected to settle on kind 11
    // for it and on tab index 2.
    dialog.setPDFTabSelection(96);
    ASSERT_TRUE(dialog.initDialog(32, 7));
    window.rebuild();
    EXPECT_EQ(dialog.getKindID(), 11);
    EXPECT_TRUE(window.pdfTabs()->isVisibleTo(&window));
    EXPECT_EQ(window.pdfTabs()->currentIndex(), 2);
    EXPECT_FALSE(window.defaultButton()->isVisibleTo(&window));
    EXPECT_EQ(window.height(), 392 + 296);
    // QTabBar also reports a change of index made by code, so going from 2 to 1 acts like a click
    // on the tab.
    window.pdfTabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.getKindID(), 10) << "the tab picks the task";
}

namespace {

// Drags `files` onto `field` and drops them there, as the file manager does; answers whether the drag was taken.
bool DropFiles(QWidget* field, const QStringList& files)
{
    // Both events keep just a pointer to the mime data, so it has to outlive them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    // In a real drag a widget that refuses the enter event gets no drop, so none is sent here.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(TaskWindowTest, TheApplicationFieldTakesOneDroppedApplication)
{
    orvello::test::TempDir dir;
    const QString entry = QString::fromStdString(
        dir.write("viewer.desktop", "[Desktop Entry]\nType=Application\nName=Page Viewer\nExec=true %f\n").string());
    const QString program = QString::fromStdString(dir.write("reader", "#!/bin/sh\n").string());
    QFile(program).setPermissions(QFile::permissions(program) | QFileDevice::ExeOwner);
    const QString text = QString::fromStdString(dir.write("notes.txt", "x").string());
    struct Case {
        QStringList files;
        bool taken;
        QString shown;
    };
    // The fourth row joins two files that are each taken alone, so their number is the reason for
    // the refusal. The file gone.desktop is not created.
    const Case cases[] = {
        {{entry}, true, QStringLiteral("Page Viewer")},
        {{program}, true, QStringLiteral("reader")},
        {{text}, false, {}},
        {{entry, program}, false, {}},
        {{QString::fromStdString((dir.path() / "gone.desktop").string())}, false, {}},
    };
    for (const Case& c : cases) {
        // Each round sets the dialog up again, because the refused cases expect no application and
        // must not find the one dropped in an earlier round.
        ASSERT_TRUE(dialog.initDialog(32, 2));
        window.rebuild();
        ApplicationDropField* field = window.applicationField();
        ASSERT_TRUE(field->isVisibleTo(&window));
        const QString before = field->text();
        EXPECT_EQ(DropFiles(field, c.files), c.taken) << c.files.join(QLatin1Char(' ')).toStdString();
        if (c.taken) {
            EXPECT_EQ(field->text(), c.shown);
            EXPECT_EQ(dialog.current().launchAppSpec.qpath(), c.files.first());
        } else {
            EXPECT_EQ(field->text(), before);
            EXPECT_TRUE(dialog.current().launchAppSpec.isNone());
        }
    }
}

TEST_F(TaskWindowTest, TheSaveSettingsButtonFollowsTheFileKindAndAutomaticSaving)
{
    // Changed before initDialog, so that the dialog is set up from these values. TIFF is second in
    // the list, which makes it index 1 in the popup.
    for (core::ScanActionInfo& task : global.printerPrefs[0].oneClickInfo) {
        task.supportFileTypes = {platform::FourCharCode("JPEG"), platform::FourCharCode("TIFF")};
        task.autoSave = 1;
    }
    ASSERT_TRUE(dialog.initDialog(31, 2));
    window.rebuild();
    QPushButton* settings = window.saveSettingsButton();
    ASSERT_TRUE(settings->isVisibleTo(&window));
    EXPECT_TRUE(settings->isEnabled()) << "JPEG has its quality";
    window.kindPopup()->setCurrentIndex(1);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the test
    // emits it itself.
    Q_EMIT window.kindPopup()->activated(1);
    EXPECT_FALSE(settings->isEnabled()) << "TIFF has nothing to set";
}

namespace {

// The rows of `image` that hold text: the first and the last row with a
// pixel much darker than the image's corner.
std::pair<int, int> InkRows(const QImage& image)
{
    const int background = qGray(image.pixel(0, 0));
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // On a background of 240, grey 143 counts as ink (difference 97) and 144 does not
            // (difference 96).
            if (background - qGray(image.pixel(x, y)) > 96) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST_F(TaskWindowTest, TheHeaderTextIsCentredInTheHeaderAndKeptWhole)
{
    ASSERT_TRUE(dialog.initDialog(31, 2));
    window.rebuild();
    window.show();
    QLabel* header = window.headerText();
    const QString sentence = QStringLiteral("Scan the pages and save them in the folder chosen below. ");
    const QString texts[] = {QStringLiteral("Scan."), sentence + sentence.left(20), sentence.repeated(5)};
    for (const QString& text : texts) {
        window.showHeader(text);
        EXPECT_LE(header->heightForWidth(header->width()), header->height()) << "cut off: " << text.toStdString();
        // The strip covers 64 rows from the window's top edge, so its middle is row 32. Ink from
        // row 20 to row 44 gives (20 + 44) / 2 = 32.
        const QImage image = window.grab(QRect(header->x(), 0, header->width(), 64)).toImage();
        const auto [top, bottom] = InkRows(image);
        ASSERT_GE(top, 0) << text.toStdString();
        EXPECT_NEAR((top + bottom) / 2.0, 32.0, 3.0) << text.toStdString();
    }
}
