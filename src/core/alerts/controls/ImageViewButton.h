#pragma once

#include "core/alerts/controls/HideableViews.h"

#include <QPointer>
#include <functional>

namespace core {

// A picture button of four images (normal, pushed, hilited, dimmed): pushed
// while pressed, hilited while the mouse is over it, normal otherwise. The
// dimmed image is kept for its owner; the button never shows it itself.
class mfpImageViewButton final : public Hideable<QWidget> {
public:
    using Action = std::function<void(mfpImageViewButton*)>;

    explicit mfpImageViewButton(QWidget* parent = nullptr);

    // The action goes to `target` while it lives (null: no target needed).
    void mSetAction(QObject* target, Action action);
    // Every name given (not null) replaces the stored one; nothing is redrawn.
    void mSetImage(const QString& normal, const QString& pushed, const QString& hilited, const QString& dimmed);
    int mGet_tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The picture shown now (empty: none).
    QString imageName() const { return m_imageName; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showNow(const QString& name);

    bool mMouseDownStart = false;
    bool mMouseEnterd = false;
    QPointer<QObject> mTarget;
    bool m_hasTarget = false;
    Action mSelector;
    QString mStdImageName;
    QString mPushedImageName;
    QString mHilitedImageName;
    QString mDimmedImageName;
    QString m_imageName;
    int m_tag = 0;
};

} // namespace core
