#pragma once

#include <QString>
#include <optional>

namespace scanning::merge {

// The four steps of a stitch, as `currentStep` counts them (shown as "1" to "4").
enum MergeStep : int {
    kStepFirstHalf = 0,
    kStepSecondHalf = 1,
    kStepPositioning = 2,
    kStepCropping = 3,
};

// What the window shows in a step.
struct StepPresentation {
    enum class Responder { None, MovableView, TrimmingView };

    QString titleArgument; // the step's number in the title
    QString stepImage;
    std::optional<QString> guideImage; // nothing: the guide picture stays as it was
    QString guideTextKey;
    bool rotateShown = false;
    bool abcImageShown = false; // the guide picture of the working area
    bool trimmingShown = false;
    bool backShown = false;
    QString nextTitleKey;
    Responder firstResponder = Responder::None;
    bool whiteAreaKept = false; // else the white area is emptied
};

// The presentation of `step` (0 to 3) for a printer of `originType`.
StepPresentation stepPresentation(int step, int originType);

// The 180-degree flag each half gets on arrival for an origin type;
// nothing for a type other than 0, 1 or 2 (the flag stays clear).
std::optional<bool> firstHalfRotated(int originType);
std::optional<bool> secondHalfRotated(int originType);

} // namespace scanning::merge
