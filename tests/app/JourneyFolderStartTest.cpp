// A start of the program on a folder, as the push-scan copy does after a
// panel scan and as a file manager's "open with" does.
#include "JourneySupport.h"

#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "uikit/ImageCustomButton.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace journey {
namespace {

// Whether the browser shows the text of an empty grid.
bool showsNoPictures()
{
    const QString text = platform::LocalizedString(QStringLiteral("IDS_ERROR9_MSG_51"));
    for (const QLabel* label : browserWindow()->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

// The index of the side pane's tab button shown as chosen, -1 for none, -2
// for more than one.
int chosenSidePaneTab()
{
    auto* strip = browserWindow()->findChild<browser::MFPFileBrowserTabButton*>();
    if (!strip || !strip->isVisible())
        return -1;
    int chosen = -1;
    for (int index = 0; index < browser::MFPFileBrowserTabButton::kButtons; ++index)
        if (strip->button(index)->isToggled())
            chosen = chosen == -1 ? index : -2;
    return chosen;
}

// Folders outside My Box, one start each: every start shows its folder's
// pictures at once, without the user picking another folder and back, with
// the side pane's folder tab chosen.
TEST_F(Journey, AFolderStartShowsTheFoldersPicturesAtOnce)
{
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE("folder of " + std::to_string(count) + " pictures");
        const fs::path folder = home() / "Elsewhere" / ("Trip " + std::to_string(count));
        fs::create_directories(folder);
        writePictures(folder, count);
        run(
            [&] {
                ASSERT_TRUE(waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 10000))
                    << "the browser opens on the folder";
                pictureview::mfpPicView* grid = waitForDrawnGrid(count);
                ASSERT_NE(grid, nullptr) << "the folder's pictures are shown; shown: "
                                         << (shownGrid() ? shownGrid()->model().mGetNumOfItem() : -1) << " in "
                                         << core::gMFPGlobal.pictureDir.pathNSStr.toStdString() << " kind "
                                         << core::gMFPGlobal.diskViewKind;
                EXPECT_FALSE(showsNoPictures());
                const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
                EXPECT_TRUE(records[0].pathNSStr.startsWith(QString::fromStdString(folder.string())))
                    << records[0].pathNSStr.toStdString();
                EXPECT_EQ(chosenSidePaneTab(), 1) << "the folder tab is shown as chosen";
            },
            {"orvello", "orvfolder:" + folder.string()});
    }
}

} // namespace
} // namespace journey
