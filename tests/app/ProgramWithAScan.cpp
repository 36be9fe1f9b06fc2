// The real program in this process, as a user leaves it: started, one
// flatbed page scanned from the main menu's Scan button and left unsaved.
// Prints "pages=PATH|PATH…" once the page is in the strip and runs on until
// it is ended (the tests end it with a signal, as a session does).
#include "app/AppDelegate.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/ProgramDriver.h"
#include "app/SimplifiedWindowLayout.h"
#include "app/mfpMain.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using app::driver::waitUntil;

bool clickWhenReady(QAbstractButton* button)
{
    if (!button || !waitUntil([button] { return button->isVisible() && button->isEnabled(); }, 30000))
        return false;
    button->click();
    return true;
}

void scanOnePage()
{
    waitUntil([] { return core::AppDelegate::sharedAppDelegate() != nullptr; }, 30000);
    core::AppDelegate* mainMenu = core::AppDelegate::sharedAppDelegate();
    // On the test scanner the start opens the simplified window: its mode button brings the main menu.
    if (mainMenu && !waitUntil([mainMenu] { return mainMenu->window()->isVisible(); }, 2000)) {
        if (auto* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow()) {
            for (auto* button : simplified->findChildren<uikit::ImageCustomButton*>()) {
                if (button->tag() == core::kSimplifiedMode)
                    clickWhenReady(button);
            }
        }
    }
    if (!mainMenu || !clickWhenReady(mainMenu->window()->oScanButtons[0])) {
        std::printf("error=no Scan button\n");
        return;
    }
    browser::ScanViewMgr* panel = browser::ScanViewMgr::sharedManager();
    if (!panel || !clickWhenReady(panel->scanButton())) {
        std::printf("error=no scan panel\n");
        return;
    }
    browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
    if (!strip || !waitUntil([strip] { return strip->imageCount() == 1; }, 60000)) {
        std::printf("error=no page arrived\n");
        return;
    }
    QStringList pages;
    std::error_code ec;
    const auto folder = std::filesystem::path(core::gMFPGlobal.scanTempDir.pathNSStr.toStdString()) / "SCN_MFP";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file())
            pages << QString::fromStdString(entry.path().string());
    }
    std::printf("pages=%s\n", qPrintable(pages.join(QLatin1Char('|'))));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    // "Scan more?" after the page: No. Any other question is left open.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->property("answered").isNull()) {
            modal->setProperty("answered", true);
            if (!std::getenv("ORVELLO_LEAVE_QUESTIONS"))
                modal->close();
        }
    });
    QTimer::singleShot(200, [&answerer] {
        answerer.start(200);
        scanOnePage();
        std::fflush(stdout);
        // From now on a question stays open: the quit question must not be asked.
        qputenv("ORVELLO_LEAVE_QUESTIONS", "1");
    });
    return core::mfpMain({"orvello"});
}
