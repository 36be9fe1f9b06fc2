#include "oneclick/OneClick.h"

#include "platform/foundation/NotificationCenter.h"

namespace oneclick {

oneClickController& oneClickController::sharedOneClickController()
{
    static oneClickController controller;
    return controller;
}

MFPSFSLinkButton::MFPSFSLinkButton(int buttonType, QWidget* parent)
    : QWidget(parent)
    , m_buttonType(buttonType)
{
}

void MFPSFSLinkButton::setPushButtonEvent(int linkType)
{
    m_linkType = linkType;
    platform::NotificationCenter::defaultCenter().post("MFPPushButtonLinkChanged", this);
}

} // namespace oneclick
