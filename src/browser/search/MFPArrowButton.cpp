/*
 * An arrow button that changes its images when the disclosure view holding it opens or closes. It
 * listens for the open/close notification from construction to destruction, and
 * notifiedFromDiscView passes the state on to setToggledWithImage.
 */
#include "browser/search/MFPArrowButton.h"

#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchNotifications.h"

namespace browser {

MFPArrowButton::MFPArrowButton(QWidget* parent)
    : uikit::ImageCustomButton(parent)
    , m_toggledImage(uikit::Image::named(QStringLiteral("SearchTypeOpen_Pushed")))
    , m_normalImage(uikit::Image::named(QStringLiteral("SearchTypeOpen")))
    , m_pushedImage(uikit::Image::named(QStringLiteral("SearchTypeOpen_Hilited")))
{
    setNormalBgImage(m_normalImage);
    setPushedBgImage(m_pushedImage);
    setHilitedBgImage(m_normalImage);
    setDimmedBgImage(m_normalImage);
    setBackColor(Qt::white);
    // No sender is named, so the handler has to sort out the notifications of other views itself.
    m_observer = platform::NotificationCenter::defaultCenter().addObserver(this,
        QString::fromLatin1(kDisclosureViewOpenCloseNotification), nullptr,
        [this](const platform::Notification& notification) { notifiedFromDiscView(notification); });
}

MFPArrowButton::~MFPArrowButton()
{
    // The registered callback captures this, so it must be gone before the button is.
    platform::NotificationCenter::defaultCenter().removeObserver(m_observer);
}

void MFPArrowButton::setToggledWithImage(bool toggled)
{
    if (toggled == m_toggled)
        return;
    m_toggled = toggled;
    const uikit::Image& look = toggled ? m_toggledImage : m_normalImage;
    // The pushed image is left alone, so it looks the same in both states.
    setNormalBgImage(look);
    setDimmedBgImage(look);
    setHilitedBgImage(look);
    update();
}

void MFPArrowButton::notifiedFromDiscView(const platform::Notification& notification)
{
    // The parent is looked up at each notification, so the button follows whichever view holds it
    // at that time.
    const auto* view = qobject_cast<const QECDiscView*>(parentWidget());
    if (!view || notification.object != static_cast<const QObject*>(view))
        return;
    // Without an "open" value this reads as 0, which means closed.
    setToggledWithImage(notification.userInfo.value(QStringLiteral("open")).toInt() != 0);
}

} // namespace browser
