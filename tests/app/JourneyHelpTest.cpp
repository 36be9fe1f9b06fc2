// Help: the main menu's Help button, the Help menu and the browser's "?"
// open the help book in the desktop's browser at the place that fits the
// window the user is in.
#include "JourneySupport.h"
#include "RewrittenModels.h"

#include "app/AppDelegate.h"
#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "platform/foundation/StringTable.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>
#include <gtest/gtest.h>

namespace journey {

// Stands in for the desktop's browser: keeps the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

namespace {

// The help book's page the user sees for an address: it exists, and holds the anchor.
void expectHelpAt(const QUrl& url, const QString& anchor)
{
    EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    EXPECT_EQ(url.fragment(), anchor) << url.toString().toStdString();
    const QString page = url.toLocalFile();
    EXPECT_TRUE(page.endsWith(QStringLiteral("/index.html"))) << page.toStdString();
    EXPECT_FALSE(page.endsWith(QStringLiteral("index.html/index.html"))) << page.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    EXPECT_TRUE(file.readAll().contains(QStringLiteral("id=\"%1\"").arg(anchor).toUtf8()))
        << "the book has the anchor " << anchor.toStdString();
}

// The user brings `window` to the front with a click into it.
void userActivates(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }, 5000));
}

QAction* helpMenuItem(core::MainMenuWindow& menu)
{
    for (QAction* item : menu.oHelpMenu->actions())
        if (item->text() == platform::LocalizedString("IDS_START7_MSG_7"))
            return item;
    return nullptr;
}

} // namespace

TEST_F(Journey, HelpOpensTheBookWhereTheUserIs)
{
    UrlRecorder browser;
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        userActivates(menu);

        // The main menu's Help button on the Scan side.
        userHover(menu->oModeButtons[0]);
        userClick(menu->oMainHelpBtn);
        ASSERT_EQ(browser.opened.size(), 1);
        expectHelpAt(browser.opened.last(), QStringLiteral("RX_MAIN1"));

        // The Help menu on the Browse side.
        userHover(menu->oModeButtons[1]);
        QAction* item = helpMenuItem(*menu);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_EQ(browser.opened.size(), 2);
        expectHelpAt(browser.opened.last(), QStringLiteral("RX_MAIN2"));

        // The browser's "?" while it scans from the flatbed.
        userHover(menu->oModeButtons[0]);
        userClick(menu->oScanButtons[0]);
        ASSERT_TRUE(waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 5000));
        userActivates(browserWindow());
        browser::TitleArea* title = browser::TitleArea::sharedTitleArea();
        ASSERT_NE(title, nullptr);
        userClick(title->helpButton());
        ASSERT_EQ(browser.opened.size(), 3);
        expectHelpAt(browser.opened.last(), QStringLiteral("RX_SCAN"));

        // The main menu in front again, the browser still open behind it.
        userActivates(menu);
        ASSERT_TRUE(browserWindow()->isVisible());
        userClick(menu->oMainHelpBtn);
        ASSERT_EQ(browser.opened.size(), 4);
        expectHelpAt(browser.opened.last(), QStringLiteral("RX_MAIN1"));
        userQuit();
    });
}

// A printer whose help book is missing: no help control is offered, the
// browser's "?" included.
TEST_F(Journey, WithoutAHelpBookEveryHelpControlIsOff)
{
    const ModelsWithoutHelpBook models(home() / "resources");
    UrlRecorder browser;
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        EXPECT_FALSE(menu->oMainHelpBtn->isEnabled());
        QAction* item = helpMenuItem(*menu);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        userHover(menu->oModeButtons[0]);
        userClick(menu->oScanButtons[0]);
        ASSERT_TRUE(waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 5000));
        ASSERT_NE(browser::TitleArea::sharedTitleArea(), nullptr);
        EXPECT_FALSE(browser::TitleArea::sharedTitleArea()->helpButton()->isEnabled()) << "the browser's \"?\"";
        userQuit();
    });
    EXPECT_TRUE(browser.opened.isEmpty());
}

} // namespace journey

#include "JourneyHelpTest.moc"
