/*
 * Tests the browser controller and its thumbnail area against the fakes of the fixture. The first
 * groups switch view modes and check which application calls are made, what a refusal leaves
 * unchanged and how the memory-card check talks to the user. The next drive a thumbnail area
 * directly and compare the calls that reach the current controller. The last stores window frames
 * and reads them back through the preferences. Tests usually set up a state, clear the counts from
 * that setup, then act and compare.
 */
#include "BrowserFixture.h"

#include "browser/BrowserWindow.h"
#include "browser/ScanSourceStrip.h"
#include "browser/ThumbnailArea.h"
#include "browser/imagelist/ImageFile.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"
#include "uikit/MFPTabButton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

using namespace orvello::test;
using browser::BrowserController;
using Kind = browser::MediaViewController::Kind;

namespace {

class ViewModeSwitch : public BrowserTest {
protected:
    // The browser shown in `mode`, with the application's answers counted from then on.
    void showIn(int mode)
    {
        // Clears refusals left by an earlier case, which would stop the switch below.
        m_app = FakeApplication {};
        // With a card in the slot, a later switch to mode 3 gets past the card check and reaches
        // changeMediaMode.
        core::gMFPGlobal.memCardSlot[0].slotIndex = 0;
        // A failed assertion here leaves this helper but not the calling test, which goes on with
        // the browser unshown.
        ASSERT_TRUE(browser.setViewMode(mode));
        browser.showWindow();
        // Drops what opening the browser recorded. The object is assigned in place, so the
        // references the browser holds stay valid.
        m_app = FakeApplication {};
    }

    int toggledSourceTag() const
    {
        // Buttons are numbered from 1. The tag of the first toggled one is returned, or 0 when
        // none is.
        for (int number = 1; number <= 3; ++number)
            if (browser.scanBrowserTab()->button(number)->isToggled())
                return browser.scanBrowserTab()->button(number)->tag();
        return 0;
    }

    // Resets the shared preference manager as a side effect, through storedAfterRestart.
    QVariant storedViewMode() { return storedAfterRestart(QStringLiteral("BrowserViewMode")); }

    LinkedBrowser browser {m_app, *m_picView};
};

// Asking for the mode already shown succeeds early, with neither returnMain nor changeMediaMode
// called. The second argument forces the whole switch, which ends the running mode once and
// requests the pair {1, 1}.
TEST_F(ViewModeSwitch, TheCurrentModeAnswersYesWithoutTheBridgeForciblySwitchesFully)
{
    showIn(1);
    EXPECT_TRUE(browser.setViewMode(1));
    EXPECT_EQ(m_app.returnMainCalls, 0);
    EXPECT_TRUE(m_app.mediaModes.empty());

    EXPECT_TRUE(browser.setViewMode(1, true));
    EXPECT_EQ(m_app.returnMainCalls, 1);
    EXPECT_EQ(m_app.mediaModes, (std::vector<std::pair<int, int>> {{1, 1}}));
    EXPECT_EQ(toggledSourceTag(), 15);
}

// The browser is not shown here, so there is no running mode to end: returnMain is skipped, while
// changeMediaMode is still asked for {2, 2}.
TEST_F(ViewModeSwitch, WhileNotInUseTheBridgeIsNotAsked)
{
    EXPECT_TRUE(browser.setViewMode(2));
    EXPECT_EQ(m_app.returnMainCalls, 0);
    EXPECT_EQ(m_app.mediaModes, (std::vector<std::pair<int, int>> {{2, 2}}));
    EXPECT_EQ(browser.viewMode(), 2);
}

TEST_F(ViewModeSwitch, ARefusalKeepsTheOldModeAndItsButton)
{
    // The first case fails when the running mode is asked to end, the others when the new media
    // mode is asked for. Both must leave the same state behind.
    struct Case {
        const char* name;
        bool returnMain;
        bool changeMediaMode;
        int to;
    };
    const Case cases[] = {
        {"running mode cannot end", false, true, 2},
        {"flatbed refused", true, false, 0},
        {"memory card refused", true, false, 3},
        {"folder refused", true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens in mode 1 with fresh answers, so the refusals are set after this call, not
        // before.
        showIn(1);
        m_app.returnMainAnswer = c.returnMain;
        m_app.changeMediaModeAnswer = c.changeMediaMode;
        EXPECT_FALSE(browser.setViewMode(c.to));
        EXPECT_EQ(browser.viewMode(), 1);
        EXPECT_EQ(toggledSourceTag(), 15);
        // Folder mode 5 would be remembered as the view-side mode if it were recorded before the
        // application agreed; 0 shows that it was not.
        EXPECT_EQ(browser.diskViewMode(), 0);
        EXPECT_TRUE(browser.isBrowserMode());
        EXPECT_EQ(storedViewMode(), QVariant(1));
        // Closing takes the browser out of use, so the next showIn opens it afresh.
        browser.close();
    }
}

TEST_F(ViewModeSwitch, UnknownModesChangeNothing)
{
    showIn(2);
    // These lie below the range, just above the highest mode used here (7), and far outside. They
    // are refused before the running mode is asked to end, so returnMainCalls stays 0.
    for (int bad : {-1, 8, 42})
        EXPECT_FALSE(browser.setViewMode(bad)) << bad;
    EXPECT_EQ(browser.viewMode(), 2);
    EXPECT_EQ(m_app.returnMainCalls, 0);
}

TEST_F(ViewModeSwitch, SearchResultsAreRecordedButNotStored)
{
    showIn(5);
    // Recording 7 moves viewMode but leaves diskViewMode and the stored value at 5, so a restart
    // does not open on search results.
    browser.saveViewMode(7);
    EXPECT_EQ(browser.viewMode(), 7);
    EXPECT_EQ(browser.diskViewMode(), 5);
    EXPECT_EQ(storedViewMode(), QVariant(5));
}

TEST_F(ViewModeSwitch, TheViewSideOpensModeFourFirstThenTheLastViewSideMode)
{
    showIn(0);
    // Tab 1 is the view side and tab 0 the scan side. No view-side mode has been used yet, so mode
    // 4 is opened.
    browser.modeSelectTab()->selectTabButton(1);
    EXPECT_EQ(browser.viewMode(), 4);

    ASSERT_TRUE(browser.setViewMode(6));
    // Search results must not become the remembered view-side mode: after the trip to the scan
    // side, tab 1 goes back to 6, not 7.
    browser.saveViewMode(7);
    browser.modeSelectTab()->selectTabButton(0);
    EXPECT_EQ(browser.viewMode(), 0);
    browser.modeSelectTab()->selectTabButton(1);
    EXPECT_EQ(browser.viewMode(), 6);
}

TEST_F(ViewModeSwitch, APrinterChangeOnTheViewSideOnlyRefreshesTheStrip)
{
    showIn(5);
    // Changed after showIn, which resets the application; the strip reads the sources again in
    // updateBrowser and hides the second button.
    m_app.sources = {11};
    browser.updateBrowser();
    EXPECT_EQ(m_app.returnMainCalls, 0);
    EXPECT_EQ(browser.viewMode(), 5);
    EXPECT_FALSE(browser.scanBrowserTab()->button(2)->isVisibleInPlace());
    EXPECT_EQ(browser.scanBrowserTab()->height(), 41);
}

TEST_F(ViewModeSwitch, APrinterChangeOnTheScanSideReturnsToTheFlatbed)
{
    showIn(2);
    // On the scan side a printer change leaves mode 2 for mode 0, and the browser stays open and
    // in use.
    browser.updateBrowser();
    EXPECT_EQ(browser.viewMode(), 0);
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(browser.isBrowserMode());
}

TEST_F(ViewModeSwitch, APrinterChangeClosesTheBrowserWhenTheRunningModeCannotEnd)
{
    showIn(2);
    // The switch to the flatbed is refused at its first step, so the browser closes and viewMode
    // still reads 2.
    m_app.returnMainAnswer = false;
    browser.updateBrowser();
    EXPECT_FALSE(browser.isVisible());
    EXPECT_FALSE(browser.isBrowserMode());
    EXPECT_EQ(browser.viewMode(), 2);
}

// The browser stays unshown and slot 0 is at -1, so a switch to mode 3 goes straight into the card
// check.
class CardCheck : public BrowserTest {
protected:
    LinkedBrowser browser {m_app, *m_picView};
};

TEST_F(CardCheck, AnotherNetworkPrinterRefusesWithItsAlert)
{
    m_app.macAddressAnswer = false;
    // Answer 1 picks the button that leads to the scanner selector, counted below.
    m_alerts->queueAnswer(1);
    EXPECT_FALSE(browser.setViewMode(3));
    EXPECT_EQ(browser.viewMode(), 0);
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].level, 1);
    EXPECT_EQ(shown[0].message, platform::LocalizedString("IDS_ERROR22_MSG_1"));
    EXPECT_EQ(shown[0].customButtons,
        QStringList({platform::LocalizedString("IDS_ERROR22_MSG_2"), platform::LocalizedString("IDS_ERROR22_MSG_3")}));
    EXPECT_EQ(m_app.scannerSelectorLaunches, 1);
    // The printer's address is checked before the card, so a mismatch ends the attempt without
    // looking for one.
    EXPECT_EQ(m_app.memCardUpdates, 0);
}

TEST_F(CardCheck, WithoutACardTheUserMayRetryUntilCancelling)
{
    // Each round updates the card state and then alerts. Two queued retries give rounds one and
    // two; the third alert gets the default 0 and cancels, making three updates and three alerts.
    m_alerts->queueAnswer(1);
    m_alerts->queueAnswer(1);
    EXPECT_FALSE(browser.setViewMode(3));
    EXPECT_EQ(m_app.memCardUpdates, 3);
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& alert : shown) {
        EXPECT_EQ(alert.level, 2);
        EXPECT_EQ(alert.message, platform::LocalizedString("IDS_ERROR3_MSG_2"));
        // value() gives an empty string when there is no second button, so a missing one fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(alert.customButtons.value(1), platform::LocalizedString("IDS_READ1_MSG_42"));
    }
    EXPECT_TRUE(m_app.mediaModes.empty()) << "the memory-card mode is never started without a card";
}

TEST_F(CardCheck, ANetworkPrinterSaysSoWhenNoCardIsFound)
{
    platform::ModelDescription database(std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models");
    ASSERT_EQ(database.setDatabaseFolder(), platform::noErr);
    // Supplies one fixed device, so the result does not depend on printers attached to the machine
    // running the test.
    database.setAvailableDeviceProvider([] {
        return std::vector<platform::AvailableDevice> {{"escl:http://192.0.2.20:80", "Tamix", "MX-720 Series", true}};
    });
    database.setCapabilitiesReader([](const platform::AvailableDevice&) { return std::nullopt; });
    platform::Str255 name, model, file;
    // The name and file filled in here select the model in the next call, so the order matters.
    ASSERT_EQ(database.getTopPriorityPrinterName(name, &model, file), platform::noErr);
    ASSERT_EQ(database.setDatabaseByPrinterName(name, file), platform::noErr);
    ASSERT_TRUE(database.isNetworkDriveAvailable());
    core::gMFPGlobal.modelDesc = &database;

    EXPECT_FALSE(browser.setViewMode(3));
    // The global points at a local object. It is cleared before the assertions, since a failing
    // ASSERT returns at once and would leave it dangling.
    core::gMFPGlobal.modelDesc = nullptr;
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, platform::LocalizedString("IDS_ERROR16_MSG_1"));
}

TEST_F(CardCheck, ACardFoundOnRetryOpensTheMemoryCardMode)
{
    // The first update fills slot 0, so the check passes without an alert. The area type for this
    // mode is 4, while the media mode requested is 3 with 0 as the second value.
    m_app.cardAppearsOnUpdate = true;
    EXPECT_TRUE(browser.setViewMode(3));
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_EQ(browser.thumbnailArea()->type(), 4);
    EXPECT_EQ(m_app.mediaModes, (std::vector<std::pair<int, int>> {{3, 0}}));
}

// Works on a thumbnail area without a browser around it.
class TreePicks : public BrowserTest {
protected:
    // Dereferences the current controller, so useController must have been called first.
    RecordingController& controller() { return *m_picView->current; }
    browser::ThumbnailArea area {m_app, *m_picView};
};

TEST_F(TreePicks, AFolderPickDuringSearchResultsReturnsToTheTabShownBefore)
{
    useController(Kind::Disk);
    // Tab 3 is the search. Entering it from tab 1 remembers 1; entering it again while already
    // there must not overwrite that with 3.
    area.changeBrowserTab(1);
    area.changeBrowserTab(3);
    area.changeBrowserTab(3);
    EXPECT_EQ(area.lastSubType(), 1) << "a second search keeps the tab from before the first";
    // Removes the calls the tab changes made, so the list below holds just those of
    // changeDirectory.
    controller().calls.clear();

    area.changeDirectory(QStringLiteral("/pictures/2026"));
    EXPECT_EQ(area.subType(), 1);
    EXPECT_EQ(
        controller().calls, (std::vector<QString> {"InitTree NO", "InitTree YES", "ChangeDirectory /pictures/2026"}));
}

TEST_F(TreePicks, ADatePickLeavesTheSearchForTheDateTab)
{
    useController(Kind::Disk);
    area.changeBrowserTab(2);
    area.changeBrowserTab(3);
    // Unlike a folder pick, which returns to the remembered tab, a date pick goes to tab 0
    // although the search was entered from tab 2.
    area.myBoxItemSelected(QStringLiteral("2026"), {}, {});
    EXPECT_EQ(area.subType(), 0);
    EXPECT_EQ(controller().calls.back(), QStringLiteral("JumpToDate 2026"));
}

TEST_F(TreePicks, PicksForAnotherControllerAreIgnored)
{
    useController(Kind::MemCard);
    // Folder and date picks from the disk side need a Disk controller, and memory-card picks a
    // MemCard one. A pick of the wrong kind is dropped without a call.
    area.changeDirectory(QStringLiteral("/pictures"));
    area.myBoxItemSelected(QStringLiteral("2026"), {}, {});
    EXPECT_TRUE(controller().calls.empty());
    area.memCardItemSelected(QStringLiteral("2025"), {}, {});
    EXPECT_EQ(controller().calls, (std::vector<QString> {"JumpToDate 2025"}));

    // The new controller starts with an empty log, so the check below sees nothing from the one
    // before.
    useController(Kind::Disk);
    area.memCardItemSelected(QStringLiteral("2025"), {}, {});
    EXPECT_TRUE(controller().calls.empty());
}

TEST_F(TreePicks, UnknownAreaTypesAndActionKeysDoNothing)
{
    useController(Kind::Disk);
    ASSERT_TRUE(area.setType(3));
    // A rejected type keeps type 3 and makes no further request, so mediaModes still holds the
    // single entry from setType(3).
    EXPECT_FALSE(area.setType(5));
    EXPECT_EQ(area.type(), 3);
    EXPECT_EQ(m_app.mediaModes.size(), 1u);
    area.taskAction(QStringLiteral("print_DOC"));
    area.taskAction(QStringLiteral("unknown"));
    EXPECT_TRUE(controller().calls.empty());
    area.taskAction(QStringLiteral("save_PDF"));
    EXPECT_EQ(controller().calls, (std::vector<QString> {"Save_PDF"}));
}

TEST_F(TreePicks, TheCurrentGridListAnswersWhetherItHoldsAFile)
{
    // Without a current list, or with one that belongs to no picture view, the answer is yes; a
    // real lookup happens only for a grid's list.
    EXPECT_TRUE(area.hasImageInCurrentView(QStringLiteral("/any.jpg"))) << "no current list";

    // Only its address matters: it ties the list to the view that the fake manager recognises.
    int gridView = 0;
    platform::OSErr error = 0;
    platform::Listora list(3, &error, &gridView);
    // Record 1 is left without a path, so it is matched by its cache file, /cache/picture1.jpg.
    // Record 0 has its own path, so /cache/picture0.jpg is not found.
    list.getPicDataH()[0].pathNSStr = QStringLiteral("/pictures/a.jpg");
    list.getPicDataH()[2].pathNSStr = QStringLiteral("/pictures/c.jpg");
    platform::Listora::setCurrentListora(&list);

    EXPECT_TRUE(area.hasImageInCurrentView(QStringLiteral("/other.jpg"))) << "the list is not a grid's";
    m_picView->grid = &gridView;
    EXPECT_TRUE(area.hasImageInCurrentView(QStringLiteral("/pictures/c.jpg")));
    EXPECT_TRUE(area.hasImageInCurrentView(QStringLiteral("/cache/picture1.jpg"))) << "a record without a path";
    EXPECT_FALSE(area.hasImageInCurrentView(QStringLiteral("/cache/picture0.jpg")));
    EXPECT_FALSE(area.hasImageInCurrentView(QStringLiteral("/other.jpg")));
    // The lookup must give back any lock it takes on the list.
    EXPECT_FALSE(list.isLocked());
    // The list is local, so the global pointer is cleared before it goes out of scope.
    platform::Listora::setCurrentListora(nullptr);
}

// Keeps what the area sets on an entry. Type 0 means that no PDF type has been set yet.
struct RecordingEntry : browser::ImageFile {
    void setThumb(const QImage& image) override { thumb = image; }
    int pdfType() const override { return type; }
    void setPdfType(int t) override { type = t; }
    QImage thumb;
    int type = 0;
};

TEST_F(TreePicks, AnEntryTakesItsThumbnailAndAPdfItsType)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((m_home / "photo.jpg").string())));
    orvello::test::WritePdf(QString::fromStdString((m_home / "one.pdf").string()), 1);
    orvello::test::WritePdf(QString::fromStdString((m_home / "two.pdf").string()), 2);

    RecordingEntry photo;
    EXPECT_EQ(area.setThumbnailToImageFile(QString::fromStdString((m_home / "photo.jpg").string()), photo), 0);
    EXPECT_FALSE(photo.thumb.isNull());
    // A picture gets a thumbnail, but its PDF type stays untouched.
    EXPECT_EQ(photo.type, 0);

    // The type follows the page count: one page gives 1, two pages give 2.
    for (const auto& [name, type] : {std::pair {"one.pdf", 1}, std::pair {"two.pdf", 2}}) {
        RecordingEntry pdf;
        EXPECT_EQ(area.setThumbnailToImageFile(QString::fromStdString((m_home / name).string()), pdf), 0) << name;
        EXPECT_EQ(pdf.type, type) << name;
    }
    RecordingEntry typed;
    // Reading the two-page file would give 2, so a remaining 1 shows that the type was not set
    // again.
    typed.type = 1;
    area.setThumbnailToImageFile(QString::fromStdString((m_home / "two.pdf").string()), typed);
    EXPECT_EQ(typed.type, 1) << "a typed entry keeps its type";

    RecordingEntry gone;
    // A missing file gives a non-zero result and leaves the thumbnail null.
    EXPECT_NE(area.setThumbnailToImageFile(QString::fromStdString((m_home / "gone.jpg").string()), gone), 0);
    EXPECT_TRUE(gone.thumb.isNull());
}

class WindowFrame : public BrowserTest {
protected:
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The full screen height, not the available one, is the base for turning y over between stored
    // and window coordinates.
    double screenHeight() const { return QGuiApplication::primaryScreen()->geometry().height(); }
    void store(const QVariant& frame)
    {
        platform::PreferenceManager::sharedManager()->setPrefObject(frame, QStringLiteral("SubindowPos"));
    }
};

TEST_F(WindowFrame, TheFrameIsStoredOnCloseAndTakenAtTheNextStart)
{
    QRect shownAt;
    {
        // The inner scope destroys the browser before the preferences are read back.
        LinkedBrowser browser {m_app, *m_picView};
        browser.showWindow();
        shownAt = browser.window()->geometry();
        browser.close();
    }
    const QVariantMap stored = storedAfterRestart(QStringLiteral("SubindowPos")).toMap();
    // QVariantMap sorts its keys, and capitals come before small letters.
    ASSERT_EQ(stored.keys(), (QStringList {"Height", "Width", "x", "y"}));
    EXPECT_EQ(stored["x"].toDouble(), shownAt.x());
    EXPECT_EQ(stored["y"].toDouble(), screenHeight() - shownAt.y() - shownAt.height()) << "y grows upwards";
    EXPECT_EQ(stored["Width"].toDouble(), shownAt.width());
    EXPECT_EQ(stored["Height"].toDouble(), shownAt.height());

    // A frame on the screen is taken as it stands.
    store(QVariantMap {{"x", 10.0}, {"y", screenHeight() - 20.0 - 300.0}, {"Width", 300.0}, {"Height", 300.0}});
    // The stored y counts from the bottom edge. On a screen 1080 high it is 1080 - 20 - 300 = 760,
    // and reading it back gives a top of 1080 - 760 - 300 = 20.
    LinkedBrowser next {m_app, *m_picView};
    next.showWindow();
    EXPECT_EQ(next.window()->geometry().topLeft(), QPoint(10, 20));
    next.close();
}

TEST_F(WindowFrame, AMissingOrMalformedFrameCentresTheWindowAnOffScreenOneIsPulledOn)
{
    // No value, a value that is not a map, and a map whose Width is not a number: one unusable
    // field is enough to discard the whole frame.
    const QVariant frames[] = {
        QVariant(),
        QVariant(QStringLiteral("not a frame")),
        QVariantMap {{"x", 1.0}, {"y", 2.0}, {"Width", QStringLiteral("wide")}, {"Height", 3.0}},
    };
    for (const QVariant& frame : frames) {
        SCOPED_TRACE(frame.toString().toStdString());
        store(frame);
        LinkedBrowser browser {m_app, *m_picView};
        browser.showWindow();
        EXPECT_EQ(browser.window()->geometry().center(), available().center());
        browser.close();
    }

    // This frame is well formed but lies right of and below the screen: at a height of 1080 its
    // top would be 1080 + 4000 - 300 = 4780. It is moved, not discarded, and the check covers its
    // top-left corner.
    store(QVariantMap {{"x", 5000.0}, {"y", -4000.0}, {"Width", 300.0}, {"Height", 300.0}});
    LinkedBrowser browser {m_app, *m_picView};
    browser.showWindow();
    EXPECT_TRUE(available().contains(browser.window()->geometry().topLeft()));
    browser.close();
}

} // namespace
