// The device's panel buttons in the running program: a press that starts
// the program runs the task linked to it.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "oneclick/MFPSFSLinkButton.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "uikit/AnimButton.h"
#include "uikit/OneClickWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// The arguments a press of the panel's button `event` starts the program
// with when it runs a task of the program's own (scan type 0).
std::vector<std::string> panelPressArguments(int event)
{
    return {"orvello", "driver:test", "scantype:0", "eventtype:" + std::to_string(event), "documenttype:0"};
}

// Notes the title of every task settings window that shows, however briefly.
class ShownTaskWindows final : public QObject {
public:
    ShownTaskWindows() { qApp->installEventFilter(this); }
    ~ShownTaskWindows() override { qApp->removeEventFilter(this); }

    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<TaskSettingsWindow*>(watched))
                titles << window->windowTitle();
        }
        return false;
    }
};

} // namespace

// The panel's first link serves every button but Mail, Photo and PDF; moved
// from Copy to Save, such a press starts the program on the Save task, which
// scans at once and saves the page into its folder.
TEST_F(Journey, APanelPressThatStartsTheProgramRunsTheTaskLinkedToIt)
{
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        userHover(menu->oModeButtons[2]);
        settle(300);
        oneclick::MFPSFSLinkButton* copy = menu->oLinkButtons[1];
        oneclick::MFPSFSLinkButton* save = menu->oLinkButtons[0];
        ASSERT_EQ(copy->linkType(), 1);
        // The offscreen platform carries no drags: the drop the drag ends in is handed to the target.
        QTest::mousePress(copy, Qt::LeftButton, {}, copy->rect().center());
        ASSERT_TRUE(save->performDrop(copy));
        settle(300);
        EXPECT_EQ(save->linkType(), 1);
    });

    m_keepSimplifiedWindow = true;
    ShownTaskWindows shown;
    QStringList saved;
    run(
        [&] {
            EXPECT_TRUE(waitUntil(
                [&] {
                    saved = filesIn(home() / "Pictures/Orvello", QStringLiteral("*.tif"));
                    return !saved.isEmpty();
                },
                30000))
                << "the Save task saves the page";
            auto* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow();
            EXPECT_TRUE(simplified && simplified->isVisible()) << "the window of the test scanner's start";
            auto* task = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
            EXPECT_TRUE(!task || !task->isVisible()) << "the task's window closes as its scan begins";
        },
        panelPressArguments(1));
    EXPECT_EQ(shown.titles, QStringList {platform::LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_52"))})
        << "the Save task's window shows once";
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.front().contains(QStringLiteral("/Save_"))) << saved.front().toStdString();
}

} // namespace journey
