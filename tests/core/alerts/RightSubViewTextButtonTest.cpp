/*
 * Checks that a button changes between a large and a small set of picture and title as its panel's
 * width crosses a border. Resizing the panel is the only trigger, and the button follows by
 * itself.
 */
#include "core/alerts/controls/RightSubViewTextButton.h"

#include "uikit/Boxes.h"
#include "uikit/Image.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace core;

TEST(MFPMultiImageTextButton, SwitchesSetsAtTheBorderWidthOfItsSubPanel)
{
    QWidget window;
    auto* panel = new uikit::MFPSubRightBox(&window);
    auto* button = new MFPMultiImageTextButton(panel);
    button->mSetImageSig(QStringLiteral("PushButton"));
    button->mSetTitle(QStringLiteral("Zoom"), nullptr, nullptr, nullptr, nullptr);
    button->setMultiImage(QStringLiteral("Platen-Off"), 698);
    window.resize(900, 400);
    window.show();

    const QSizeF smallSize = uikit::Image::named(QStringLiteral("Platen-Off")).size();
    struct Step {
        int panelWidth;
        bool large;
    };
    // 698 is the border itself: whatever was shown stays.
    const Step steps[] = {{700, true}, {698, true}, {697, false}, {698, false}, {699, true}};
    for (const Step& step : steps) {
        panel->resize(step.panelWidth, 300);
        EXPECT_EQ(button->isLargeMode(), step.large) << step.panelWidth;
        EXPECT_EQ(button->imageName(), step.large ? "PushButton" : "Platen-Off") << step.panelWidth;
        EXPECT_EQ(button->mGetTitle(), step.large ? "Zoom" : "") << step.panelWidth;
        // The size is compared only if the small picture could be loaded, as an empty size gives
        // nothing to compare with.
        if (!step.large && !smallSize.isEmpty()) {
            EXPECT_EQ(button->size(), smallSize.toSize());
        }
    }
}
