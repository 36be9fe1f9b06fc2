#pragma once

#include "core/alerts/controls/StaticTextButton.h"
#include "uikit/MultiImageSwitch.h"

namespace platform {
struct Notification;
}

namespace core {

// A text button on the right-hand sub-panel of the media-mode views: it
// redraws when the sub-panel ("MFPRightSubViewReized") changes size.
class MFPRightSubViewTextButton : public mfpStaticTextButton {
public:
    explicit MFPRightSubViewTextButton(QWidget* parent = nullptr);
    ~MFPRightSubViewTextButton() override;

protected:
    virtual void superViewResizedNotified(const platform::Notification& notification);
};

// Shows a large picture set with its title on a wide sub-panel and a small
// set without a title on a narrow one; the sub-panel width `setMultiImage`
// names is the border (equal keeps the mode).
class MFPMultiImageTextButton : public MFPRightSubViewTextButton {
public:
    explicit MFPMultiImageTextButton(QWidget* parent = nullptr);

    // The first call records both sets (the small one named N, N + "_Pushed",
    // …; the large one the button's own); later calls refresh the button.
    void setMultiImage(const QString& smallName, qreal viewWidth);
    void changeImagesIfNeed();
    void refreshButton();
    bool isLargeMode() const { return m_switch.isLargeMode(); }

protected:
    void superViewResizedNotified(const platform::Notification& notification) override;

private:
    void applyLook();

    uikit::MultiImageSwitch m_switch;
    QSizeF m_superViewSize;
};

} // namespace core
