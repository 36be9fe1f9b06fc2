#include "oneclick/OneClick.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QPixmap>

namespace oneclick {

oneClickController& oneClickController::sharedOneClickController()
{
    static oneClickController controller;
    return controller;
}

OneclickSettingController& OneclickSettingController::sharedOneClickController()
{
    static OneclickSettingController controller;
    return controller;
}

MFPSFSLinkButton::MFPSFSLinkButton(int buttonType, QWidget* parent)
    : QLabel(parent)
    , m_buttonType(buttonType)
{
    setAlignment(Qt::AlignCenter);
}

void MFPSFSLinkButton::setPushButtonEvent(int linkType)
{
    static const char* const kImages[] = {
        "ScannerButton_Copy", "ScannerButton_Mail", "ScannerButton_Photo", "ScannerButton_PDF"};
    const bool linked = linkType >= 1 && linkType <= 4;
    if (linked) {
        const uikit::Image image = uikit::Image::named(QString::fromLatin1(kImages[linkType - 1]));
        if (image.isNull())
            setText(QString::number(linkType));
        else
            setPixmap(QPixmap::fromImage(image.rendered(1.0)));
        setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_24"));
    } else {
        clear();
        setToolTip({});
    }
    m_linkType = linkType;
    platform::NotificationCenter::defaultCenter().post("MFPPushButtonLinkChanged", this);
}

} // namespace oneclick
