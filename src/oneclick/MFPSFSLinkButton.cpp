/*
 * Shows a link picture on a widget and lets the user drag it to another such widget. Each change
 * goes through setPushButtonEvent, which stores the new link and then posts a notification with
 * the button itself as sender. Other live buttons of the same button type receive it, copy the
 * link and post in turn, until the values agree. A shared list of live buttons lets a received
 * sender or drag source be checked by address before it is used.
 */
#include "oneclick/MFPSFSLinkButton.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace oneclick {

namespace {

// Every live link button: a notification's sender is one of them only while it lives.
std::vector<const MFPSFSLinkButton*>& liveButtons()
{
    // The list owns nothing: the constructor adds a button and the destructor takes it out. Being
    // a function-local static, it is built at first use, before the first button registers.
    static std::vector<const MFPSFSLinkButton*> buttons;
    return buttons;
}

// Compares addresses only and does not follow `object`, so the pointer of a destroyed button
// simply gives null, as does a null sender.
const MFPSFSLinkButton* liveButton(const void* object)
{
    for (const MFPSFSLinkButton* button : liveButtons()) {
        if (button == object)
            return button;
    }
    return nullptr;
}

// The sender is null, so a listener has to take both values from the payload.
void postLinkButtonChanged(int linkType, int buttonType)
{
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPLinkButtonChanged"), nullptr,
        {{QStringLiteral("linkType"), linkType}, {QStringLiteral("buttonType"), buttonType}});
}

} // namespace

QString LinkImageName(int linkType)
{
    switch (linkType) {
    case 1: return QStringLiteral("ScannerButton_Copy");
    case 2: return QStringLiteral("ScannerButton_Mail");
    case 3: return QStringLiteral("ScannerButton_Photo");
    case 4: return QStringLiteral("ScannerButton_PDF");
    default: return {};
    }
}

MFPSFSLinkButton::MFPSFSLinkButton(int buttonType, QWidget* parent)
    : QWidget(parent)
    , m_buttonType(buttonType)
{
    setObjectName(QStringLiteral("linkButton%1").arg(buttonType));
    setAcceptDrops(true);
    liveButtons().push_back(this);
    // The callback captures `this`, so the destructor must remove the observer. No sender is named
    // here because the twins are not known; pushButtonLinkChanged sorts them out by button type.
    platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("MFPPushButtonLinkChanged"), nullptr,
        [this](const platform::Notification& n) { pushButtonLinkChanged(n.object); });
}

MFPSFSLinkButton::~MFPSFSLinkButton()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    std::erase(liveButtons(), this);
}

void MFPSFSLinkButton::setPushButtonEvent(int linkType)
{
    // Whether there is a link is decided by the picture, not by the number: type 9 would be stored
    // below, yet the button counts as empty.
    m_hasImage = !LinkImageName(linkType).isEmpty();
    setToolTip(m_hasImage ? platform::LocalizedString("IDS_ORVEX_MSG_24") : QString());
    m_linkType = linkType;
    update();
    // Posted after the new type is stored, because the twins read it back through linkType() of
    // the sender.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPPushButtonLinkChanged"), this);
}

// Example: two buttons of button type 3 hold 0 and the first is set to 2. The second sees 2
// against 0, takes 2 and posts; the first then compares 2 with 2 and returns.
void MFPSFSLinkButton::pushButtonLinkChanged(const void* sender)
{
    const MFPSFSLinkButton* other = liveButton(sender);
    if (!other || other == this || other->buttonType() != m_buttonType || other->linkType() == m_linkType)
        return;
    // Setting ours posts again; the sender then matches and the chain stops.
    const int linkType = other->linkType();
    setPushButtonEvent(linkType);
    postLinkButtonChanged(linkType, m_buttonType);
}

// A null source, as in a drag from another application, fails the cast and is refused. A button
// that already has a picture refuses too, so a drop does not overwrite a link.
bool MFPSFSLinkButton::acceptsDragFrom(const QObject* source) const
{
    const auto* button = qobject_cast<const MFPSFSLinkButton*>(source);
    return button && button != this && liveButton(button) && button->hasLinkImage() && !m_hasImage;
}

bool MFPSFSLinkButton::performDrop(MFPSFSLinkButton* source)
{
    if (!acceptsDragFrom(source))
        return false;
    // Read before the source is cleared, since the next call sets its link type to 0.
    const int linkType = source->linkType();
    source->setPushButtonEvent(0);
    setPushButtonEvent(linkType);
    // The move reaches the stored link setting whether or not a twin followed it.
    postLinkButtonChanged(linkType, m_buttonType);
    // Posted last, when both ends of the move have their new links.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPPushButtonTabNeedUpdate"), this);
    return true;
}

void MFPSFSLinkButton::paintEvent(QPaintEvent*)
{
    if (!m_hasImage)
        return;
    QPainter painter(this);
    uikit::Image::named(LinkImageName(m_linkType)).draw(painter, QRectF(rect()));
}

void MFPSFSLinkButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_hasImage || event->button() != Qt::LeftButton)
        return;
    const uikit::Image image = uikit::Image::named(LinkImageName(m_linkType));
    const qreal scale = devicePixelRatioF();
    // The pixmap is sized in device pixels but painted in logical ones: a 32 by 32 button at ratio
    // 2 gets 64 by 64 pixels, and rect() still fills it.
    QPixmap picture(size() * scale);
    picture.setDevicePixelRatio(scale);
    // A new pixmap has undefined content, so it is cleared before the picture is drawn on it.
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&picture);
        image.draw(painter, QRectF(rect()), QRectF(), 0.7);
    }
    auto* data = new QMimeData;
    // The bytes carry no link. The drop handlers test only that the format is present and take the
    // link type from the source widget.
    data->setData(QString::fromLatin1(kLinkImagePasteboardType), QByteArrayLiteral("dragImage"));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(width() / 2, height() / 2));
    // Blocks until the drag ends. The result is not needed: performDrop on the target clears this
    // button, although the action is named a copy.
    drag->exec(Qt::CopyAction);
}

void MFPSFSLinkButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kLinkImagePasteboardType)) && acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Tested again on each move, as this button may gain a link while the drag is under way.
void MFPSFSLinkButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kLinkImagePasteboardType)) && acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MFPSFSLinkButton::dragLeaveEvent(QDragLeaveEvent*)
{
    update();
}

void MFPSFSLinkButton::dropEvent(QDropEvent* event)
{
    // Null for a foreign source, which performDrop refuses.
    auto* source = qobject_cast<MFPSFSLinkButton*>(event->source());
    if (event->mimeData()->hasFormat(QString::fromLatin1(kLinkImagePasteboardType)) && performDrop(source))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace oneclick
