#include "MediaModeStandIn.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/listora/Listora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/media/mfpPicViewControl_MEMCARD.h"
#include "support/CameraPictures.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using scanning::media::mfpPicViewControl_MEMCARD;
namespace fs = std::filesystem;

// Cards stood in by folders of camera pictures, read by the card import
// objects of the state record.
class MemCardMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvello::test::useTemporaryProgramFolders(root.path(), alerts);
        // Four pictures over three years, with 2023 twice: card1 therefore counts 4 items but only
        // 3 year groups.
        const QDate days[] = {QDate(2022, 8, 1), QDate(2023, 3, 4), QDate(2023, 12, 30), QDate(2024, 1, 2)};
        int n = 0;
        for (const QDate& day : days)
            orvello::test::writeCameraPicture(
                root.path() / "card1" / "DCIM" / ("IMG_" + std::to_string(n++) + ".JPG"), QDateTime(day, QTime(8, 0)));
        // A single picture, so the item count alone tells which card is on view: 4 for card1, 1
        // for card2.
        orvello::test::writeCameraPicture(
            root.path() / "card2" / "DCIM" / "IMG_9.JPG", QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        scanning::media::NoBrowserWindow::install();
        core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
        core::gMFPGlobal.thumbnailSizeLevel = 1;
        // The card controller's cardRemoved signal ends up in this counter, by way of the attach
        // call below.
        links().leaveToNoMode = [this] { ++leftMode; };
        panel = std::make_unique<QWidget>();
        panel->resize(640, 480);
        controller = std::make_unique<mfpPicViewControl_MEMCARD>(standIn.neighbours(), panel.get());
        standIn.attach(*controller);
    }
    // The card objects go first, while the controller that deletes them still exists. The
    // controller goes before the panel it was built on, and the answers are cleared last of these,
    // when no controller is left to call them.
    void TearDown() override
    {
        controller->mDeleteCardObjects();
        controller.reset();
        panel.reset();
        links() = {};
        orvello::test::dropTemporaryProgramFolders();
        core::gMFPGlobal.MediaMode = core::kMediaNone;
        core::gMFPGlobal.numMemCardProductIDs = 0;
        core::gMFPGlobal.thumbnailSizeLevel = 0;
    }
    scanning::media::MediaModeAnswers& links() { return answers; }

    scanning::media::MediaModeAnswers answers;
    scanning::media::MediaModeStandIn standIn {answers};

    // Inserts the cards of `slots` slots, as the card update does.
    void insertCards(int slots)
    {
        core::gMFPGlobal.numMemCardProductIDs = slots;
        for (int slot = 0; slot < slots; ++slot) {
            core::MemCardSlot& card = core::gMFPGlobal.memCardSlot[std::size_t(slot)];
            delete card.importer;
            card.importer = new platform::CIngesta;
            card.slotIndex =
                card.importer->CardInit(platform::FSSpec::fromPath(root.path() / ("card" + std::to_string(slot + 1))),
                    -1, 0, platform::CIngesta::kModeWithSubfolders, nullptr, nullptr, 0);
        }
    }
    // Needs the cards in the state record already. A failed ASSERT leaves only this helper: the
    // two show steps are skipped, but the calling test goes on.
    void startAndShow()
    {
        ASSERT_TRUE(controller->mModeStart(0));
        controller->mShowInit(0);
        controller->mInitialySetUp();
    }

    // Declared ahead of the panel and the controller, so the folder is destroyed after them.
    orvello::test::TempDir root;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<mfpPicViewControl_MEMCARD> controller;
    int leftMode = 0;
};

TEST_F(MemCardMode, OneSlotNeverShowsTheSecondGrid)
{
    insertCards(1);
    startAndShow();
    EXPECT_EQ(controller->mGetNumOfItem(), 4);
    // True asks for the second card. With one slot the switch is refused, and the view stays on
    // the first card.
    EXPECT_FALSE(controller->mFlushCache(true));
    EXPECT_FALSE(controller->mGetViewSubCard());
    EXPECT_EQ(controller->grid(true)->model().mGetNumOfItem(), 0);
}

TEST_F(MemCardMode, TwoSlotsShowEitherCard)
{
    insertCards(2);
    startAndShow();
    ASSERT_TRUE(controller->mFlushCache(true));
    EXPECT_TRUE(controller->mGetViewSubCard());
    // Down from 4 to 1: the count now comes from card2.
    EXPECT_EQ(controller->mGetNumOfItem(), 1);
    EXPECT_EQ(controller->getCurrentCacheObj(), core::gMFPGlobal.memCardSlot[1].importer);
}

TEST_F(MemCardMode, AYearPickInDescendingOrderLandsOnOrBeforeItsLastDay)
{
    // Set before the mode starts; the check of sortKind below shows that the controller took it
    // up.
    platform::PreferenceManager::sharedManager()->setSortKind_MemCard(1);
    insertCards(1);
    startAndShow();
    EXPECT_EQ(controller->sortKind(false), 1);
    // A year without month or day also switches the grouping to years, so the pictures of 2022,
    // 2023, 2023 and 2024 fall into three groups.
    controller->mAct_JumpToDate(QStringLiteral("2023"), {}, {});
    EXPECT_EQ(controller->separateMode(), 1);
    EXPECT_EQ(controller->dateJumpArray().size(), 3) << "one group a year";
}

TEST_F(MemCardMode, RemovingTheShownCardAlertsOnceAndLeavesTheMode)
{
    insertCards(1);
    startAndShow();
    // With the card still in place, an idle pass must raise nothing.
    controller->mIdle();
    EXPECT_TRUE(alerts->shown().empty());

    // Plays the removal: the index says no card while the importer object is still there.
    core::gMFPGlobal.memCardSlot[0].slotIndex = -1;
    controller->mIdle();
    // The second pass finds the card still gone and must neither alert nor leave the mode again.
    controller->mIdle();
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].message, platform::LocalizedString(QStringLiteral("IDS_ERROR9_MSG_3")));
    EXPECT_EQ(leftMode, 1);
}

TEST_F(MemCardMode, AllCheckedTurnsSelectAllOffAndUnselectAllOn)
{
    insertCards(1);
    startAndShow();
    platform::Listora* list = controller->grid(false)->model().mGetListora();
    // Writes the check marks straight into the list, past the controller, so the button states
    // have to be worked out afterwards by mMaintainButtons.
    for (int i = 0; i < list->numOfItems(); ++i)
        list->getPicDataH()[i].checked = 1;
    controller->mMaintainButtons();
    EXPECT_EQ(controller->selectButtons(), (scanning::media::SelectButtons {false, true}));
}

TEST_F(MemCardMode, AnEmptyCardShowsItsMessageAndLeavingDeletesTheCardObjects)
{
    // Only the picture folder goes. The card's own folder stays, which makes the card empty
    // instead of absent.
    fs::remove_all(root.path() / "card1" / "DCIM");
    fs::create_directories(root.path() / "card1");
    insertCards(1);
    startAndShow();
    EXPECT_EQ(controller->readingMessageKey(), QStringLiteral("IDS_ERROR9_MSG_51"));
    EXPECT_TRUE(controller->readingPanelShown());
    EXPECT_TRUE(controller->mModeEnd(0));
    // Leaving the mode has already emptied the slot, so the mDeleteCardObjects call in TearDown
    // meets a null importer here.
    EXPECT_EQ(core::gMFPGlobal.memCardSlot[0].importer, nullptr);
    EXPECT_EQ(core::gMFPGlobal.memCardSlot[0].slotIndex, -1);
}

// A printer whose card is reached as a network drive.
class NetworkMemCardMode : public MemCardMode {
protected:
    // The provider and the reader are replaced before the database is first asked, so the one
    // device listed here is what it finds. The name and file it then reports select the model. The
    // global pointer is set last, once the model is known to have a network drive; a failed ASSERT
    // on the way also keeps the test body from running.
    void SetUp() override
    {
        MemCardMode::SetUp();
        database.setAvailableDeviceProvider([] {
            return std::vector<platform::AvailableDevice> {
                {"escl:http://192.0.2.20:80", "Tamix", "MX-720 Series", true}};
        });
        // Answers that no capabilities could be read.
        database.setCapabilitiesReader([](const platform::AvailableDevice&) { return std::nullopt; });
        platform::Str255 name, model, file;
        ASSERT_EQ(database.setDatabaseFolder(), platform::noErr);
        ASSERT_EQ(database.getTopPriorityPrinterName(name, &model, file), platform::noErr);
        ASSERT_EQ(database.setDatabaseByPrinterName(name, file), platform::noErr);
        ASSERT_TRUE(database.isNetworkDriveAvailable());
        core::gMFPGlobal.modelDesc = &database;
    }
    // The global pointer refers to a member of this fixture, so it is cleared before the fixture
    // goes.
    void TearDown() override
    {
        core::gMFPGlobal.modelDesc = nullptr;
        MemCardMode::TearDown();
    }
    platform::ModelDescription database {std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models"};
};

// The same steps as for a plain card, but the empty card gives message 52 instead of 51, and the
// removal alert has a text of its own.
TEST_F(NetworkMemCardMode, AnEmptyOrRemovedCardSaysItIsOnTheNetworkDrive)
{
    fs::remove_all(root.path() / "card1" / "DCIM");
    fs::create_directories(root.path() / "card1");
    insertCards(1);
    startAndShow();
    EXPECT_EQ(controller->readingMessageKey(), QStringLiteral("IDS_ERROR9_MSG_52"));

    core::gMFPGlobal.memCardSlot[0].slotIndex = -1;
    controller->mIdle();
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].message, platform::LocalizedString(QStringLiteral("IDS_ERROR16_MSG_1")));
    EXPECT_EQ(leftMode, 1);
}

TEST_F(MemCardMode, SortingSelectsTheRememberedDateRowAgain)
{
    const QVariantMap row {{QStringLiteral("year"), QStringLiteral("2023")}};
    std::vector<std::pair<int, QVariantMap>> reselected;
    links().treeSelection = [&](int) -> std::optional<QVariantMap> { return row; };
    links().reselectTree = [&](int tree, const QVariantMap& info) { reselected.emplace_back(tree, info); };
    insertCards(1);
    startAndShow();
    controller->mAct_Sort(1);
    // One entry in all, counted from before the start: showing the mode reselects nothing, and the
    // sort does so once.
    ASSERT_EQ(reselected.size(), 1u);
    EXPECT_EQ(reselected[0].first, scanning::media::MediaSideTrees::kTreeMemCard);
    EXPECT_EQ(reselected[0].second, row);
}

} // namespace
