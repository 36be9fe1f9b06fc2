#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "uikit/ImageCustomButton.h"

namespace browser {

// The disclosure button of a disclosure view: an open or a closed arrow,
// following the open/close notifications of the view that holds it only.
class MFPArrowButton : public uikit::ImageCustomButton {
    Q_OBJECT
public:
    explicit MFPArrowButton(QWidget* parent = nullptr);
    ~MFPArrowButton() override;

    void setToggledWithImage(bool toggled);
    bool isToggledWithImage() const { return m_toggled; }
    void notifiedFromDiscView(const platform::Notification& notification);

private:
    uikit::Image m_toggledImage;
    uikit::Image m_normalImage;
    uikit::Image m_pushedImage;
    bool m_toggled = false;
    platform::NotificationCenter::ObserverId m_observer = 0;
};

} // namespace browser
