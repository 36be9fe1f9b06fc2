/*
 * Starts the program in a home folder of the test's own, plays a user's mouse and keys on its
 * windows, and reads back what came of it. A journey's body is handed to run, which queues it on a
 * timer, enters mfpMain and asks the program to quit when the body returns, so the helpers work
 * inside the running program and wait for conditions with time limits. A modal dialog holds up the
 * code that opened it; timers answer it, set up beforehand by answerModals or
 * answerNextWindowOver. A failed ASSERT leaves just the helper it stands in, so helpers with a
 * result signal failure by null, false or an empty string.
 */
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/PictureViewConnections.h"
#include "app/SimplifiedWindowLayout.h"
#include "app/mfpMain.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchPaneView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "dialogs/PictureViewDialogs.h"
#include "dialogs/mfpSavePCDlog.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/CameraPictures.h"
#include "support/SaneTestBackend.h"
#include "support/TempDir.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <gtest/gtest.h>

namespace journey {

// Points the program at the test's own folders. The variables must be set before anything reads
// them, so the preferences are reset last and get loaded again from the new home.
void Journey::SetUp()
{
    for (const char* folder : {".config", ".cache", ".local/share", "run", "Pictures/Orvello"})
        fs::create_directories(m_home / folder);
    setenv("HOME", m_home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_home / ".cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_home / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
    setenv("SANE_CONFIG_DIR", (fs::path(ORVELLO_RESOURCE_DIR) / "sane").c_str(), 1);
    orvello::test::KeepSaneTestBackendLoaded();
    // The preferences of this home, not those an earlier journey left loaded.
    platform::PreferenceManager::resetSharedManager();
}

namespace {

// Any visible top-level widget counts, so it doesn't matter whether the simplified window or the
// main menu comes up first.
bool programWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

} // namespace

void deliverPendingEvents()
{
    // A few rounds: an event may post another, or start a timer of no delay.
    for (int round = 0; round < 3; ++round) {
        // Posted events go first, then those of the window system and due timers. The fixed number
        // of rounds keeps an event that posts itself again from holding the test here for good.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Runs the whole program once around the journey and returns when the program has ended. A test
// may call it several times to play a restart, as the home folder stays the same in between.
void Journey::run(const std::function<void()>& journey, const std::vector<std::string>& arguments)
{
    bool ran = false;
    // Context of the timers below: when run returns it is destroyed and pending timers go with it.
    // Without it the ten-second timer of one run could fire in the next and end that one.
    QObject thisRun;
    // Queued before mfpMain is entered, so it fires once the program's event loop turns.
    QTimer::singleShot(0, &thisRun, [&] {
        // The program is up once a window of its shows and the work its start
        // queued behind that (the scan dialogs) has run.
        if (!waitUntil(programWindowShown, 20000)) {
            ADD_FAILURE() << "no window of the program shows";
            QCoreApplication::exit(1);
            return;
        }
        deliverPendingEvents();
        // Still a pause: a search started at once after the start finds
        // nothing now and then, and what it waits for is not known yet.
        settle(500);
        // Set before the journey starts, so the check at the end tells a program that ended early
        // from a journey that failed.
        ran = true;
        if (!m_keepSimplifiedWindow)
            userOpenMainMenu();
        // An ASSERT that fails inside the journey returns from the journey only, so the quit below
        // is still reached.
        journey();
        QCoreApplication::quit();
        // A window the journey left open turns the quit back: named, and the program ended.
        QTimer::singleShot(10000, &thisRun, [] {
            QStringList shown;
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    shown << QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') +
                            window->windowTitle();
            ADD_FAILURE() << "the program stays after the journey; open: " << shown.join(", ").toStdString();
            QCoreApplication::exit(1);
        });
    });
    EXPECT_EQ(core::mfpMain(arguments), 0);
    EXPECT_TRUE(ran) << "the program ended before the journey";
}

// Polls for a modal window and offers it to `answer`, which returns true when it has dealt with
// it; false gets the window rejected or closed. The timer keeps firing in the dialog's own event
// loop, where the code that opened the dialog is stuck. Call it before run, so that no dialog
// comes up unanswered.
void Journey::answerModals(std::function<bool(QWidget*)> answer)
{
    m_answer = std::move(answer);
    QObject::connect(&m_answerer, &QTimer::timeout, [this] {
        QWidget* window = QApplication::activeModalWidget();
        // A window shown again (the same "scan more?" after each page) is a new question.
        if (m_lastAnswered && !m_lastAnswered->isVisible())
            m_lastAnswered = nullptr;
        // A window already answered is left alone while it stays visible, since a dialog may take
        // a moment to close.
        if (!window || !window->isVisible() || window == m_lastAnswered)
            return;
        // Noted before the answer is called: answers click and wait, which lets this timer fire
        // again, and the same window would otherwise be answered a second time from within.
        m_lastAnswered = window;
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        // One entry per question, title first and then the label texts: a window titled Scan with
        // the labels A and B gives "Scan:A|B". Tests search these entries afterwards.
        m_modals << window->windowTitle() + QLatin1Char(':') + texts.join(QLatin1Char('|'));
        // With no answer function set, the window is turned down like one whose answer is false.
        if (!m_answer || !m_answer(window)) {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        }
    });
    m_answerer.start(25);
}

// `at` is in the widget's own coordinates, counted from the top left, so positions from a view
// that counts from the bottom must be turned over first.
void userClick(QWidget* widget, QPointF at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.toPoint());
    // Not yet a wait for a condition: a grid picked right after a click, or a
    // search field typed into, loses the click's effect without this pause.
    settle(200);
}

void userClick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    // A window or tab may still be coming up.
    ASSERT_TRUE(waitUntil([button] { return button->isVisible() && button->isEnabled(); }, 5000))
        << button->text().toStdString() << " visible " << button->isVisible() << " enabled " << button->isEnabled();
    // Goes to the overload for plain widgets, which sends the mouse events and pauses.
    userClick(button, QRectF(button->rect()).center());
}

// Press, release, then the second press as a double click, and its release:
// what a user's double click delivers.
void userDoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    // Sent by hand, so that exactly one double-click event follows the first full click; the
    // global position is worked out from the local one to keep the two in agreement.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    deliverPendingEvents();
}

// The main menu's mode buttons turn on when the mouse moves over them.
void userHover(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseMove(widget, widget->rect().center());
    // Still a pause: without it a search soon after (from My Box, opened on
    // the side this hover turns on) now and then finds nothing.
    settle(300);
}

// Does nothing when the simplified window is absent or hidden, so run can call it whichever window
// the start has opened.
void userOpenMainMenu()
{
    core::MFPSimplifiedMainWindow* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow();
    if (!simplified || !simplified->isVisible())
        return;
    for (auto* button : simplified->findChildren<uikit::ImageCustomButton*>()) {
        if (button->tag() == core::kSimplifiedMode)
            userClick(button);
    }
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    ASSERT_TRUE(delegate && waitUntil([delegate] { return delegate->window()->isVisible(); }, 5000))
        << "the mode button brings the main menu";
}

// The default button of a dialog: OK, Save, …
bool pressDefaultButton(QWidget* window)
{
    // The first button that is default, visible and enabled is pressed; a default button that is
    // disabled doesn't count and ends in the failure below.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    ADD_FAILURE() << "the dialog has no default button";
    return false;
}

// Gives false without recording a failure when no visible pop-up offers the resolution, so a
// caller can go on to treat the window as some other dialog.
bool chooseResolutionAndAccept(QWidget* window, int resolution)
{
    const QString title = core::mfp_Util_MakeResolutionTitle(resolution);
    for (auto* box : window->findChildren<QComboBox*>()) {
        const int entry = box->findText(title);
        if (entry >= 0 && box->isVisible()) {
            userChoose(box, entry);
            return pressDefaultButton(window);
        }
    }
    return false;
}

QString localizedText(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// The answer points into the connected dialogs object, which keeps ownership; it is null as long
// as nothing is connected.
dialogs::mfpSavePDFDlog* savePDFDialog()
{
    dialogs::PictureViewDialogs* connected = core::ConnectedPictureViewDialogs();
    return connected ? &connected->savePDF : nullptr;
}

dialogs::mfpSavePCDlog_MEM* cardSaveDialog()
{
    dialogs::PictureViewDialogs* connected = core::ConnectedPictureViewDialogs();
    return connected ? &connected->saveCard : nullptr;
}

QWidget* browserWindow()
{
    return browser::BrowserController::sharedBrowserController().window();
}

// The thumbnail grid the browser shows now.
pictureview::mfpPicView* shownGrid()
{
    // Several grids may exist side by side, one being shown; hidden ones must not be clicked, as
    // the clicks would miss the page the user sees.
    for (auto* grid : browserWindow()->findChildren<pictureview::mfpPicView*>())
        if (grid->isVisible())
            return grid;
    return nullptr;
}

// The middle of picture `index`'s check box, in the grid widget's coordinates.
QPointF checkBoxOf(pictureview::mfpPicView& grid, int index)
{
    QRectF cell, picture, checkBox;
    grid.model().mGetItemRectInfo(index, nullptr, false, cell, picture, checkBox);
    const QPointF center = checkBox.center();
    // The model counts y from the bottom and the widget from the top. In a grid 600 high, a box
    // centred at y 580 in the model is clicked at y 20.
    return {center.x(), grid.height() - center.y()};
}

// Opens the task panel's group with the icon `iconName` and clicks its sub-task `tag`.
void chooseTask(const QString& iconName, int tag)
{
    // Works from the outside in: the panel must be enabled, then open, then the group open, and
    // only then does the sub-task have a frame to click.
    auto* panel = browserWindow()->findChild<browser::TaskButtonArea*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return !panel->isDisabled(); }, 5000)) << "the task panel stays off";
    // Frames in the panel count from the bottom too. The height is read at each use, since the
    // panel may change size as it opens.
    const auto toWidget = [panel](QPointF p) { return QPointF(p.x(), panel->height() - p.y()); };
    if (!panel->isOpen()) {
        userClick(panel, toWidget(panel->titleArea().center()));
        // Waits for the animation as well, because the frames read further down should be the
        // final ones. The result isn't checked; a panel that stays shut shows up in the asserts
        // that follow.
        waitUntil([panel] { return panel->isOpen() && !panel->isAnimating(); }, 3000);
    }
    browser::TaskButton* group = nullptr;
    for (const auto& candidate : panel->taskButtons())
        if (candidate->iconName() == iconName)
            group = candidate.get();
    ASSERT_NE(group, nullptr) << iconName.toStdString();
    // A group already open is left as it is and its sub-tasks are used directly.
    if (!group->isOpen())
        userClick(panel, toWidget(group->frame().center()));
    ASSERT_TRUE(waitUntil([group] { return group->isOpen(); }, 3000));
    browser::SubTaskInfo* task = group->subTaskInfoByTag(tag);
    // Gathers the key and tag of the sub-tasks on offer, so that a wrong tag can be read straight
    // from the failure message.
    std::string offered;
    for (const auto& subTask : group->subMenus())
        offered += subTask->actionKey().toStdString() + "=" + std::to_string(subTask->tag()) + " ";
    ASSERT_NE(task, nullptr) << "the group offers " << offered;
    // An empty frame still has a centre, and the click would land on something else or on nothing.
    ASSERT_FALSE(task->frame().isEmpty());
    // Release over the sub-task after a press on it, as a click is.
    userClick(panel, toWidget(task->frame().center()));
}

// Matches the file name alone, not the path, and without regard to case, as QDir::match does. A
// missing folder throws here, so callers must pass one that exists.
QStringList filesIn(const fs::path& folder, const QString& pattern)
{
    QStringList found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (QDir::match(pattern, QString::fromStdString(entry.path().filename().string())))
            found << QString::fromStdString(entry.path().string());
    return found;
}

// The main menu's browse side, then its button `index` (0 My Box, 1 folder, 2 history).
void openBrowseButton(int index)
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    ASSERT_NE(delegate, nullptr);
    core::MainMenuWindow* menu = delegate->window();
    ASSERT_TRUE(menu && menu->isVisible());
    // The hover comes first, as it turns on the side that holds the browse buttons.
    userHover(menu->oModeButtons[1]);
    userClick(menu->oBrowseButtons[index]);
    ASSERT_TRUE(waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 5000));
}

// Waits until the shown grid holds `count` pictures and every one is drawn.
pictureview::mfpPicView* waitForDrawnGrid(int count)
{
    pictureview::mfpPicView* grid = nullptr;
    const bool drawn = waitUntil(
        [&grid, count] {
            // Asked again on each try, because the browser may swap grids while it loads.
            grid = shownGrid();
            // The count is compared before the records are read, which keeps the loop below within
            // the list.
            if (!grid || grid->model().mGetNumOfItem() != count)
                return false;
            const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
            for (int i = 0; i < count; ++i)
                if (records[i].thumbState != 3)
                    return false;
            return true;
        },
        20000);
    return drawn ? grid : nullptr;
}

void writePictures(const fs::path& folder, int count)
{
    // The hue steps by 70, so pictures 0 to 5 get 0 to 350 and can be told apart by colour. QColor
    // takes hues up to 359, so keep `count` at six or below.
    for (int i = 0; i < count; ++i) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 70, 200, 220));
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / ("Trip_" + std::to_string(i) + ".jpg")).string())));
    }
}

// Opens the pop-up menu `combo` with a click and clicks its item `index`.
void userChoose(QComboBox* combo, int index)
{
    // The checks end this function only; a caller that depends on the choice must look at the
    // result itself. An index of -1, as findText gives for a missing text, stops here.
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(waitUntil([combo] { return combo->isVisible() && combo->isEnabled(); }, 5000));
    ASSERT_GE(index, 0);
    ASSERT_LT(index, combo->count());
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }, 3000)) << "the menu opens";
    // Taken while the list is open, through the combo's own column and root, so the rectangle
    // belongs to the entry the combo would select.
    const QRect item = list->visualRect(list->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    // The menu takes a release only once a double click can no longer begin:
    // clicked again until it closes on the item.
    const bool closed = waitUntil(
        [list, item] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            return waitUntil([list] { return !list->isVisible(); }, 50);
        },
        QApplication::doubleClickInterval() + 3000);
    ASSERT_TRUE(closed) << "the menu closes on the item";
    deliverPendingEvents();
}

// Answers the path of the one JPEG written, or an empty string on failure. `saveFolder` must be
// the very variable that the test's modal answer fills, as it is still empty when this starts and
// is watched through the reference.
QString saveCheckedAsJpeg(pictureview::mfpPicView& grid, const QString& saveFolder)
{
    QString saved;
    // ASSERT needs a function returning void, hence the inner lambda; when one fails, `saved`
    // stays empty and is returned so.
    [&] {
        // Clicks the first picture only when none is checked, since a click on a checked box would
        // take the mark away.
        if (grid.model().mGetNumOfCheckedItem() == 0)
            userClick(&grid, checkBoxOf(grid, 0));
        ASSERT_EQ(grid.model().mGetNumOfCheckedItem(), 1);
        chooseTask(QStringLiteral("TaskSave"), 1);
        ASSERT_TRUE(waitUntil([&saveFolder] { return !saveFolder.isEmpty(); }, 10000)) << "the save dialog opened";
        const auto written = [&saveFolder] { return filesIn(saveFolder.toStdString(), QStringLiteral("*.jpg")); };
        // Exactly one JPEG is expected, so the folder must hold none beforehand. The listing is
        // made anew on each try.
        ASSERT_TRUE(waitUntil([&] { return written().size() == 1; }, 20000))
            << "the JPEG is in " << saveFolder.toStdString();
        saved = written().front();
    }();
    return saved;
}

} // namespace journey

namespace journey {

// Drives a scan from the main menu to a checked page in the grid and answers its controller, or
// null with a failure recorded at the step that went wrong. The strip must be empty before, as one
// page is waited for.
scanning::modes::mfpPicViewControl_BOOK* scanOneCheckedFlatbedPage()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    if (!delegate || !delegate->window() || !delegate->window()->isVisible()) {
        ADD_FAILURE() << "the main-menu window comes first";
        return nullptr;
    }
    // Opens the browser for the flatbed; the page itself is scanned by the panel's own button
    // further down.
    userClick(delegate->window()->oScanButtons[0]);
    auto& browser = browser::BrowserController::sharedBrowserController();
    if (!waitUntil([&browser] { return browser.isVisible(); }, 5000)) {
        ADD_FAILURE() << "the browser opens";
        return nullptr;
    }
    browser::ScanViewMgr* panel = browser.scanViewMgr();
    userClick(panel->scanButton());
    browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
    if (!waitUntil([&] { return strip && strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 60000)) {
        ADD_FAILURE() << "the page arrives in the strip";
        return nullptr;
    }
    // The cast gives null if another kind of controller sits in this place, which the grid check
    // below turns into a failure.
    auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
        pictureview::mfpPicViewManage::shared().mGetViewController(1));
    pictureview::mfpPicView* grid = book ? book->mGetContentView() : nullptr;
    if (!grid) {
        ADD_FAILURE() << "the document mode shows its grid";
        return nullptr;
    }
    checkAll(*grid);
    return book;
}

void checkAll(pictureview::mfpPicView& grid)
{
    const int count = grid.model().mGetNumOfItem();
    // The records are fetched again for each picture, so no pointer is held across a click, during
    // which the program runs and may change its list.
    for (int i = 0; i < count; ++i)
        if (!grid.model().mGetListora()->getPicDataH()[i].checked)
            userClick(&grid, checkBoxOf(grid, i));
    EXPECT_EQ(grid.model().mGetNumOfCheckedItem(), count);
}

// Presses the default button if the window asks about unsaved pages. False means that it is some
// other window, so the function can stand among others in an answer given to answerModals.
bool answersUnsavedPagesQuestion(QWidget* window)
{
    const QString question = platform::LocalizedString(QStringLiteral("IDS_ERROR2_MSG_5"));
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->text().contains(question))
            return pressDefaultButton(window);
    return false;
}

// Quits through the menu, as a user does, and returns when both windows are gone. run still calls
// quit after the journey.
void userQuit()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    ASSERT_TRUE(delegate && delegate->window());
    // A run that is still ending (its last dialog, its windows still busy) holds the quit back.
    EXPECT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }, 10000)) << "a window is still open";
    deliverPendingEvents();
    const QString quit = platform::LocalizedString(QStringLiteral("IDS_MENU_QUIT"));
    QAction* quitItem = nullptr;
    // A title without a menu contributes an empty list. The item is found by its localized text,
    // so the test holds in any language the program runs in.
    for (QAction* menu : delegate->window()->oMainMenu->actions())
        for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*> {})
            if (item->text() == quit)
                quitItem = item;
    ASSERT_NE(quitItem, nullptr) << "the menu has no Quit";
    // Guarded pointers, because quitting may delete the windows; one that has become null counts
    // as gone.
    QPointer<QWidget> browser = browserWindow();
    QPointer<QWidget> menu = delegate->window();
    const auto ended = [&] { return (!browser || !browser->isVisible()) && (!menu || !menu->isVisible()); };
    const QPointer<QAction> quitAgain = quitItem;
    quitItem->trigger();
    // A window still busy with the end of a run turns the quit back: the user quits again.
    const bool quitTaken = waitUntil(
        [&] {
            // Each try gives the windows 500 ms to go before Quit is chosen again, so within the
            // 10 seconds it is repeated about twenty times at most.
            if (ended() || waitUntil(ended, 500))
                return true;
            // The menu item may have been deleted by the quit in the meantime; the guarded pointer
            // then keeps it from being triggered.
            if (quitAgain)
                quitAgain->trigger();
            return false;
        },
        10000);
    if (!quitTaken) {
        // Ends the test's program rather than waiting on it for good.
        ADD_FAILURE() << "the program stays after Quit";
        QCoreApplication::exit(1);
    }
}

// Recognised by the object name of its message label, which doesn't depend on language or title.
bool isProgressSheet(QWidget* window)
{
    return window->findChild<QLabel*>(QStringLiteral("mProgress_MSG")) != nullptr;
}

// Puts real alert windows in place for as long as the caller keeps the returned handle. Letting go
// of it at once would undo the change before any alert came up.
std::shared_ptr<void> showAlertsAsWindows()
{
    class ShownAlerts final : public platform::AlertPresenter {
    public:
        int present(const platform::AlertRequest& request) override { return m_windows.present(request); }

    private:
        platform::QtAlertPresenter m_windows;
    };
    platform::SetAlertPresenter(std::make_shared<ShownAlerts>());
    // The handle holds no object; a shared pointer made with a deleter calls it even for null, and
    // that call takes the presenter out again.
    return std::shared_ptr<void>(nullptr, [](void*) { platform::SetAlertPresenter(nullptr); });
}

} // namespace journey

#include <QFileDialog>
#include <QLineEdit>

namespace journey {

// Works on Qt's own file dialog, whose name field goes by this object name. Any other window gives
// false and is left untouched.
bool userChooseInFileDialog(QWidget* window, const QString& path)
{
    auto* files = qobject_cast<QFileDialog*>(window);
    auto* name = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
        return false;
    userClick(name, QRectF(name->rect()).center());
    // Selects what is in the field, so the typed path replaces a suggested name instead of being
    // added to it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

} // namespace journey

namespace journey {

// Answers a single window, the next modal one that `busy` doesn't claim, such as a question that
// comes up over a progress sheet. Both functions are copied into the timer and outlive the call,
// so whatever they refer to must live until the answer is given.
void answerNextWindowOver(std::function<bool(QWidget*)> answer, std::function<bool(QWidget*)> busy)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, busy] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || busy(window) || !window->isVisible())
            return;
        // Stopped before the answer is given, because the answer may run the event loop and a
        // further tick would take the window up again.
        poll->stop();
        poll->deleteLater();
        // The answer runs from the event loop and not inside the poll's handler, whose timer is
        // about to be deleted. The guarded pointer covers a window that closes in between.
        QTimer::singleShot(0, qApp, [answer, window = QPointer<QWidget>(window)] {
            if (window && !answer(window)) {
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
                else
                    window->close();
            }
        });
    });
    poll->start(50);
    // Gives up after 15 seconds, or about 300 polls, without recording a failure. With the poll as
    // context this timer disappears along with it once a window has been found.
    QTimer::singleShot(15000, poll, [poll] { poll->deleteLater(); });
}

bool answerSearchablePdfOptions(QWidget* window)
{
    auto* searchable = widgetWithText<QCheckBox>(window, platform::LocalizedString(QStringLiteral("IDS_PDF1_MSG_2")));
    if (!searchable)
        return false;
    // Clicked only when unchecked; a click on a checked box would turn the searchable text off.
    if (!searchable->isChecked())
        userClick(searchable);
    return pressDefaultButton(window);
}

// Types into the first field that is visible and enabled, replacing its contents; in a window with
// several fields the order of the children decides.
void userTypeName(QWidget* window, const QString& name)
{
    for (auto* field : window->findChildren<QLineEdit*>()) {
        if (field->isVisible() && field->isEnabled()) {
            userClick(field, QRectF(field->rect()).center());
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            return;
        }
    }
    ADD_FAILURE() << "no name field to type " << name.toStdString() << " into";
}

// Gives the path once exactly one matching PDF exists and qpdf accepts it, otherwise an empty
// string. The name is a beginning: "Scan" also finds "Scan_1.pdf", and two such files count as
// none.
QString completePdfIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QStringList pdfs = filesIn(folder.toStdString(), name + QStringLiteral("*.pdf"));
    if (pdfs.size() != 1)
        return {};
    QProcess check;
    // A file still being written fails this check, so its mere presence isn't enough. The qpdf
    // program must be on the path: if it can't start, waitForFinished is false and the answer is
    // empty. Warnings give a non-zero exit code and are refused too.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfs.front()});
    const bool sound =
        check.waitForFinished(60000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
    return sound ? pdfs.front() : QString();
}

} // namespace journey

namespace journey {

oneclick::settings::TaskSettingsWindow* openTaskSettings(int index)
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    if (!menu || !menu->isVisible()) {
        ADD_FAILURE() << "no main menu";
        return nullptr;
    }
    // Turns on the link side first; the buttons clicked next belong to it.
    userHover(menu->oModeButtons[2]);
    userClick(menu->oLinkPageButtons[std::size_t(index)]);
    oneclick::settings::TaskSettingsWindow* window = nullptr;
    const bool shown = waitUntil(
        [&window] {
            // Looked up on each try, since the window may not exist yet right after the click; a
            // current window of another type counts as not there.
            window = qobject_cast<oneclick::settings::TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
            return window && window->isVisible();
        },
        5000);
    if (!shown) {
        ADD_FAILURE() << "the task settings window did not open";
        return nullptr;
    }
    return window;
}

void chooseLowestResolution(oneclick::settings::TaskSettingsWindow& window)
{
    QComboBox* resolutions = window.resolutionPopup();
    // Entry 0 is taken as the lowest. An empty pop-up is left alone, because userChoose would fail
    // on the index.
    if (resolutions->count() > 0 && resolutions->currentIndex() != 0)
        userChoose(resolutions, 0);
}

} // namespace journey

namespace journey {

// True when no item outside `except` is disabled and at least one was looked at. One disabled item
// is enough for false, so the result doesn't tell a partly disabled menu from a wholly disabled
// one.
bool mainMenuItemsEnabled(const QMenu* except)
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    bool any = false;
    for (QAction* title : menu->oMainMenu->actions()) {
        if (QMenu* items = title->menu(); items && items != except) {
            for (QAction* item : items->actions()) {
                if (!item->isSeparator() && !item->isEnabled())
                    return false;
                any = true;
            }
        }
    }
    // Still false if no item was met, so an empty menu bar can't pass for an enabled one.
    return any;
}

} // namespace journey
