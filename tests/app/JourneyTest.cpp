// The program as a user meets it: each journey starts the real program on
// Qt's offscreen platform with SANE's test scanner in a fresh home, and
// drives it only through its windows with mouse clicks, checking what the
// user would see on screen and find on disk.
#include "app/ProgramDriver.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/settings/MFPGlobal.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/mfpMain.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/HistoryManager.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/CameraPictures.h"
#include "support/TempDir.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using app::driver::onNextModal;
using app::driver::settle;
using app::driver::waitUntil;
namespace fs = std::filesystem;

class Journey : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {".config", ".cache", ".local/share", "run", "Pictures/Orvello"})
            fs::create_directories(m_home / folder);
        setenv("HOME", m_home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_home / ".cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home / ".local/share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
        setenv("SANE_CONFIG_DIR", (fs::path(ORVELLO_RESOURCE_DIR) / "sane").c_str(), 1);
    }

    // Starts the program and runs `journey` inside it once its main menu is
    // up; the program then quits as the user would end it.
    void run(const std::function<void()>& journey)
    {
        bool ran = false;
        QTimer::singleShot(500, qApp, [&] {
            ran = true;
            journey();
            QCoreApplication::quit();
        });
        EXPECT_EQ(core::mfpMain({"orvello"}), 0);
        EXPECT_TRUE(ran) << "the program ended before the journey";
    }

    fs::path home() const { return m_home.path(); }

    // Answers every modal window that comes up while the journey runs:
    // `answer` acts on it and says whether it knew the window; an unknown one
    // is recorded and closed, so the journey never hangs on it.
    void answerModals(std::function<bool(QWidget*)> answer)
    {
        m_answer = std::move(answer);
        QObject::connect(&m_answerer, &QTimer::timeout, [this] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || !window->isVisible() || window == m_lastAnswered)
                return;
            m_lastAnswered = window;
            QStringList texts;
            for (const QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
            m_modals << window->windowTitle() + QLatin1Char(':') + texts.join(QLatin1Char('|'));
            if (!m_answer || !m_answer(window)) {
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
                else
                    window->close();
            }
        });
        m_answerer.start(100);
    }

    QStringList m_modals;
    QTimer m_answerer;
    std::function<bool(QWidget*)> m_answer;
    QPointer<QWidget> m_lastAnswered;

    orvello::test::TempDir m_home;
};

void userClick(QWidget* widget, QPointF at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.toPoint());
    settle(200);
}

void userClick(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    // A window or tab may still be coming up.
    ASSERT_TRUE(waitUntil([button] { return button->isVisible() && button->isEnabled(); }, 5000))
        << button->text().toStdString() << " visible " << button->isVisible() << " enabled " << button->isEnabled();
    userClick(button, QRectF(button->rect()).center());
}

// Press, release, then the second press as a double click, and its release:
// what a user's double click delivers.
void userDoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    settle(200);
}

// The main menu's mode buttons turn on when the mouse moves over them.
void userHover(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseMove(widget, widget->rect().center());
    settle(300);
}

// The default button of a dialog: OK, Save, …
bool pressDefaultButton(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    ADD_FAILURE() << "the dialog has no default button";
    return false;
}

QWidget* browserWindow()
{
    return browser::BrowserController::sharedBrowserController().window();
}

// The thumbnail grid the browser shows now.
pictureview::mfpPicView* shownGrid()
{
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
    return {center.x(), grid.height() - center.y()};
}

// Opens the task panel's group with the icon `iconName` and clicks its sub-task `tag`.
void chooseTask(const QString& iconName, int tag)
{
    auto* panel = browserWindow()->findChild<browser::TaskButtonArea*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return !panel->isDisabled(); }, 5000)) << "the task panel stays off";
    const auto toWidget = [panel](QPointF p) { return QPointF(p.x(), panel->height() - p.y()); };
    if (!panel->isOpen()) {
        userClick(panel, toWidget(panel->titleArea().center()));
        waitUntil([panel] { return panel->isOpen() && !panel->isAnimating(); }, 3000);
    }
    browser::TaskButton* group = nullptr;
    for (const auto& candidate : panel->taskButtons())
        if (candidate->iconName() == iconName)
            group = candidate.get();
    ASSERT_NE(group, nullptr) << iconName.toStdString();
    if (!group->isOpen())
        userClick(panel, toWidget(group->frame().center()));
    ASSERT_TRUE(waitUntil([group] { return group->isOpen(); }, 3000));
    browser::SubTaskInfo* task = group->subTaskInfoByTag(tag);
    std::string offered;
    for (const auto& subTask : group->subMenus())
        offered += subTask->actionKey().toStdString() + "=" + std::to_string(subTask->tag()) + " ";
    ASSERT_NE(task, nullptr) << "the group offers " << offered;
    ASSERT_FALSE(task->frame().isEmpty());
    // Release over the sub-task after a press on it, as a click is.
    userClick(panel, toWidget(task->frame().center()));
}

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
            grid = shownGrid();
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
    for (int i = 0; i < count; ++i) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 70, 200, 220));
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / ("Trip_" + std::to_string(i) + ".jpg")).string())));
    }
}

// My Box of camera pictures from two days: the thumbnails fill in while the
// grid is shown, one group a day, a picture the camera took upright shows
// upright, and a double click opens the detail window on it.
TEST_F(Journey, MyBoxOfCameraPicturesFillsInGroupsByDayAndOpensTheDetailWindow)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    orvello::test::writeCameraPicture(myBox / "A.jpg", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), 1, {320, 240});
    orvello::test::writeCameraPicture(myBox / "B.jpg", QDateTime(QDate(2024, 5, 1), QTime(10, 0)), 6, {320, 240});
    orvello::test::writeCameraPicture(myBox / "C.jpg", QDateTime(QDate(2024, 6, 2), QTime(11, 0)), 1, {320, 240});
    run([&] {
        openBrowseButton(0);
        pictureview::mfpPicView* grid = waitForDrawnGrid(3);
        ASSERT_NE(grid, nullptr) << "the three thumbnails are drawn";
        EXPECT_EQ(grid->model().mGetDateList().size(), 2u) << "one group a shooting day";

        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        int upright = -1;
        for (int i = 0; i < 3; ++i)
            if (records[i].pathNSStr.endsWith(QStringLiteral("B.jpg")))
                upright = i;
        ASSERT_GE(upright, 0);
        const QImage turned = records[upright].thumbImage;
        ASSERT_FALSE(turned.isNull());
        EXPECT_GT(turned.height(), turned.width()) << "the camera's orientation turns the thumbnail";

        QRectF cell, picture, checkBox;
        grid->model().mGetItemRectInfo(upright, nullptr, false, cell, picture, checkBox);
        const QPoint at(int(picture.center().x()), int(grid->height() - picture.center().y()));
        userDoubleClick(grid, at);
        auto* detail = static_cast<platform::mfpInspektaDelegate*>(core::gMFPGlobal.sharedInspektaDelegate);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(waitUntil([detail] { return detail->isWindowVisible(); }, 5000)) << "the detail window opens";
        detail->ending();
        settle(300);
    });
}

// A folder of broken pictures: truncated JPEGs and text named .jpg stay in
// the grid as invalid entries, and the program goes on.
TEST_F(Journey, BrokenPicturesShowAsInvalidEntries)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    writePictures(myBox, 1);
    {
        QFile good(QString::fromStdString((myBox / "Trip_0.jpg").string()));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        QFile truncated(QString::fromStdString((myBox / "Truncated.jpg").string()));
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        truncated.write(bytes.left(bytes.size() / 3));
        QFile text(QString::fromStdString((myBox / "Notes.jpg").string()));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
    }
    run([&] {
        openBrowseButton(0);
        pictureview::mfpPicView* grid = waitForDrawnGrid(3);
        ASSERT_NE(grid, nullptr) << "every entry ends drawn, broken or not";
        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        int invalid = 0;
        for (int i = 0; i < 3; ++i)
            invalid += records[i].isValid() ? 0 : 1;
        EXPECT_GE(invalid, 1) << "the text file is no picture";
        EXPECT_TRUE(browserWindow()->isVisible());
    });
}

// First start: the main menu; its first scan button opens the browser in
// document mode; a flatbed page scanned with the browser's Scan button shows
// in grid and strip; saved as JPEG through the task panel and the save
// dialog it lands in the save folder, and the history lists it.
TEST_F(Journey, AFlatbedPageScannedFromTheBrowserIsSavedAsJpegAndListedInTheHistory)
{
    QString saveFolder;
    answerModals([&saveFolder](QWidget* window) {
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        return false; // "scan more?" and anything else: No
    });
    run([&] {
        core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
        ASSERT_NE(delegate, nullptr);
        core::MainMenuWindow* menu = delegate->window();
        ASSERT_TRUE(menu && menu->isVisible()) << "the main-menu window comes first";
        userClick(menu->oScanButtons[0]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->menuPopup()->count(), 0) << "the flatbed's document types";
        EXPECT_FALSE(panel->menuPopup()->currentText().isEmpty());
        EXPECT_EQ(panel->childAt(panel->menuPopup()->geometry().center()), panel->menuPopup())
            << "nothing lies over the pop-up";
        auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
            pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->showsGuidance());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(book->guidancePane()->messages[std::size_t(i)]->text().isEmpty()) << "guidance " << i;
        userClick(panel->scanButton());
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(waitUntil([&] { return strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 60000))
            << "the page arrives in the strip";
        EXPECT_EQ(book->gridItemCount(), 1) << "and in the grid";
        EXPECT_TRUE(book->showsResults());
        EXPECT_GT(book->mGetContentView()->model().numOfListHori(), 1) << "rows as wide as the shown grid";
        EXPECT_FALSE(browser.taskButtonArea()->isDisabled()) << "the task panel is enabled";
        EXPECT_TRUE(browser.imageListArea()->isVisible()) << "the strip shows the page";
        EXPECT_TRUE(browser.isVisible()) << "the browser stays on screen";
        pictureview::mfpPicView* grid = book->mGetContentView();
        ASSERT_NE(grid, nullptr);
        if (grid->model().mGetNumOfCheckedItem() == 0)
            userClick(grid, checkBoxOf(*grid, 0));
        ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), 1);

        chooseTask(QStringLiteral("TaskSave"), 1);
        ASSERT_TRUE(waitUntil([&saveFolder] { return !saveFolder.isEmpty(); }, 10000)) << "the save dialog opened";
        ASSERT_TRUE(
            waitUntil([&] { return filesIn(saveFolder.toStdString(), QStringLiteral("*.jpg")).size() == 1; }, 20000))
            << "the JPEG is in " << saveFolder.toStdString();
        const QImage saved(filesIn(saveFolder.toStdString(), QStringLiteral("*.jpg")).front());
        EXPECT_FALSE(saved.isNull());
        EXPECT_GT(saved.width(), 100);
        const QVariantMap history = platform::HistoryManager::historyManager()->historyContainer();
        EXPECT_TRUE(QString::fromUtf8(QJsonDocument::fromVariant(history).toJson()).contains(QStringLiteral(".jpg")))
            << "the history lists the saved page";
    });
    ASSERT_FALSE(m_modals.isEmpty());
    EXPECT_TRUE(m_modals.front().contains(platform::LocalizedString("IDS_SERIES1_MSG_2"))) << "scan more? Finish";
}

} // namespace
