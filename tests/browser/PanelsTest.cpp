/*
 * Drives the scan settings panel and the strip of source buttons inside a linked browser, and
 * checks how they lay out, lock and report to the fake application. ScanPanel tests click the
 * driver box or call the static functions of ScanViewMgr, then read the controls back. SourceStrip
 * tests give the fake application a list of sources or press the buttons, then read tags, heights
 * and the view mode. Both fixtures build the browser on m_app, so what the browser asks for or
 * reports can be set and read there.
 */
#include "BrowserFixture.h"

#include "browser/BrowserWindow.h"
#include "browser/ScanSourceStrip.h"
#include "browser/ScanTaskBtnArea.h"
#include "browser/ScanViewMgr.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Boxes.h"
#include "uikit/TabView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace orvello::test;
using browser::ScanViewMgr;

namespace {

class ScanPanel : public BrowserTest {
protected:
    // Returns the tops in a fixed order, so two snapshots can be compared position by position.
    // The explicit list of QWidget pointers lets controls of different classes share one loop.
    std::vector<int> lowerItemTops() const
    {
        std::vector<int> tops;
        for (QWidget* item : std::initializer_list<QWidget*> {panel().clearButton(), panel().scanButton(),
                 panel().openDriverCB(), panel().box1(), panel().colorPopup(), panel().popupTitle()})
            tops.push_back(item->y());
        return tops;
    }
    ScanViewMgr& panel() const { return *browser.scanViewMgr(); }

    // Built while the fixture is constructed, before any SetUp runs, so the base class must have
    // m_picView ready in its constructor.
    LinkedBrowser browser {m_app, *m_picView};
};

TEST_F(ScanPanel, TheDriverBoxTakesTheScanButtonAndLocksTheSettings)
{
    panel().openDriverCB()->click();
    EXPECT_TRUE(ScanViewMgr::isOpenDriver());
    EXPECT_EQ(panel().scanButton()->text(), platform::LocalizedString("IDS_SUB_MSG_6"));
    EXPECT_FALSE(panel().setupButton()->isEnabled());
    EXPECT_FALSE(panel().colorPopup()->isEnabled());

    // Enabling everything must not undo the lock set by the driver box: the scan button comes
    // back, the setup button and colour popup do not.
    ScanViewMgr::setEnableAllButtons(true);
    EXPECT_FALSE(panel().setupButton()->isEnabled()) << "enabling all keeps the settings locked";
    EXPECT_FALSE(panel().colorPopup()->isEnabled());
    EXPECT_TRUE(panel().scanButton()->isEnabled());

    int installedScans = 0;
    // The first action is the ordinary scan. While the driver box is checked the click must go to
    // the application's driver scan, so this counter stays at 0.
    ScanViewMgr::setActions([&](QObject*) { ++installedScans; }, {}, {}, {});
    panel().scanButton()->click();
    EXPECT_EQ(m_app.driverScans, 1);
    EXPECT_EQ(installedScans, 0);

    // A second click unchecks the box: label and settings return, and the same scan button now
    // runs the installed action.
    panel().openDriverCB()->click();
    EXPECT_EQ(panel().scanButton()->text(), platform::LocalizedString("IDS_SUBSCAN_MSG_4"));
    EXPECT_TRUE(panel().setupButton()->isEnabled());
    panel().scanButton()->click();
    EXPECT_EQ(installedScans, 1);
}

TEST_F(ScanPanel, TheFilmLayoutLiftsTheLowerControlsBy54AndBack)
{
    std::vector<int> codes;
    // Collects each code handed to the updater, so the end of the test can check both the values
    // and how often it was called.
    panel().setScanTabViewUpdater([&](int code) { codes.push_back(code); });
    const std::vector<int> documents = lowerItemTops();
    const int setupTop = panel().setupButton()->y();

    ScanViewMgr::changeScanViewMode(1);
    std::vector<int> film = lowerItemTops();
    // Qt's y grows downwards, so a top that is 54 smaller means the control moved up.
    for (std::size_t i = 0; i < film.size(); ++i)
        EXPECT_EQ(film[i], documents[i] - 54) << i;
    EXPECT_EQ(panel().sizeTitle()->text(), platform::LocalizedString("IDS_FILM1_MSG_3"));
    ScanViewMgr::changeScanViewMode(1);
    EXPECT_EQ(lowerItemTops(), film) << "the same layout twice moves nothing";

    ScanViewMgr::changeScanViewMode(0);
    EXPECT_EQ(lowerItemTops(), documents);
    EXPECT_EQ(panel().setupButton()->y(), setupTop);
    // Film reports 2 and documents 0, the values SourceStrip passes to adjustViewHeight. The
    // repeated film call adds no entry, so the updater runs only on a real change of layout.
    EXPECT_EQ(codes, (std::vector<int> {2, 0}));
}

TEST_F(ScanPanel, TheDriverBoxSurvivesARestart)
{
    panel().openDriverCB()->click();
    // The key is spelled this way in the stored settings; another spelling would read a different
    // entry.
    EXPECT_EQ(storedAfterRestart(QStringLiteral("UseScanDirver")), QVariant(true));
    // A fresh panel stands for the restarted program. It must take the checked state from the
    // settings and apply the lock as well, without a click.
    ScanViewMgr next;
    EXPECT_TRUE(next.openDriverCB()->isChecked());
    EXPECT_FALSE(next.setupButton()->isEnabled());

    next.openDriverCB()->click();
    // Changing the layout after unchecking must not write the earlier true back.
    ScanViewMgr::changeScanViewMode(1);
    EXPECT_EQ(storedAfterRestart(QStringLiteral("UseScanDirver")), QVariant(false));
}

TEST_F(ScanPanel, DisablingAllLocksTheCloseButtonAndTheMainMenu)
{
    ScanViewMgr::setEnableAllButtons(false);
    for (QWidget* control : std::initializer_list<QWidget*> {panel().scanButton(), panel().clearButton(),
             panel().setupButton(), panel().colorPopup(), panel().openDriverCB(), panel().returnBtn()})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(browser.window()->isCloseButtonEnabled());
    // The vector keeps every call in order, so this also proves that the menu was switched once
    // and not repeatedly.
    EXPECT_EQ(m_app.mainMenuEnabled, (std::vector<bool> {false}));

    browser.showWindow();
    browser.close();
    EXPECT_TRUE(browser.isVisible()) << "the window cannot be closed while a scan runs";

    ScanViewMgr::setEnableAllButtons(true);
    EXPECT_TRUE(browser.window()->isCloseButtonEnabled());
    EXPECT_EQ(m_app.mainMenuEnabled, (std::vector<bool> {false, true}));
    browser.close();
    EXPECT_FALSE(browser.isVisible());
}

class SourceStrip : public BrowserTest {
protected:
    // The member called browser does not get in the way of browser:: here, because a name before
    // :: is looked up among namespaces and types only.
    browser::MFPScanBrowserTabButton& strip() const { return *browser.scanBrowserTab(); }
    LinkedBrowser browser {m_app, *m_picView};
};

TEST_F(SourceStrip, ButtonsFollowThePrintersSourcesFromTheEnd)
{
    struct Case {
        std::vector<int> sources;
        std::vector<int> tags; // buttons 1, 2, 3; 0 hidden
        int height;
    };
    // The last source goes to button 1: {11, 13} gives tags 13 and 11 and leaves button 3 hidden.
    // The height is 12 plus 29 for each listed source, so 41, 70 and 99. An unknown source such as
    // 99 hides its button yet keeps its place, so {11, 99} still gives 70 with 11 on button 2.
    const Case cases[] = {
        {{11, 15, 13}, {13, 15, 11}, 99},
        {{11, 12, 13}, {13, 12, 11}, 99},
        {{11, 13}, {13, 11, 0}, 70},
        {{11}, {11, 0, 0}, 41},
        {{11, 99}, {0, 11, 0}, 70},
    };
    // In turn, as a printer found after another changes the strip: a button
    // hidden since keeps no source of the earlier printer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sources.size());
        m_app.sources = c.sources;
        strip().setupTabButtons();
        EXPECT_EQ(strip().height(), c.height);
        for (int number = 1; number <= 3; ++number) {
            const auto* button = strip().button(number);
            const int tag = c.tags[number - 1];
            EXPECT_EQ(button->isVisibleInPlace(), tag != 0) << number;
            EXPECT_EQ(button->isEnabled(), tag != 0) << number;
            EXPECT_EQ(button->tag(), tag) << number;
        }
    }
}

TEST_F(SourceStrip, PressingAnotherSourceSwitchesTheViewModeUnlessRefused)
{
    // Both tests that use the card source set this before they choose a view mode.
    core::gMFPGlobal.memCardSlot[0].slotIndex = 0;
    ASSERT_TRUE(browser.setViewMode(0));
    browser.showWindow();
    strip().button(2)->click(); // the feeder
    EXPECT_EQ(browser.viewMode(), 1);
    EXPECT_TRUE(strip().button(2)->isToggled());

    // Assigning a fresh value clears the recorded calls but keeps the same object, which the
    // browser was built on.
    m_app = FakeApplication {};
    strip().button(2)->click();
    EXPECT_EQ(m_app.returnMainCalls, 0) << "the toggled button does nothing";

    // The application now refuses to leave the current view. The mode and both toggle states must
    // stay as they were, so a refused press may not leave the card button lit.
    m_app.returnMainAnswer = false;
    strip().button(1)->click(); // the memory card
    EXPECT_EQ(browser.viewMode(), 1);
    EXPECT_TRUE(strip().button(2)->isToggled());
    EXPECT_FALSE(strip().button(1)->isToggled());

    // The chosen source is seen: its button is drawn apart from the others (they all looked alike).
    browser::MFPSBTabButtonItem* chosen = strip().button(2);
    browser::MFPSBTabButtonItem* other = strip().button(1);
    ASSERT_TRUE(other->isVisibleInPlace());
    const QString title = other->text();
    // With equal text and size, the two pictures can no longer differ merely because of their
    // titles or dimensions.
    other->setText(chosen->text());
    other->resize(chosen->size());
    EXPECT_NE(chosen->grab().toImage(), other->grab().toImage());
    other->setText(title);
    browser.close();
}

TEST_F(SourceStrip, FilmShortensTheDisplayAreaBy54)
{
    // The strip loses the same 54 by which the panel's lower controls move up in the film layout.
    const int documents = strip().displayView()->height();
    strip().adjustViewHeight(2);
    EXPECT_EQ(strip().displayView()->height(), documents - 54);
    strip().adjustViewHeight(0);
    EXPECT_EQ(strip().displayView()->height(), documents);
}

TEST_F(SourceStrip, TheCardSaveButtonSendsSaveToComputer)
{
    core::gMFPGlobal.memCardSlot[0].slotIndex = 0;
    // Gives the card view its controller before the mode is set, so the two clicks below have
    // somewhere to record their calls.
    useController(browser::MediaViewController::Kind::MemCard);
    ASSERT_TRUE(browser.setViewMode(3));
    browser::ScanTaskBtnArea& area = *browser.scanTaskBtnArea();
    EXPECT_EQ(area.taskMode(), 1);
    EXPECT_TRUE(area.isVisibleInPlace());
    EXPECT_EQ(browser.mainTabView1()->currentIndex(), 1);

    area.saveDiskButton()->click();
    // The area's own key starts in lower case, while the controller receives "Save_PC"; the two
    // spellings are not interchangeable.
    EXPECT_EQ(area.actionKey(), QStringLiteral("save_PC"));
    area.savePDFButton()->click();
    EXPECT_EQ(area.actionKey(), QStringLiteral("save_PDF"));
    EXPECT_EQ(m_picView->current->calls, (std::vector<QString> {"Save_PC", "Save_PDF"}));
}

} // namespace
