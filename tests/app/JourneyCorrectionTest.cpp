// Image correction from the browser: the correction task on a checked JPEG
// opens the correction window; its copy, with the levels stretched, is saved
// beside the picture and takes the picture's place in the tray; End gives
// the program's menu back.
#include "JourneySupport.h"
#include "browser/imagelist/ImageListView.h"
#include "app/AppDelegate.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "platform/mendora/MendoraWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace journey {
namespace {

// Writes a low-contrast JPEG into a folder, starts the program on that folder and takes the
// picture through correction by clicks alone. The two helpers read the live widgets afresh at each
// call, so they can serve as conditions for waitUntil while the program opens and closes windows.
// The steps depend on one another: the picture has to be checked before the task is chosen, the
// preview has to be there before auto levels is clicked, and the copy has to be on disk before its
// pixels and the tray are examined. A correction window that exists but is hidden counts as
// closed.
platform::mendora::MendoraWindow* correctionWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* correction = qobject_cast<platform::mendora::MendoraWindow*>(window);
            correction && correction->isVisible())
            return correction;
    return nullptr;
}

// Whether the items of the program's menu are on (Quit stands for them all).
bool menuEnabled()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    if (!delegate || !delegate->window())
        return false;
    const QString quit = platform::LocalizedString(QStringLiteral("IDS_MENU_QUIT"));
    // A top-level action without a submenu contributes an empty list, and the first item whose
    // text equals the localized Quit title decides the result.
    for (QAction* menu : delegate->window()->oMainMenu->actions())
        for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*> {})
            if (item->text() == quit)
                return item->isEnabled();
    // A missing Quit item gives the same answer as a disabled one.
    return false;
}

TEST_F(Journey, ACheckedJpegIsCorrectedIntoACopyThatTakesItsPlaceInTheTray)
{
    const fs::path folder = home() / "Elsewhere" / "Harbour";
    fs::create_directories(folder);
    {
        // Dull, low-contrast colours that auto levels stretch.
        QImage picture(320, 240, QImage::Format_RGB32);
        // Red runs from 100 to 139 and green from 110 to 139 while blue stays at 120, so no
        // channel comes near 0 or 255.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(100 + x % 40, 110 + y % 30, 120));
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / "Harbour.jpg").string()), "JPEG", 95));
    }
    const QString source = QString::fromStdString((folder / "Harbour.jpg").string());
    const QString copy = QString::fromStdString((folder / "Harbour_0001.jpg").string());
    run(
        [&] {
            // A failed ASSERT in here returns from this lambda only, not from the test body around
            // it.
            pictureview::mfpPicView* grid = waitForDrawnGrid(1);
            ASSERT_NE(grid, nullptr);
            userClick(grid, checkBoxOf(*grid, 0));
            ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), 1);
            browser::ImageListView* tray = browser::ImageListView::sharedImageListView();
            ASSERT_NE(tray, nullptr);
            EXPECT_GE(tray->indexAtPath(source), 0) << "the checked picture is in the tray";

            chooseTask(QStringLiteral("TaskEdit"), 35);
            ASSERT_TRUE(waitUntil([] { return correctionWindow() != nullptr; }, 10000))
                << "the correction window opens";
            platform::mendora::MendoraWindow* window = correctionWindow();
            EXPECT_FALSE(menuEnabled()) << "the menu is off while the correction runs";
            ASSERT_EQ(window->pictureList()->count(), 1);
            ASSERT_TRUE(waitUntil([window] { return !window->previewImage().isNull(); }, 5000)) << "a preview";

            userClick(window->autoLevelsBox());
            ASSERT_TRUE(window->autoLevelsBox()->isChecked());
            userClick(window->saveButton());
            ASSERT_TRUE(waitUntil([&] { return fs::exists(copy.toStdString()); }, 10000))
                << "the copy is saved beside the picture: "
                << filesIn(folder, QStringLiteral("*")).join(' ').toStdString();
            const QImage corrected(copy);
            ASSERT_FALSE(corrected.isNull());
            int darkest = 255;
            // Row 120 is halfway down the 240 rows. Steps of 4 still land on x = 0, 40, 80 and so
            // on, where the source's red is at its lowest, about 100; a result under 40 therefore
            // can't come from the unstretched picture.
            for (int x = 0; x < corrected.width(); x += 4)
                darkest = std::min(darkest, qRed(corrected.pixel(x, 120)));
            EXPECT_LT(darkest, 40) << "the levels were stretched";
            EXPECT_TRUE(fs::exists(source.toStdString())) << "the picture itself stays";
            // A negative index means the path is not in the tray. Waiting for the copy first lets
            // the source's absence be checked straight afterwards.
            EXPECT_TRUE(waitUntil([&] { return tray->indexAtPath(copy) >= 0; }, 5000)) << "the copy is in the tray";
            EXPECT_LT(tray->indexAtPath(source), 0) << "in place of the picture";

            userClick(window->endButton());
            // The window is looked up again instead of through the pointer held above, which may
            // no longer be valid once End has been clicked.
            EXPECT_TRUE(waitUntil([] { return correctionWindow() == nullptr; }, 5000)) << "End closes the window";
            EXPECT_TRUE(waitUntil([] { return menuEnabled(); }, 5000)) << "the menu is on again";
        },
        {"orvello", "orvfolder:" + folder.string()});
}

} // namespace
} // namespace journey
