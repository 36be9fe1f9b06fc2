#include "core/alerts/controls/RightSubViewTextButton.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/Boxes.h"
#include "uikit/Image.h"

namespace core {

MFPRightSubViewTextButton::MFPRightSubViewTextButton(QWidget* parent)
    : mfpStaticTextButton(parent)
{
    platform::NotificationCenter::defaultCenter().addObserver(this,
        QString::fromLatin1(uikit::kRightSubViewResizedNotification), nullptr,
        [this](const platform::Notification& notification) { superViewResizedNotified(notification); });
}

MFPRightSubViewTextButton::~MFPRightSubViewTextButton()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void MFPRightSubViewTextButton::superViewResizedNotified(const platform::Notification&)
{
    // Qt tracks the pointer itself: there is no tracking rectangle to move, only a redraw.
    if (window() && window()->isVisible())
        update();
}

MFPMultiImageTextButton::MFPMultiImageTextButton(QWidget* parent)
    : MFPRightSubViewTextButton(parent)
{
}

void MFPMultiImageTextButton::setMultiImage(const QString& smallName, qreal viewWidth)
{
    if (m_switch.hasMultiImages()) {
        refreshButton();
        return;
    }
    const uikit::ImageNameSet large = mGetImageNames();
    m_switch.setMultiImage(smallName, uikit::Image::named(smallName).size(), large,
        uikit::Image::named(large[0]).size(), mGetTitle(), viewWidth);
    if (!m_superViewSize.isEmpty())
        changeImagesIfNeed();
}

void MFPMultiImageTextButton::changeImagesIfNeed()
{
    if (m_switch.changeImagesIfNeed(m_superViewSize.width()))
        applyLook();
}

void MFPMultiImageTextButton::refreshButton()
{
    applyLook();
}

void MFPMultiImageTextButton::applyLook()
{
    const uikit::MultiImageSwitch::Look look = m_switch.look();
    mSetImage(look.names[0], look.names[1], look.names[2], look.names[3]);
    // A non-null empty title clears the shown one; the large title comes back with the large set.
    mSetTitle(look.title.isNull() ? QStringLiteral("") : look.title, nullptr, nullptr, nullptr, nullptr);
    if (!look.size.isEmpty())
        resize(look.size.toSize());
    mSetStdImage();
}

void MFPMultiImageTextButton::superViewResizedNotified(const platform::Notification& notification)
{
    // Only the sub-panel box posts this notification, with itself as the object.
    if (const auto* panel = static_cast<const QWidget*>(notification.object))
        m_superViewSize = panel->size();
    changeImagesIfNeed();
    MFPRightSubViewTextButton::superViewResizedNotified(notification);
}

} // namespace core
