/*
 * Runs the PDF and JPEG option dialogs and checks what they preselect, what they disable and which
 * values survive OK or Cancel. Each run is a lambda queued in a host's runs before mStartDlog,
 * which executes it while the panel is up. The controls are set back when a run ends, so states
 * are copied out from inside the lambda, whereas stored answers are read afterwards through the
 * mGet methods. The fixture replaces the system region and direction detection with its own
 * fields.
 */
#include "DialogsFixture.h"

#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"

using namespace dialogs;

class OptionDialogsTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        options = mfpPDFSettingDlogDelegate::shared();
        optionsHost = &scripted(*options);
        // Both lambdas read the fixture's fields when called, so a test can change the system or
        // the model between runs.
        options->systemRegionCode = [this] { return systemRegion; };
        options->directionDetectionAvailable = [this] { return direction; };
    }

    mfpPDFSettingDlogDelegate* options = nullptr;
    ScriptedHost* optionsHost = nullptr;
    int systemRegion = 0;
    bool direction = true;
};

TEST_F(OptionDialogsTest, RegionCodesPreselectTheirLanguageAndOkStoresTheItemsCode)
{
    struct Case {
        int system;
        int regionCode;
        int item;
        int stored;
    };
    // The code stored is that of the selected item, not the one passed in: 98 selects item 1 and
    // stores 1, and 26 selects item 6 and stores 5. Codes without an entry, such as 2, 150 and -3,
    // select item 0. On system 14 the list shrinks from nine items to two, storing 14 and 0.
    const Case cases[] = {
        {0, 98, 1, 1},
        {0, 26, 6, 5},
        {0, 2, 0, 0},
        {0, 150, 0, 0}, // above the table
        {0, -3, 0, 0},
        {0, 49, 8, 49},
        {14, 14, 0, 14},
        {14, 1, 1, 0},
        {14, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << "/" << c.regionCode);
        systemRegion = c.system;
        int preselected = -1;
        optionsHost->runs.push_back([&] {
            preselected = options->controls.languagePop.selected;
            options->ok();
        });
        ASSERT_EQ(options->mStartDlog(nullptr, 1, c.regionCode, 1), 1);
        EXPECT_EQ(options->controls.languagePop.count(), c.system == 14 ? 2 : 9);
        EXPECT_EQ(preselected, c.item);
        EXPECT_EQ(options->mGetPDFRegCode(), c.stored);
    }
    EXPECT_EQ(options->controls.languagePop.title(0), text("IDS_PDF1_MSG_4"));
}

TEST_F(OptionDialogsTest, RotationComesWithOcrOnly)
{
    // Both corrections are preset, but the run starts without OCR: the tilt correction survives OK
    // as 1, and the rotation comes back as 0.
    options->mSetNewOption(0, kCorrectTilt | kCorrectRotate, 1);
    bool rotateEnabled = true;
    optionsHost->runs.push_back([&] {
        rotateEnabled = options->controls.rotateBox.enabled;
        options->ok();
    });
    options->mStartDlog(nullptr, 0, 0);
    EXPECT_FALSE(rotateEnabled);
    EXPECT_EQ(options->mGetTiltCorrect(), 1);
    EXPECT_EQ(options->mGetRotate(), 0);

    options->mSetNewOption(0, kCorrectRotate, 1);
    optionsHost->runs.push_back([&] {
        EXPECT_TRUE(options->controls.rotateBox.on);
        // The field stands for the tick and the action for the click; the rotation is cleared only
        // once the action runs.
        options->controls.searchableBox.on = false;
        options->mAct_SearchablePDF();
        EXPECT_FALSE(options->controls.rotateBox.on);
        options->controls.searchableBox.on = true;
        options->mAct_SearchablePDF();
        EXPECT_FALSE(options->controls.rotateBox.on) << "ticking OCR again leaves it cleared";
        EXPECT_TRUE(options->controls.rotateBox.enabled);
        options->cancel();
    });
    // The two settings differ on Cancel. The OCR box was last ticked and is already stored, while
    // the rotation box ended cleared but the preset 1 remains.
    EXPECT_EQ(options->mStartDlog(nullptr, 1, 0), 0);
    EXPECT_EQ(options->mGetSearchable(), 1) << "the box stores its state at once";
    EXPECT_EQ(options->mGetRotate(), 1) << "Cancel keeps what the run was given";
}

TEST_F(OptionDialogsTest, WithoutDetailsOnlyCancelEndsTheRun)
{
    options->mSetNewOption(1, 0, 1);
    mfpPDFSettingDlogDelegate::Controls during;
    optionsHost->runs.push_back([&] {
        // The whole set is copied during the run, because the checks at the end find OK and the
        // tilt box enabled again.
        during = options->controls;
        options->cancel();
    });
    EXPECT_EQ(options->mStartDlog(nullptr, 1, 0, 0), 0);
    EXPECT_FALSE(during.okEnabled);
    EXPECT_FALSE(during.searchableBox.enabled);
    EXPECT_FALSE(during.languagePop.enabled);
    EXPECT_FALSE(during.rotateBox.enabled);
    EXPECT_FALSE(during.tiltBox.enabled);
    EXPECT_FALSE(during.compressEnabled);
    EXPECT_FALSE(during.compressTitleBlack);
    EXPECT_TRUE(options->controls.okEnabled) << "the next run starts enabled";
    EXPECT_TRUE(options->controls.tiltBox.enabled);
}

TEST_F(OptionDialogsTest, CompressionThatMayNotChangeComesBackAsPreset)
{
    // The last argument, 0, locks the compression; OK must still return the preset type 1.
    options->mSetNewOption(1, 0, 0);
    bool enabled = true;
    optionsHost->runs.push_back([&] {
        enabled = options->controls.compressEnabled;
        options->ok();
    });
    options->mStartDlog(nullptr, 0, 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(options->mGetCompressType(), 1);
}

TEST_F(OptionDialogsTest, TheDirectionPartLeavesAndComesBackExactly)
{
    // The untouched layout serves as the reference for each later run. The part's height is the
    // distance between the upper and the middle position.
    const auto full = options->controls;
    const double offset = full.upperY - full.middleY;
    ASSERT_GT(offset, 0);
    EXPECT_EQ(options->shrinkOffset(), offset);
    // Repeated values matter here: two runs without the part must not shift the panel by the
    // offset twice, and two with it must not grow it beyond its full height.
    const bool models[] = {false, false, true, true, false};
    for (const bool offered : models) {
        direction = offered;
        optionsHost->runs.push_back([&] { options->cancel(); });
        options->mStartDlog(nullptr, 1, 0);
        EXPECT_EQ(options->controls.middleShown, offered);
        EXPECT_EQ(options->controls.panelHeight, offered ? full.panelHeight : full.panelHeight - offset);
        EXPECT_EQ(options->controls.upperY, offered ? full.upperY : full.upperY - offset);
    }
}

TEST_F(OptionDialogsTest, JpegLevelsAreListedInReverseAndCancelKeepsTheLevel)
{
    auto* quality = mfpJPEGSettingDlogDelegate::shared();
    ScriptedHost& host = scripted(*quality);
    struct Case {
        int level;
        int item;
    };
    // The item is 2 minus the level, so level 2 is item 0 and level 0 is item 2.
    for (const Case& c : {Case {2, 0}, Case {1, 1}, Case {0, 2}}) {
        int opened = -1;
        host.runs.push_back([&] {
            opened = quality->controls.qualityPop.selected;
            // Moves to a different item before Cancel (0 to 1, 1 to 2, 2 to 0), so a level stored
            // by mistake would show up.
            quality->controls.qualityPop.selected = (c.item + 1) % 3;
            quality->cancel();
        });
        EXPECT_EQ(quality->mStartDlog(nullptr, c.level), 0);
        EXPECT_EQ(opened, c.item);
        EXPECT_EQ(quality->mGetQuality(), c.level);
    }
    host.runs.push_back([&] {
        // Item 0 turns the starting level 0 into 2, which shows that OK maps the item back to a
        // level.
        quality->controls.qualityPop.selected = 0;
        quality->ok();
    });
    EXPECT_EQ(quality->mStartDlog(nullptr, 0), 1);
    EXPECT_EQ(quality->mGetQuality(), 2);
    EXPECT_EQ(quality->controls.qualityPop.titles(),
        QStringList({text("IDS_JPEG1_MSG_5"), text("IDS_JPEG1_MSG_4"), text("IDS_JPEG1_MSG_3")}));
}
