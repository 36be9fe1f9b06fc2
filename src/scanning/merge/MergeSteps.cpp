/*
 * Looks up what the window shows in a step and which half starts out turned by 180 degrees.
 * Nothing is stored here: each result depends only on the step and origin type passed in, so calls
 * may come in any order and be repeated. Origin type matters only to the guide pictures of the two
 * scanning steps and to the starting turns; positioning and cropping look the same for all types.
 */
#include "scanning/merge/MergeSteps.h"

#include <array>

namespace scanning::merge {

namespace {

// Guide pictures of the two scanning steps by origin type 0, 1, 2.
constexpr std::array<int, 3> kFirstHalfGuides {1, 5, 7};
constexpr std::array<int, 3> kSecondHalfGuides {2, 6, 8};

std::optional<QString> guideFor(const std::array<int, 3>& guides, int originType)
{
    // The range check must precede the indexing, since the tables hold three entries. Type 1 in
    // the second table gives Merge_Guide6; type 3 gives nothing.
    if (originType < 0 || originType > 2)
        return std::nullopt;
    return QStringLiteral("Merge_Guide%1").arg(guides[std::size_t(originType)]);
}

} // namespace

StepPresentation stepPresentation(int step, int originType)
{
    using Responder = StepPresentation::Responder;
    StepPresentation p;
    // Steps count from 0 but are shown from 1: step 1 gives the title number 2 and Merge_Step2.
    p.titleArgument = QString::number(step + 1);
    p.stepImage = QStringLiteral("Merge_Step%1").arg(step + 1);
    p.nextTitleKey = QStringLiteral("IDS_MERGE1_MSG_3");
    switch (step) {
    case kStepFirstHalf:
        p.guideImage = guideFor(kFirstHalfGuides, originType);
        p.guideTextKey = QStringLiteral("IDS_MERGE1_MSG_2");
        p.abcImageShown = true;
        break;
    case kStepSecondHalf:
        p.guideImage = guideFor(kSecondHalfGuides, originType);
        p.guideTextKey = QStringLiteral("IDS_MERGE1_MSG_5");
        p.rotateShown = true;
        p.abcImageShown = true;
        p.backShown = true;
        break;
    case kStepPositioning:
        p.guideImage = QStringLiteral("Merge_Guide3");
        p.guideTextKey = QStringLiteral("IDS_MERGE1_MSG_8");
        p.rotateShown = true;
        p.backShown = true;
        p.firstResponder = Responder::MovableView;
        break;
    default:
        // Set again because this branch also takes values outside 0 to 3, for which step + 1 would
        // not be 4.
        p.titleArgument = QStringLiteral("4");
        p.stepImage = QStringLiteral("Merge_Step4");
        p.guideImage = QStringLiteral("Merge_Guide4");
        p.guideTextKey = QStringLiteral("IDS_MERGE1_MSG_9");
        p.trimmingShown = true;
        p.backShown = true;
        p.nextTitleKey = QStringLiteral("IDS_MERGE1_MSG_10");
        p.firstResponder = Responder::TrimmingView;
        p.whiteAreaKept = true;
        break;
    }
    return p;
}

std::optional<bool> firstHalfRotated(int originType)
{
    switch (originType) {
    case 0:
    case 2: return false;
    case 1: return true;
    default: return std::nullopt;
    }
}

std::optional<bool> secondHalfRotated(int originType)
{
    switch (originType) {
    case 0: return true;
    case 1:
    case 2: return false;
    default: return std::nullopt;
    }
}

} // namespace scanning::merge
