/*
 * Drives a button whose picture and title follow the mouse, the enabled state, the toggle state
 * and the key state of the window. Event handlers set the flags, mSetStdImage turns them into a
 * picture name, and paintEvent draws that picture with the title over it. Flags must therefore be
 * changed before mSetStdImage is called. That method does nothing while the window is not key, so
 * code that needs a picture in that state calls showPicture directly. A press arms the button,
 * dragging out disarms it, and a release inside sends the action.
 */
#include "core/alerts/controls/StaticTextButton.h"

#include "platform/foundation/StringTable.h"
#include "uikit/Activation.h"
#include "uikit/Image.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace core {
namespace {

QString localizedTitle(const QString& key)
{
    // A key without a text is shown as it stands, so the title is not blank.
    const QString text = platform::LocalizedString(key);
    return text.isEmpty() ? key : text;
}

} // namespace

mfpStaticTextButton::mfpStaticTextButton(QWidget* parent)
    : QWidget(parent)
{
    awakeFromNib();
}

void mfpStaticTextButton::awakeFromNib()
{
    m_titleLayout = TitleLayout {};
    m_titleLayout.stroke = 1.0;
    m_attachment.rememberSuperview(this);
    mVisible = true;
    mToggleMode = false;
    mPushed = false;
    // Until the first Show or WindowActivate event, mSetStdImage leaves the picture alone.
    mKeyWindow = false;
}

void mfpStaticTextButton::mSetInfoResStr(
    QObject* target, Action action, const QString& titleKey, const QString& imageSig, int fontSize)
{
    mSetAction(target, std::move(action));
    // One black set serves the normal, pushed and hilited titles; only the dimmed title differs.
    // The set may be shared because mSetTitle copies it.
    const TextAttributes* black = mGetFontAttrib(fontSize, false);
    const TextAttributes* gray = mGetFontAttrib(fontSize, true);
    mSetTitle(localizedTitle(titleKey), black, black, black, gray);
    mSetImageSig(imageSig);
}

void mfpStaticTextButton::mSetImageSig(const QString& base)
{
    mSetImage(
        base, base + QStringLiteral("_Pushed"), base + QStringLiteral("_Hilited"), base + QStringLiteral("_Dimmed"));
}

void mfpStaticTextButton::mSetImage(
    const QString& normal, const QString& pushed, const QString& hilited, const QString& dimmed)
{
    storePictureNames(normal, pushed, hilited, dimmed);
    // Chosen without mSetStdImage, which would leave a new button blank until its window is key. A
    // disabled button without a dimmed picture falls back to the normal one.
    if (isEnabled())
        showPicture(mStdImageName);
    else
        showPicture(mDimmedImageName.isEmpty() ? mStdImageName : mDimmedImageName);
}

void mfpStaticTextButton::mSetTitle(const QString& title, const TextAttributes* normal, const TextAttributes* pushed,
    const TextAttributes* hilited, const TextAttributes* dimmed)
{
    if (!title.isNull())
        mTitle = title;
    if (normal)
        mStdAttribs = *normal;
    if (pushed)
        mPushedAttribs = *pushed;
    if (hilited)
        mHilitedAttribs = *hilited;
    if (dimmed)
        mDimmedAttribs = *dimmed;
    update();
}

void mfpStaticTextButton::mSetAlignCenter()
{
    m_titleLayout.alignCenter = true;
}

void mfpStaticTextButton::mSetLeftAlignOffset(qreal offset)
{
    m_titleLayout.leftOffset = offset;
}

void mfpStaticTextButton::mSetTopAlignOffset(qreal offset)
{
    m_titleLayout.topOffset = offset;
}

void mfpStaticTextButton::mSetStroke(qreal stroke)
{
    m_titleLayout.stroke = stroke;
}

void mfpStaticTextButton::mSetToggleMode(bool toggle, const QString& pushedHilited)
{
    // Stored even when the mode stays the same; the next mouse enter uses it.
    mHilitedPushedImageName = pushedHilited;
    if (toggle != mToggleMode) {
        mToggleMode = toggle;
        mSetStdImage();
    }
}

void mfpStaticTextButton::mSetButtonTogglePushed(bool pushed)
{
    // Changes the state without sending the action. If the window is not key, the new picture
    // appears when it becomes key.
    if (pushed != mPushed) {
        mPushed = pushed;
        mSetStdImage();
    }
}

void mfpStaticTextButton::mSetEnabled(bool enabled)
{
    // Without a parent the request is dropped, not kept for later; mSetEnabledLL works without
    // this test.
    if (parentWidget())
        mSetEnabledLL(enabled);
}

void mfpStaticTextButton::mSetEnabledLL(bool enabled)
{
    if (enabled == isEnabled())
        return;
    if (!enabled) {
        // Forgets a press or hover under way, so the button does not come back pressed when it is
        // enabled again.
        mMouseDownStart = false;
        mMouseEnterd = false;
        setEnabled(false);
        if (!mDimmedImageName.isEmpty())
            showPicture(mDimmedImageName);
        else if (!hasTitleWith(mDimmedAttribs))
            return;
        // Drawn with the next frame: a run's end turns many buttons at once.
        update();
        return;
    }
    setEnabled(true);
    if (canShowNormal()) {
        mSetStdImage();
        update();
        if (mVisible) {
            // mHide has to come first, because mShow returns at once while mVisible is set.
            mHide();
            mShow();
        }
    }
}

void mfpStaticTextButton::mSetPullDownMenuLocOffset(qreal h, qreal v)
{
    mPopMenuOffsetX = h;
    mPopMenuOffsetY = v;
}

void mfpStaticTextButton::mRemovePullDownMenu()
{
    mTitleByMenu.clear();
}

bool mfpStaticTextButton::mIsActive() const
{
    return uikit::isActive(this);
}

void mfpStaticTextButton::mSetStdImage()
{
    // Keeps the dimmed picture that was set when the window lost its key state.
    if (!mKeyWindow)
        return;
    QString name;
    // Pushed wins over hover, so a toggle button that is on keeps its pushed picture under the
    // mouse.
    if (mMouseDownStart || (mToggleMode && mPushed))
        name = mPushedImageName;
    else if (mMouseEnterd)
        name = mHilitedImageName;
    // Reached in the plain state and also when the picture for the current state has no name. A
    // hovered button without a hilited picture thus shows the normal one.
    if (name.isEmpty())
        name = isEnabled() ? mStdImageName : mDimmedImageName;
    if (!name.isEmpty())
        showPicture(name);
}

void mfpStaticTextButton::mHide()
{
    if (!mVisible)
        return;
    m_attachment.detach(this);
    mVisible = false;
}

void mfpStaticTextButton::mShow()
{
    if (mVisible)
        return;
    if (m_attachment.attach(this))
        update();
    mVisible = true;
}

void mfpStaticTextButton::showPicture(const QString& name)
{
    if (name == m_imageName)
        return;
    m_imageName = name;
    update();
}

bool mfpStaticTextButton::hasTitleWith(const std::optional<TextAttributes>& attributes) const
{
    // An empty title that is not null still counts as a title.
    return !mTitle.isNull() && attributes.has_value();
}

bool mfpStaticTextButton::canShowNormal() const
{
    return !mStdImageName.isEmpty() || hasTitleWith(mStdAttribs);
}

void mfpStaticTextButton::showNormalAtOnce()
{
    if (canShowNormal()) {
        mSetStdImage();
        repaint();
    }
}

const std::optional<TextAttributes>& mfpStaticTextButton::titleAttributes() const
{
    // The title dims with the window as well as with the button, even if no dimmed picture exists.
    const bool active = isEnabled() && mIsActive();
    const std::optional<TextAttributes>* chosen = &mStdAttribs;
    if (!active)
        chosen = &mDimmedAttribs;
    else if (mMouseDownStart && mMouseEnterd)
        chosen = &mPushedAttribs;
    else if (!mMouseDownStart && mMouseEnterd)
        chosen = &mHilitedAttribs;
    // A state without its own attributes uses the standard ones, which may be unset too;
    // paintEvent then draws no title.
    return chosen->has_value() ? *chosen : mStdAttribs;
}

void mfpStaticTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_imageName.isEmpty())
        uikit::Image::named(m_imageName).draw(painter, rect());
    if (mTitle.isNull())
        return;
    const std::optional<TextAttributes>& attributes = titleAttributes();
    if (!attributes)
        return;
    const QFontMetricsF metrics(attributes->font);
    const QSizeF titleSize(metrics.horizontalAdvance(mTitle), metrics.height());
    // The press and hover flags go into the placement along with the title size, so the title has
    // to be measured first.
    const QPointF origin = TitleOrigin(rect(), titleSize, m_titleLayout, mMouseDownStart, mMouseEnterd);
    painter.setFont(attributes->font);
    painter.setPen(attributes->color);
    painter.drawText(QRectF(origin, titleSize), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, mTitle);
}

void mfpStaticTextButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton || !QRectF(rect()).contains(event->position()))
        return;
    mMouseDownStart = true;
    mMouseEnterd = true;
    if (!mPushedImageName.isEmpty())
        showPicture(mPushedImageName);
    else if (!hasTitleWith(mPushedAttribs))
        return;
    // Paints at once, so the pressed look is visible before the action runs.
    repaint();
}

void mfpStaticTextButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // This is where a release ends after the pointer was dragged out: mouseDragged has cleared the
    // press, so no action is sent.
    if (!mMouseDownStart) {
        if (!mStdImageName.isEmpty()) {
            mSetStdImage();
            repaint();
        }
        return;
    }
    if (!mMouseEnterd || !QRectF(rect()).contains(event->position()))
        return;
    // Keeps the drag, move, enter and leave handlers from changing the look if the action runs its
    // own event loop, as a modal dialog does.
    mBusy = true;
    if (mToggleMode)
        mPushed = !mPushed;
    // The action may close the panel that holds this button.
    const QPointer<mfpStaticTextButton> self(this);
    sendAction(this);
    // The button is gone, so no member may be touched from here on.
    if (!self)
        return;
    // Cleared before the redraw, since mSetStdImage reads both flags. A toggle button just
    // switched on still gets its pushed picture through mPushed.
    mMouseDownStart = false;
    mMouseEnterd = false;
    showNormalAtOnce();
    mBusy = false;
}

void mfpStaticTextButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    // Qt reports moves with no button held only if mouse tracking is on for the widget.
    if (event->buttons() & Qt::LeftButton)
        mouseDragged(event->position());
    else
        mouseMoved(event->position());
}

void mfpStaticTextButton::mouseDragged(const QPointF& location)
{
    if (mBusy || !window()->isActiveWindow())
        return;
    if (QRectF(rect()).contains(location)) {
        // Dragging back in arms the button again: press, drag out, drag in and release sends the
        // action once.
        mMouseDownStart = true;
        mMouseEnterd = true;
        if (!mPushedImageName.isEmpty())
            showPicture(mPushedImageName);
        else if (mTitle.isNull() && !mPushedAttribs)
            return;
        repaint();
        return;
    }
    mMouseDownStart = false;
    mMouseEnterd = false;
    showNormalAtOnce();
}

void mfpStaticTextButton::mouseMoved(const QPointF& location)
{
    if (mBusy || !window()->isActiveWindow())
        return;
    if (QRectF(rect()).contains(location)) {
        mMouseEnterd = true;
        if (!mPushedImageName.isEmpty() || hasTitleWith(mPushedAttribs)) {
            showPicture(mPushedImageName);
            repaint();
        }
        return;
    }
    mMouseEnterd = false;
    showNormalAtOnce();
}

void mfpStaticTextButton::enterEvent(QEnterEvent*)
{
    // During a press mouseDragged looks after the picture, so entering must not replace the pushed
    // one.
    if (!isEnabled() || mMouseDownStart || mBusy || !window()->isActiveWindow())
        return;
    mMouseEnterd = true;
    // A toggle button that is on has a hover picture of its own, given to mSetToggleMode.
    const QString& name = mToggleMode && mPushed ? mHilitedPushedImageName : mHilitedImageName;
    if (!name.isEmpty())
        showPicture(name);
    else if (!hasTitleWith(mToggleMode ? mPushedAttribs : mHilitedAttribs))
        return;
    update();
}

void mfpStaticTextButton::leaveEvent(QEvent*)
{
    // Leaving during a press is handled by mouseDragged instead.
    if (!isEnabled() || mMouseDownStart || mBusy || !mMouseEnterd)
        return;
    mMouseEnterd = false;
    if (canShowNormal()) {
        mSetStdImage();
        update();
    }
}

bool mfpStaticTextButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate: windowKeyStateDidChangeWhenBecome(); break;
    case QEvent::WindowDeactivate: windowKeyStateDidChangeWhenResign(); break;
    case QEvent::Show:
        // A button shown in a window that is already key follows that state
        // from the start; it would otherwise wait for the next change.
        mKeyWindow = window()->isActiveWindow();
        break;
    default: break;
    }
    // The base class still gets the event, so Qt's own handling goes on as usual.
    return QWidget::event(event);
}

void mfpStaticTextButton::windowKeyStateDidChangeWhenBecome()
{
    // Must be set before mSetStdImage, which otherwise returns without choosing a picture.
    mKeyWindow = true;
    mMouseEnterd = false;
    mSetStdImage();
    update();
}

void mfpStaticTextButton::windowKeyStateDidChangeWhenResign()
{
    mKeyWindow = false;
    mMouseEnterd = false;
    // Set directly, because mSetStdImage no longer acts once mKeyWindow is false. Without a dimmed
    // picture the current one stays.
    if (!mDimmedImageName.isEmpty())
        showPicture(mDimmedImageName);
    // Needed even if the picture stays the same, because the title changes to its dimmed
    // attributes.
    update();
}

} // namespace core
