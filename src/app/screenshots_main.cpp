// Pictures of the program's main windows, for the README and for looking at
// them as a user would: the program starts in a fresh home with SANE's test
// scanner on Qt's offscreen platform, each window is opened through the
// program's own buttons and controllers, and what it draws is saved as PNG.
//
//   orvello-screenshots OUTPUT_FOLDER
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/FixtureCardReader.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/PictureViewConnections.h"
#include "app/ProgramDriver.h"
#include "app/SimplifiedWindowLayout.h"
#include "app/mfpMain.h"
#include "app/scanselect/ScannerSelectorWindow.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchPaneView.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/MFPSaveFilesDlog.h"
#include "dialogs/MFPSavePreviewController.h"
#include "dialogs/PictureViewDialogs.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/run/ScanInfoPanelController.h"
#include "oneclick/settings/DetailsPanels.h"
#include "oneclick/settings/OneclickScanDlogDelegate.h"
#include "oneclick/settings/SFSContinueScan.h"
#include "oneclick/settings/SFSTipsDialog.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "pdfedit/grid/QECImagePageCell.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintImageListView.h"
#include "pdfedit/print/MFPPrintManager.h"
#include "pdfedit/window/MFPPDFEditTabView.h"
#include "pdfedit/window/PDFEditorWindow.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/save/MFPExifListManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "platform/mendora/MendoraWindow.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/ScanDlog.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "uikit/CalendarComboBox.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MFPCalendarWindow.h"
#include "uikit/MMButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QString gOutput;
int gFailures = 0;

using app::driver::settle;

void shoot(QWidget* window, const QString& name)
{
    if (!window || !window->isVisible()) {
        std::fprintf(stderr, "orvello-screenshots: %s is not on screen\n", qPrintable(name));
        ++gFailures;
        return;
    }
    // Drawn as the window the user works in (a closed dialog leaves none active).
    window->activateWindow();
    settle(300);
    const QString path = QDir(gOutput).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "orvello-screenshots: cannot write %s\n", qPrintable(path));
        ++gFailures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void click(QAbstractButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->click();
    settle(500);
}

// Opens a window that may run its own modal loop: it is drawn and closed
// from inside that loop, or right after `open` returns when it does not block.
void shootDialog(const QString& name, const std::function<void()>& open)
{
    const auto shot = app::driver::onNextModal(
        [name](QWidget* window) {
            shoot(window, name);
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        },
        3000);
    open();
    settle(1200);
    if (!*shot) {
        std::fprintf(stderr, "orvello-screenshots: %s did not open\n", qPrintable(name));
        ++gFailures;
    }
}

QWidget* browserWindow()
{
    return browser::BrowserController::sharedBrowserController().window();
}

void showBrowserIn(int viewMode, const QString& name)
{
    auto& browser = browser::BrowserController::sharedBrowserController();
    if (!browser.setViewMode(viewMode)) {
        std::fprintf(stderr, "orvello-screenshots: view mode %d was refused\n", viewMode);
        ++gFailures;
        return;
    }
    browser.showWindow();
    // The grid loads one thumbnail per 0.1 s tick.
    settle(1500);
    shoot(browserWindow(), name);
}

// Checks the first `count` pictures of the shown grid with a click on their
// check boxes, as the user picks pages for a PDF.
void checkPictures(int count)
{
    QWidget* browser = browserWindow();
    pictureview::mfpPicView* grid = nullptr;
    for (auto* candidate :
        browser ? browser->findChildren<pictureview::mfpPicView*>() : QList<pictureview::mfpPicView*>())
        if (candidate->isVisible())
            grid = candidate;
    if (!grid)
        return;
    for (int i = 0; i < std::min(count, int(grid->model().mGetNumOfItem())); ++i) {
        QRectF cell, picture, checkBox;
        grid->model().mGetItemRectInfo(i, nullptr, false, cell, picture, checkBox);
        const QPointF center = checkBox.center();
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(int(center.x()), int(grid->height() - center.y())));
        settle(200);
    }
}

// The pop-up calendar of the first date field, opened as the user opens it,
// drawn into one picture with the browser beneath it.
void shootCalendar(browser::SearchPaneView* pane)
{
    if (!pane)
        return;
    if (!pane->modifiedCheck()->isChecked())
        pane->modifiedCheck()->click();
    settle(500);
    uikit::CalendarComboBox* field = pane->modifiedFirstDay();
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    settle(500);
    uikit::MFPCalendarWindow& calendar = uikit::MFPCalendarWindow::sahredCalendarWindow();
    QWidget* browser = pane->window();
    if (!calendar.isVisible()) {
        std::fprintf(stderr, "orvello-screenshots: the calendar did not open\n");
        ++gFailures;
        return;
    }
    QPixmap picture = browser->grab();
    QPainter painter(&picture);
    painter.drawPixmap(browser->mapFromGlobal(calendar.pos()), calendar.grab());
    painter.end();
    const QString path = QDir(gOutput).filePath(QStringLiteral("browser-search-calendar.png"));
    if (picture.save(path))
        std::printf("%s\n", qPrintable(path));
    else
        ++gFailures;
    calendar.closeWindow();
    settle(300);
}

// The search pane, as the user opens it (the side pane's Search tab), with
// the results of a file-name search.
void showSearchPane()
{
    QWidget* browser = browserWindow();
    const QString tip = browser::BrowserController::lg(QStringLiteral("SearchTips"));
    for (auto* button : browser ? browser->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
        if (button->toolTip() == tip && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            settle(1000);
            if (auto* pane = browser->findChild<browser::SearchPaneView*>()) {
                QTest::keyClicks(pane->fileNameKeyField(), QStringLiteral("IMG_000"));
                QTest::keyClick(pane->fileNameKeyField(), Qt::Key_Return);
                settle(2500);
                // The search options open, as the user looks them over.
                pane->containerView()->changeView(pane->detailsBox(), true);
                settle(500);
            }
            shoot(browser, QStringLiteral("browser-search"));
            shootCalendar(browser->findChild<browser::SearchPaneView*>());
            return;
        }
    }
    std::fprintf(stderr, "orvello-screenshots: the side pane has no Search tab on screen\n");
    ++gFailures;
}

// The card mode needs a printer with card slots (the fixture card reader
// gives the test scanner one); the mode finds the card in it as it starts.
void showCardMode()
{
    if (core::gMFPGlobal.numMemCardProductIDs <= 0) {
        std::printf("browser-card: skipped, the printer has no card slot\n");
        return;
    }
    showBrowserIn(3, QStringLiteral("browser-card"));
}

// The stitch window at its first step, as a stitch starts.
void shootStitchWindow()
{
    scanning::merge::mfpMergeWindowController stitch;
    stitch.showWindow();
    settle(500);
    shoot(stitch.window(), QStringLiteral("stitch"));
    stitch.cancel();
    settle(300);
}

// The correction window over the pictures checked in the browser, opened as
// the correction task opens it, then ended.
void shootCorrectionWindow()
{
    QWidget* browser = browserWindow();
    pictureview::mfpPicView* grid = nullptr;
    for (auto* candidate :
        browser ? browser->findChildren<pictureview::mfpPicView*>() : QList<pictureview::mfpPicView*>())
        if (candidate->isVisible())
            grid = candidate;
    if (!grid)
        return;
    pictureview::mfpPicViewManage::shared().mAct_Mendora(&grid->model(), true);
    platform::mendora::MendoraWindow* correction = nullptr;
    app::driver::waitUntil(
        [&correction] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<platform::mendora::MendoraWindow*>(window); found && found->isVisible())
                    correction = found;
            return correction != nullptr;
        },
        5000);
    if (!correction) {
        shoot(nullptr, QStringLiteral("correction"));
        return;
    }
    correction->autoLevelsBox()->setChecked(true);
    shoot(correction, QStringLiteral("correction"));
    correction->end();
    settle(300);
}

// The scanner selector over a scanner on this computer and one on the network.
void shootScannerSelector()
{
    const std::vector<platform::AvailableDevice> scanners {
        {"test:0", "Noname", "frontend-tester", false}, {"escl:http://192.0.2.20:80", "Tamix", "MX-720", true}};
    scanselect::ScannerSelectorWindow selector(
        [scanners] { return scanners; }, QDir::home().filePath(QStringLiteral("ScanSelect.plist")).toStdString());
    selector.show();
    app::driver::waitUntil([&selector] { return !selector.isSearching(); }, 5000);
    selector.list()->setCurrentItem(selector.list()->topLevelItem(1));
    shoot(&selector, QStringLiteral("scanner-selector"));
}

// The print dialog for photo print (one file unticked) and for a print
// task's scans, with Save, and its page setup with the scale.
void shootPrintDialogs()
{
    auto* print = dynamic_cast<pdfedit::MFPPrintManager*>(pdfedit::PrintPanelService::installed());
    if (!print) {
        std::fprintf(stderr, "orvello-screenshots: no print manager\n");
        ++gFailures;
        return;
    }
    const QDir box(QDir::homePath() + QStringLiteral("/Pictures/Orvello"));
    QStringList paths;
    for (const QString& name : box.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        paths << box.filePath(name);
    pdfedit::MFPPrintDialog& dialog = print->dialog();
    print->openPanelWithFiles(paths.mid(0, 4), true, browserWindow());
    dialog.listView().image(1).setEnabled(false);
    settle(800);
    shoot(&dialog, QStringLiteral("print-photo"));
    shootDialog(QStringLiteral("page-setup"), [&dialog] { dialog.buttonAction(pdfedit::MFPPrintDialog::kPageSetup); });
    print->endDialog();
    // The picture is taken with neither Save nor End pressed.
    struct UnpressedRun final : scanning::action::PrintedRun {
        void saveRun() override { }
        void endRun() override { }
    } run;
    print->openPanelWithFiles(paths.mid(0, 2), false, browserWindow(), run);
    settle(800);
    shoot(&dialog, QStringLiteral("print-scans"));
    print->endDialog();
    settle(300);
}

// The PDF editor on the sample pictures and a damaged file: in the grid two
// pages selected and being dragged, the insertion mark before the first
// page; in the preview the focused page large; and its save dialog.
void shootPDFEditor()
{
    auto* editor = dynamic_cast<pdfedit::PDFEditorWindow*>(pdfedit::MFPPDFEditWindow::sharedPDFEditWindow());
    if (!editor) {
        ++gFailures;
        return;
    }
    const QDir pictures(QDir::homePath() + QStringLiteral("/Pictures/Orvello"));
    QStringList files;
    for (const QString& name : pictures.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files.push_back(pictures.filePath(name));
    QFile damaged(QDir::home().filePath(QStringLiteral("Damaged.jpg")));
    if (damaged.open(QIODevice::WriteOnly))
        damaged.write("not a picture");
    damaged.close();
    files.insert(3, damaged.fileName());
    editor->openWindowWithFiles(files);
    editor->setViewMode(0);
    settle(1500);
    pdfedit::QECImagePageTableWidget* widget = editor->tabView()->thumbnailPageView();
    pdfedit::QECImagePageTableView& grid = widget->grid();
    auto middle = [&](int index, qreal dx) {
        const QRectF card = pdfedit::QECImagePageCell::frameArea(grid.cellFrameAtCell(grid.index2cell(index)));
        return widget->toViewport(card.center() + QPointF(dx, 0)).toPoint();
    };
    QWidget* surface = widget->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, middle(2, 0));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, middle(4, 0));
    QTest::mousePress(surface, Qt::LeftButton, {}, middle(4, 0));
    QTest::mouseMove(surface, middle(4, 0) + QPoint(0, 80));
    QTest::mouseMove(surface, middle(0, -30) + QPoint(10, 40));
    QTest::mouseMove(surface, middle(0, -30) + QPoint(20, 40));
    shoot(editor, QStringLiteral("pdf-editor"));
    QTest::keyClick(widget, Qt::Key_Escape);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, middle(0, -30));

    editor->buttonAction(pdfedit::EditButton::Preview);
    editor->tabView()->currentPageView()->unselectAll();
    editor->tabView()->selectPageAtIndex(0);
    settle(800);
    shoot(editor, QStringLiteral("pdf-editor-preview"));
    shootDialog(
        QStringLiteral("pdf-editor-save"), [editor] { editor->buttonAction(pdfedit::EditButton::SaveAllImages); });
    editor->buttonAction(pdfedit::EditButton::Thumbnail);
    editor->close();
    settle(300);
}

// The task settings window of a main-menu one-click button, and for the
// Mail task also its mail-application list.
void shootTaskSettings(core::AppDelegate* delegate)
{
    core::MainMenuWindow* menu = delegate->window();
    menu->show();
    delegate->changeTab(menu->oModeButtons[2]);
    settle(500);
    const std::pair<int, const char*> tasks[] = {
        {0, "task-settings-save"}, {3, "task-settings-mail"}, {1, "task-settings-copy"}, {7, "task-settings-pdf"}};
    for (const auto& [index, name] : tasks) {
        click(menu->oLinkPageButtons[std::size_t(index)]);
        auto* window = qobject_cast<oneclick::settings::TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
        shoot(window, QString::fromLatin1(name));
        if (!window)
            continue;
        if (index == 3 && window->applicationPopup()->count() > 0) {
            QComboBox* mailers = window->applicationPopup();
            mailers->setCurrentIndex(mailers->count() - 1);
            Q_EMIT mailers->activated(mailers->count() - 1);
            settle(500);
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("mailerSelect") && top->isVisible()) {
                    shoot(top, QStringLiteral("task-settings-mail-list"));
                    top->close();
                }
            }
        }
        click(window->cancelButton());
    }
}

// The link page, a task's scan details (the feeder's through the task
// settings, the flatbed's on its own), the continue sheet, both PDF tips
// panels and the older one-click settings.
void shootOneClickPanels(core::AppDelegate* delegate)
{
    core::MainMenuWindow* menu = delegate->window();
    menu->show();
    delegate->changeTab(menu->oModeButtons[2]);
    settle(500);
    shoot(menu, QStringLiteral("link-page"));

    click(menu->oLinkPageButtons[0]);
    if (auto* window = qobject_cast<oneclick::settings::TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow())) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == platform::LocalizedString("IDS_ONECLICK_MSG_20"))
                shootDialog(QStringLiteral("details-feeder"), [button] { button->click(); });
        }
        click(window->cancelButton());
    }
    core::ScanActionInfo* tasks = nullptr;
    platform::FSSpec launchApp;
    if (core::PrinterSettings(core::gMFPGlobal)
            .mGetOneClickPref(tasks, launchApp, core::gMFPGlobal.currentPrinterName) &&
        tasks) {
        core::ScanPref record = tasks[0].scanInfo;
        oneclick::OneclickScanDlogDelegate flatbed;
        oneclick::MakeOneclickScanDlogPanel(flatbed);
        shootDialog(QStringLiteral("details-flatbed"),
            [&flatbed, &record] { flatbed.mStart(0, &record, platform::kContextOneClick, false, 0); });
    }

    if (auto* sheet = oneclick::SFSContinueScan::getCurrentControl()) {
        sheet->setButtonImage(oneclick::kKindMonoPDF);
        sheet->startDialog(2, [](int) {});
        settle(500);
        shoot(sheet->dialog(), QStringLiteral("continue-sheet"));
        if (sheet->dialog())
            sheet->dialog()->close();
        settle(300);
    }
    if (auto* tips = oneclick::SFSTipsDialog::getCurrentControl()) {
        int shown = 0;
        tips->setPanelRunner([&shown](QDialog& panel) {
            panel.show();
            settle(300);
            shoot(&panel, shown++ == 0 ? QStringLiteral("pdf-tips") : QStringLiteral("pdf-tips-favourite"));
            panel.close();
        });
        tips->openTips(2);
    }
    shootDialog(
        QStringLiteral("one-click-settings"), [delegate] { delegate->buttonAction(oneclick::kCodeLegacySettings); });
}

// The one-click save dialog over three sample pages, the EXIF settings of
// those pages, and the scan-information panel of a PDF task saving by itself.
void shootOneClick()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Pictures/Orvello");
    QStringList pages = QDir(folder).entryList({QStringLiteral("IMG_*.jpg")}, QDir::Files, QDir::Name);
    while (pages.size() > 3)
        pages.removeLast();
    for (QString& page : pages)
        page = QDir(folder).filePath(page);
    auto& exifList = pictureview::save::MFPExifListManager::sharedMFPExifListManager();
    exifList.removeAllData();
    for (const QString& page : pages)
        exifList.addExifDataAtPath(page, false, false);
    dialogs::ExifSettingDlogController exif(exifList, nullptr);
    dialogs::ScannedPages scanned {[pages] { return int(pages.size()); },
        [pages](int index) { return platform::FSSpec::fromPath(pages[index].toStdString()); }};
    {
        dialogs::MFPSaveFilesDlog save(exif, scanned);
        const int kinds[] = {0, 1, 3, 4};
        save.mInitDlog(QStringLiteral("IMG"), folder, 4, kinds, 0, true, false, true, 0);
        save.setShowNoSaveAlert(false);
        shootDialog(QStringLiteral("oneclick-save"), [&save] { save.mStartDialog(); });
    }
    exif.setFileList({0, 1, 2});
    shootDialog(QStringLiteral("exif-settings"), [&exif, &pages] {
        QStringList names;
        for (const QString& page : pages)
            names << QFileInfo(page).completeBaseName();
        exif.open(names, 0);
    });
    exifList.removeAllData();

    oneclick::run::ScanInfoPanelController panel;
    panel.setInfo(1, 300, 12, 1, QStringLiteral("Scan"), folder);
    panel.open();
    settle(300);
    shoot(panel.window(), QStringLiteral("scan-info-panel"));
    panel.close();
}

void takePictures()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    if (!delegate) {
        ++gFailures;
        QCoreApplication::quit();
        return;
    }
    // The windows as they look once the scanners have been found.
    if (!app::driver::waitUntil(
            [] { return !core::AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices(); }, 60000)) {
        std::fprintf(stderr, "orvello-screenshots: no answer on which scanners there are\n");
        ++gFailures;
    }
    // The test scanner's panel buttons can be linked: the start opens the
    // simplified window, whose mode button brings the main menu.
    if (auto* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow()) {
        shoot(simplified, QStringLiteral("simplified-window"));
        for (auto* button : simplified->findChildren<uikit::ImageCustomButton*>()) {
            if (button->tag() == core::kSimplifiedMode)
                click(button);
        }
    }
    core::MainMenuWindow* menu = delegate->window();
    shoot(menu, QStringLiteral("main-menu"));
    shootDialog(QStringLiteral("preferences"), [menu] { click(menu->oMainSetupBtn); });

    // The first scan task of the main menu opens the browser in document mode.
    click(menu->oScanButtons[0]);
    settle(1000);
    shoot(browserWindow(), QStringLiteral("browser-document"));
    showCardMode();
    showBrowserIn(5, QStringLiteral("browser-folder"));
    showBrowserIn(4, QStringLiteral("browser-disk"));

    // The dialogs the browser's scan settings and save task open.
    if (auto* scan = qobject_cast<scanning::mfpScanDlogDelegate*>(core::gMFPGlobal.sharedScanDlog)) {
        core::ScanPref pref;
        if (core::PrinterSettings(core::gMFPGlobal).mGetCurrentScanPref(0, pref))
            shootDialog(QStringLiteral("scan-settings"),
                [scan, &pref] { scan->mStart(0, &pref, platform::kContextBrowser, false); });
    }
    if (dialogs::mfpSavePCDlog* save = dialogs::mfpSavePCDlog::shared()) {
        const int kinds[] = {0, 1, 2, 3, 4};
        save->mInitDlog(QStringLiteral("IMG"), QDir::homePath() + QStringLiteral("/Pictures/Orvello"), 5, kinds, 0,
            false, false, 0, 0, nullptr, QString());
        shootDialog(QStringLiteral("save"), [save] { save->mStartDialog(); });
    }
    // The PDF dialog's page strip shows the pictures checked in My Box.
    if (dialogs::PictureViewDialogs* connected = core::ConnectedPictureViewDialogs()) {
        dialogs::mfpSavePDFDlog* pdf = &connected->savePDF;
        checkPictures(3);
        pdf->mInitDlog(QStringLiteral("Scan"), QDir::homePath() + QStringLiteral("/Pictures/Orvello"), false, 3, false,
            false, true, 0);
        shootDialog(QStringLiteral("save-pdf"), [pdf] { pdf->mStartDialog(); });
    }
    shootCorrectionWindow();
    shootPrintDialogs();
    shootStitchWindow();
    showSearchPane();
    shootScannerSelector();
    shootPDFEditor();
    shootTaskSettings(delegate);
    shootOneClickPanels(delegate);
    shootOneClick();
    QCoreApplication::quit();
}

// The simplified window of a printer without linkable panel buttons: its
// six-slot row, reached from the main menu that such a printer opens with.
void takeSixSlotPicture()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    if (!delegate ||
        !app::driver::waitUntil(
            [] { return !core::AppDelegateBridge::sharedAppDelegateBridge().isAwaitingDevices(); }, 60000)) {
        ++gFailures;
        QCoreApplication::quit();
        return;
    }
    click(delegate->window()->oChangeModeBtn);
    auto* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow();
    if (simplified && simplified->showsEightSlotRow()) {
        std::fprintf(stderr, "orvello-screenshots: the six-slot model shows the eight-slot row\n");
        ++gFailures;
    }
    shoot(simplified, QStringLiteral("simplified-window-six"));
    for (auto* button :
        simplified ? simplified->findChildren<uikit::ImageCustomButton*>() : QList<uikit::ImageCustomButton*> {}) {
        if (button->tag() == core::kSimplifiedMode)
            click(button);
    }
    QCoreApplication::quit();
}

// The program's resources, but a model folder holding only the test
// scanner's model made a printer without linkable panel buttons (the
// six-slot simplified window). Points the program at it.
bool useSixSlotModel(const QString& folder)
{
    namespace fs = std::filesystem;
    const fs::path resources(ORVELLO_RESOURCE_DIR);
    const fs::path target(folder.toStdString());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(resources, ec)) {
        if (entry.path().filename() != "models")
            fs::create_directory_symlink(entry.path(), target / entry.path().filename(), ec);
    }
    fs::create_directories(target / "models", ec);
    platform::plist::ReadResult model = platform::plist::readFile(resources / "models" / "TamixTestScanner.plist");
    if (ec || !model.ok())
        return false;
    QVariantMap entries = model.value.toMap();
    entries.insert(QStringLiteral("SFS"), 2);
    if (platform::plist::writeFile(target / "models" / "TamixTestScanner.plist", entries) != platform::noErr)
        return false;
    qputenv("ORVELLO_RESOURCE_DIR", QFile::encodeName(folder));
    return true;
}

// A few pictures in the program's picture folder, so that the folder modes show thumbnails.
void makeSamplePictures(const QString& folder)
{
    QDir().mkpath(folder);
    const QColor colours[] = {QColor(0x2E, 0x86, 0xC1), QColor(0xE6, 0x7E, 0x22), QColor(0x27, 0xAE, 0x60),
        QColor(0x8E, 0x44, 0xAD), QColor(0xC0, 0x39, 0x2B), QColor(0x16, 0xA0, 0x85)};
    int index = 0;
    for (const QColor& colour : colours) {
        QImage picture(640, 480, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 640, 480);
        gradient.setColorAt(0, colour.lighter(150));
        gradient.setColorAt(1, colour.darker(150));
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 64, QFont::Bold));
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(++index));
        painter.end();
        picture.save(QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'))));
    }
}

// A camera's card in the fixture card reader: the sample pictures, taken on two days.
void makeCardPictures(const QString& folder)
{
    makeSamplePictures(folder);
    const QDateTime days[] = {QDateTime(QDate(2024, 5, 1), QTime(10, 0)), QDateTime(QDate(2024, 6, 2), QTime(15, 0))};
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < names.size(); ++i) {
        QFile picture(QDir(folder).filePath(names[i]));
        if (picture.open(QIODevice::ReadWrite))
            picture.setFileTime(days[i * 2 / names.size()].addSecs(i * 60), QFileDevice::FileModificationTime);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvello-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    gOutput = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(gOutput);

    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    app::driver::useFreshHome(home.path(), QStringLiteral(ORVELLO_RESOURCE_DIR "/sane"));

    app::driver::FixtureCardReader cardReader(QFile::encodeName(home.filePath(QStringLiteral("card"))).toStdString());
    if (!cardReader.error().empty())
        std::fprintf(stderr, "orvello-screenshots: no card reader: %s\n", cardReader.error().c_str());

    QApplication app(argc, argv);
    makeSamplePictures(home.filePath(QStringLiteral("Pictures/Orvello")));
    makeCardPictures(QString::fromStdString((cardReader.card() / "DCIM" / "100CAMERA").string()));
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    QApplication::setOrganizationName(QStringLiteral("Orvello"));
    QTimer::singleShot(1000, &app, takePictures);
    int status = core::mfpMain({"orvello"});

    QTemporaryDir sixSlotHome;
    QTemporaryDir sixSlotResources;
    if (!sixSlotHome.isValid() || !sixSlotResources.isValid() || !useSixSlotModel(sixSlotResources.path())) {
        std::fprintf(stderr, "orvello-screenshots: no six-slot model\n");
        return 1;
    }
    app::driver::useFreshHome(sixSlotHome.path(), QStringLiteral(ORVELLO_RESOURCE_DIR "/sane"));
    platform::PreferenceManager::resetSharedManager();
    QTimer::singleShot(1000, &app, takeSixSlotPicture);
    status |= core::mfpMain({"orvello"});
    return status != 0 || gFailures ? 1 : 0;
}
