// The memory-card journey: a printer whose card slot holds a camera's card
// (a fixture folder the card lookup finds as the slot's mounted card), its
// date tree, a day picked and pictures checked, and the pictures saved.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/FixtureCardReader.h"
#include "app/MainMenuRules.h"
#include "browser/BrowserController.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/sidepane/DateTree.h"
#include "browser/sidepane/DateTreeViewMgr.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpSavePCDlog_MEM.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "support/CameraPictures.h"
#include "uikit/AnimButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace journey {
namespace {

using browser::sidepane::DateNode;
using browser::sidepane::MemCardViewMgr;

// The row of the card's date tree for a day, walking its years and months.
QModelIndex dayRow(QTreeView& tree, int year, int month, int day)
{
    const QAbstractItemModel* model = tree.model();
    QModelIndex row = model->index(0, 0);
    for (const int value : {year, month, day}) {
        QModelIndex found;
        for (int i = 0; i < model->rowCount(row); ++i) {
            const QModelIndex child = model->index(i, 0, row);
            const auto* node = dynamic_cast<const DateNode*>(browser::sidepane::NodeTreeModel::nodeOf(child));
            if (node && node->value().toInt() == value)
                found = child;
        }
        if (!found.isValid())
            return {};
        row = found;
    }
    return row;
}

// The user opens a row of the tree with a click on its disclosure arrow.
void userExpand(QTreeView& tree, const QModelIndex& row)
{
    if (!row.isValid() || tree.isExpanded(row) || !tree.model()->hasChildren(row))
        return;
    const QRect rect = tree.visualRect(row);
    userClick(tree.viewport(), QPointF(rect.left() - tree.indentation() / 2.0, rect.center().y()));
    ASSERT_TRUE(tree.isExpanded(row)) << row.data().toString().toStdString() << " opens";
}

// The user picks a row with a click on its label.
void userPick(QTreeView& tree, const QModelIndex& row)
{
    std::vector<QModelIndex> path;
    for (QModelIndex above = row.parent(); above.isValid(); above = above.parent())
        path.insert(path.begin(), above);
    for (const QModelIndex& above : path)
        userExpand(tree, above);
    const QRect rect = tree.visualRect(row);
    ASSERT_TRUE(tree.viewport()->rect().contains(rect.center())) << "the row is on screen";
    userClick(tree.viewport(), QPointF(rect.left() + 20, rect.center().y()));
}

// The files at any depth of `folder`; folders are left out.
std::vector<fs::path> filesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (!entry.is_directory())
            files.push_back(entry.path());
    return files;
}

// The main menu's memory-card button: the browser in its card mode.
void openCardMode()
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    ASSERT_TRUE(menu && menu->isVisible());
    userHover(menu->oModeButtons[0]);
    uikit::MMButton* cardButton = nullptr;
    for (uikit::MMButton* button : menu->oScanButtons)
        if (button && button->tag() == core::kButtonMemoryCard)
            cardButton = button;
    ASSERT_NE(cardButton, nullptr) << "the printer's card slot gives the main menu its memory-card button";
    userClick(cardButton);
    ASSERT_TRUE(waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 5000));
    EXPECT_EQ(core::gMFPGlobal.MediaMode, core::kMediaMemoryCard);
    EXPECT_EQ(browser::BrowserController::sharedBrowserController().viewMode(), 3) << "the browser's card mode";
}

// A camera's card of pictures from two days in the printer's card slot:
// the main menu's memory-card button opens the browser on it, its date tree
// lists the two shooting days, the user picks the second day, checks its
// pictures, and the save task puts copies of them into the save folder.
TEST_F(Journey, PicturesOfADayPickedInTheCardsDateTreeAreSavedFromTheCard)
{
    app::driver::FixtureCardReader reader(home() / "fixture");
    ASSERT_TRUE(reader.error().empty()) << reader.error();
    const fs::path dcim = reader.card() / "DCIM" / "100CAMERA";
    const std::map<std::string, QDateTime> shots {
        {"IMG_0001.JPG", QDateTime(QDate(2024, 5, 1), QTime(9, 0))},
        {"IMG_0002.JPG", QDateTime(QDate(2024, 5, 1), QTime(10, 30))},
        {"IMG_0003.JPG", QDateTime(QDate(2024, 6, 2), QTime(11, 0))},
        {"IMG_0004.JPG", QDateTime(QDate(2024, 6, 2), QTime(15, 45))},
    };
    for (const auto& [name, shot] : shots)
        orvello::test::writeCameraPicture(dcim / name, shot, 0, {320, 240});

    QString saveFolder;
    answerModals([&saveFolder](QWidget* window) {
        // The card's pictures are copied as they are: the save dialog of the card mode.
        if (auto* save = cardSaveDialog(); save && window == save->panel()) {
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        return false;
    });
    run([&] {
        openCardMode();

        pictureview::mfpPicView* grid = waitForDrawnGrid(4);
        ASSERT_NE(grid, nullptr) << "the card's four pictures are drawn";

        MemCardViewMgr* dates = MemCardViewMgr::sharedMemCardViewMgr();
        ASSERT_NE(dates, nullptr);
        QTreeView& tree = *dates->outline();
        ASSERT_TRUE(tree.isVisible()) << "the card's date tree is on screen";
        ASSERT_TRUE(waitUntil([&] { return dayRow(tree, 2024, 6, 2).isValid(); }, 5000));
        EXPECT_TRUE(dayRow(tree, 2024, 5, 1).isValid()) << "the first shooting day";
        EXPECT_EQ(tree.model()->rowCount(tree.model()->index(0, 0)), 1) << "one year";

        userPick(tree, dayRow(tree, 2024, 6, 2));
        const std::optional<QVariantMap> picked = dates->selectedItemInfo();
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->value(QStringLiteral("day")).toString(), QStringLiteral("2"));
        ASSERT_EQ(grid->model().mGetDateList().size(), 2u) << "the grid groups the pictures by day";

        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        QStringList selected;
        for (int i = 0; i < grid->model().mGetNumOfItem(); ++i)
            if (records[i].selected)
                selected << QFileInfo(records[i].pathNSStr).fileName();
        EXPECT_EQ(selected, QStringList {QStringLiteral("IMG_0003.JPG")})
            << "the grid jumps to the day and selects its first picture";

        QStringList checked;
        for (int i = 0; i < grid->model().mGetNumOfItem(); ++i) {
            const QString name = QFileInfo(records[i].pathNSStr).fileName();
            if (shots.at(name.toStdString()).date() == QDate(2024, 6, 2)) {
                userClick(grid, checkBoxOf(*grid, i));
                checked << name;
            }
        }
        ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), 2) << "the day's two pictures are checked";
        browser::ImageListView* strip = browser::BrowserController::sharedBrowserController().currentImageList();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->imageCount(), 2) << "the image list below the grid shows them";

        chooseTask(QStringLiteral("TaskSave"), 1);
        ASSERT_TRUE(waitUntil([&saveFolder] { return !saveFolder.isEmpty(); }, 10000))
            << "the save dialog opened; windows met: " << m_modals.join(QStringLiteral(" / ")).toStdString();
        ASSERT_TRUE(waitUntil(
            [&] { return filesIn(saveFolder.toStdString(), QStringLiteral("*.[Jj][Pp][Gg]")).size() == 2; }, 20000))
            << "the two pictures are in " << saveFolder.toStdString();
        QStringList saved;
        for (const QString& file : filesIn(saveFolder.toStdString(), QStringLiteral("*.[Jj][Pp][Gg]"))) {
            EXPECT_EQ(QImage(file).size(), QSize(320, 240)) << file.toStdString();
            saved << QFileInfo(file).fileName();
        }
        saved.sort();
        checked.sort();
        EXPECT_EQ(saved, checked) << "the copies keep the camera's names";
        EXPECT_EQ(filesIn(dcim, QStringLiteral("*")).size(), 4u) << "the card keeps its pictures";
    });
}

// The card is pulled while its checked pictures are being saved, as soon as
// the first copy is written: the run ends there, the copies written are
// whole, and the program says the card was taken out.
TEST_F(Journey, ACardPulledDuringASaveEndsTheRunAndSaysSo)
{
    constexpr int kPictures = 6;
    app::driver::FixtureCardReader reader(home() / "fixture");
    ASSERT_TRUE(reader.error().empty()) << reader.error();
    for (int i = 1; i <= kPictures; ++i)
        orvello::test::writeCameraPicture(
            reader.card() / "DCIM" / "100CAMERA" / ("IMG_000" + std::to_string(i) + ".JPG"),
            QDateTime(QDate(2024, 5, 1), QTime(9, i)), 0, {320, 240});

    QString saveFolder;
    QTimer pull;
    QObject::connect(&pull, &QTimer::timeout, [&] {
        if (!saveFolder.isEmpty() && !filesUnder(saveFolder.toStdString()).empty()) {
            reader.pullCard();
            pull.stop();
        }
    });
    const QString cardGone = platform::LocalizedString(QStringLiteral("IDS_ERROR9_MSG_3"));
    bool told = false;
    answerModals([&](QWidget* window) {
        if (auto* save = cardSaveDialog(); save && window == save->panel()) {
            saveFolder = save->mGetDestPath();
            pull.start(10);
            return pressDefaultButton(window);
        }
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(cardGone)) {
                told = true;
                return pressDefaultButton(window);
            }
        return isProgressSheet(window);
    });
    const auto alerts = showAlertsAsWindows();
    std::vector<fs::path> written;
    run([&] {
        openCardMode();
        pictureview::mfpPicView* grid = waitForDrawnGrid(kPictures);
        ASSERT_NE(grid, nullptr) << "the card's pictures are drawn";
        checkAll(*grid);
        chooseTask(QStringLiteral("TaskSave"), 1);
        ASSERT_TRUE(waitUntil([&] { return told; }, 20000))
            << "the card's going is told; windows met: " << m_modals.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }, 10000)) << "the run has ended";
        settle(1000);
        written = filesUnder(saveFolder.toStdString());
    });
    EXPECT_FALSE(pull.isActive()) << "the card was pulled once a copy was written";
    EXPECT_LT(written.size(), std::size_t(kPictures)) << "the run stopped";
    for (const fs::path& file : written)
        EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(320, 240)) << file << " is whole";
}

} // namespace
} // namespace journey
