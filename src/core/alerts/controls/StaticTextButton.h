#pragma once

#include "uikit/MultiImageSwitch.h"

#include "core/alerts/controls/ButtonParts.h"
#include "core/alerts/controls/TextAttributes.h"
#include "core/alerts/controls/TitlePlacement.h"
#include "core/alerts/controls/ViewAttachment.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace core {

// The button of the classic panels: a picture that follows the button's
// state (normal, pressed, hovered, dimmed, and pushed for a toggle button)
// with an optional title drawn over it in one of four sets of text
// attributes. It follows the key state of its window (dimmed while the
// window is not key) and can be hidden and shown (ViewAttachment).
class mfpStaticTextButton : public QWidget, public ButtonTarget<mfpStaticTextButton>, private ButtonPictureNames {
public:
    explicit mfpStaticTextButton(QWidget* parent = nullptr);

    // Target, action, title key (looked up in the string tables), image base
    // name (see mSetImageSig) and font size of the title (as GetFontAttrib).
    void mSetInfoResStr(QObject* target, Action action, const QString& titleKey, const QString& imageSig, int fontSize);
    // base, base + "_Pushed", base + "_Hilited", base + "_Dimmed".
    void mSetImageSig(const QString& base);
    // Every name given (not null) replaces the stored one; the picture follows at once.
    void mSetImage(const QString& normal, const QString& pushed, const QString& hilited, const QString& dimmed);
    // Every argument given (not null) replaces the stored copy.
    void mSetTitle(const QString& title, const TextAttributes* normal, const TextAttributes* pushed,
        const TextAttributes* hilited, const TextAttributes* dimmed);
    void mSetAlignCenter();
    void mSetLeftAlignOffset(qreal offset);
    void mSetTopAlignOffset(qreal offset);
    void mSetStroke(qreal stroke);
    void mSetToggleMode(bool toggle, const QString& pushedHilited);
    void mSetButtonTogglePushed(bool pushed);
    bool mGetButtonTogglePushed() const { return mPushed; }
    // Acts only while the button sits in a window.
    void mSetEnabled(bool enabled);
    void mSetEnabledLL(bool enabled);
    // No pull-down menu is ever attached: the offsets are kept, the value is 0.
    void mSetPullDownMenuLocOffset(qreal h, qreal v);
    void mRemovePullDownMenu();
    int mGetPullDownMenuValue() const { return mPullDownValue; }
    bool mIsVisible() const { return mVisible; }
    int mGet_tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // True when the button is in no shown window or its window is key.
    bool mIsActive() const;
    void mSetStdImage();
    void mHide();
    void mShow();

    // The picture shown now (empty: none).
    QString imageName() const { return m_imageName; }
    // The standard, pushed, hilited and dimmed picture names, and the title.
    uikit::ImageNameSet mGetImageNames() const
    {
        return {mStdImageName, mPushedImageName, mHilitedImageName, mDimmedImageName};
    }
    QString mGetTitle() const { return mTitle; }
    bool isPressed() const { return mMouseDownStart; }
    bool isHovered() const { return mMouseEnterd; }

    static const TextAttributes* mGetFontAttrib(int size, bool dimmed) { return GetFontAttrib(size, dimmed); }
    static TextAttributes mMakeFontAttrib(int size, bool bold, const QColor& color)
    {
        return MakeFontAttrib(size, bold, color);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void awakeFromNib();
    void showPicture(const QString& name);
    bool hasTitleWith(const std::optional<TextAttributes>& attributes) const;
    bool canShowNormal() const;
    void showNormalAtOnce();
    const std::optional<TextAttributes>& titleAttributes() const;
    void windowKeyStateDidChangeWhenBecome();
    void windowKeyStateDidChangeWhenResign();
    void mouseDragged(const QPointF& location);
    void mouseMoved(const QPointF& location);

    ViewAttachment m_attachment;
    bool mVisible = true;
    bool mMouseDownStart = false;
    bool mMouseEnterd = false;
    QString mTitle;
    std::optional<TextAttributes> mStdAttribs;
    std::optional<TextAttributes> mPushedAttribs;
    std::optional<TextAttributes> mHilitedAttribs;
    std::optional<TextAttributes> mDimmedAttribs;
    TitleLayout m_titleLayout;
    QString mTitleByMenu;
    int mPullDownValue = 0;
    qreal mPopMenuOffsetX = 0;
    qreal mPopMenuOffsetY = 0;
    bool mBusy = false;
    bool mToggleMode = false;
    bool mPushed = false;
    QString mHilitedPushedImageName;
    bool mKeyWindow = false;
    int m_tag = 0;
    QString m_imageName;
};

} // namespace core
