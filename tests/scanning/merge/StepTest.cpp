// What the stitch window shows in each step, by the printer's origin type.
#include "scanning/merge/MergeSteps.h"

#include <gtest/gtest.h>

namespace orvello::test {

using namespace scanning::merge;
using Responder = StepPresentation::Responder;

struct StepCase {
    int step;
    const char* title;
    const char* stepImage;
    const char* guideText;
    bool rotate;
    bool abc;
    bool trimming;
    bool back;
    const char* next;
    Responder responder;
    bool whiteKept;
};

class StepTableTest : public ::testing::TestWithParam<StepCase> { };

TEST_P(StepTableTest, EachStepShowsItsControls)
{
    const StepCase c = GetParam();
    // The origin type stays at 0 because this table leaves out the guide picture, the part that
    // varies with it; GuideImageTest covers that.
    const StepPresentation p = stepPresentation(c.step, 0);
    EXPECT_EQ(p.titleArgument, QString::fromLatin1(c.title));
    EXPECT_EQ(p.stepImage, QString::fromLatin1(c.stepImage));
    EXPECT_EQ(p.guideTextKey, QString::fromLatin1(c.guideText));
    EXPECT_EQ(p.rotateShown, c.rotate);
    EXPECT_EQ(p.abcImageShown, c.abc);
    EXPECT_EQ(p.trimmingShown, c.trimming);
    EXPECT_EQ(p.backShown, c.back);
    EXPECT_EQ(p.nextTitleKey, QString::fromLatin1(c.next));
    EXPECT_EQ(p.firstResponder, c.responder);
    EXPECT_EQ(p.whiteAreaKept, c.whiteKept);
}

// Steps count from 0 while the title shows them from 1. Rotating is offered in steps 1 and 2 only,
// and step 0 has no way back. The last step alone brings in the crop frame, the kept white area
// and its own text on the next button.
INSTANTIATE_TEST_SUITE_P(Steps, StepTableTest,
    ::testing::Values(StepCase {0, "1", "Merge_Step1", "IDS_MERGE1_MSG_2", false, true, false, false,
                          "IDS_MERGE1_MSG_3", Responder::None, false},
        StepCase {1, "2", "Merge_Step2", "IDS_MERGE1_MSG_5", true, true, false, true, "IDS_MERGE1_MSG_3",
            Responder::None, false},
        StepCase {2, "3", "Merge_Step3", "IDS_MERGE1_MSG_8", true, false, false, true, "IDS_MERGE1_MSG_3",
            Responder::MovableView, false},
        StepCase {3, "4", "Merge_Step4", "IDS_MERGE1_MSG_9", false, false, true, true, "IDS_MERGE1_MSG_10",
            Responder::TrimmingView, true}),
    [](const auto& info) { return "step" + std::to_string(info.param.step); });

struct GuideCase {
    int originType;
    // No value means that the step names no guide picture at all, which differs from an empty
    // name.
    std::optional<QString> step0;
    std::optional<QString> step1;
};

class GuideImageTest : public ::testing::TestWithParam<GuideCase> { };

TEST_P(GuideImageTest, ScanningStepsShowTheGuideOfTheOriginType)
{
    const GuideCase c = GetParam();
    EXPECT_EQ(stepPresentation(0, c.originType).guideImage, c.step0);
    EXPECT_EQ(stepPresentation(1, c.originType).guideImage, c.step1);
    // The positioning and cropping steps do not depend on the origin type: their pictures are
    // expected even for types that have none in steps 0 and 1.
    EXPECT_EQ(stepPresentation(2, c.originType).guideImage, QStringLiteral("Merge_Guide3"));
    EXPECT_EQ(stepPresentation(3, c.originType).guideImage, QStringLiteral("Merge_Guide4"));
}

// A test name may not contain a minus sign, so the suffix is the type plus one: -1 gives type0 and
// 3 gives type4.
INSTANTIATE_TEST_SUITE_P(Types, GuideImageTest,
    ::testing::Values(GuideCase {0, QStringLiteral("Merge_Guide1"), QStringLiteral("Merge_Guide2")},
        GuideCase {1, QStringLiteral("Merge_Guide5"), QStringLiteral("Merge_Guide6")},
        GuideCase {2, QStringLiteral("Merge_Guide7"), QStringLiteral("Merge_Guide8")},
        // Any other type leaves the guide picture as it was.
        GuideCase {3, std::nullopt, std::nullopt}, GuideCase {-1, std::nullopt, std::nullopt}),
    [](const auto& info) { return "type" + std::to_string(info.param.originType + 1); });

} // namespace orvello::test
