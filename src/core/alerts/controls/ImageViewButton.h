#pragma once

#include "core/alerts/controls/ButtonParts.h"
#include "core/alerts/controls/HideableViews.h"

namespace core {

// A picture button of four images (normal, pushed, hilited, dimmed): pushed
// while pressed, hilited while the mouse is over it, normal otherwise. The
// dimmed image is kept for its owner; the button never shows it itself.
class mfpImageViewButton final : public Hideable<QWidget>,
                                 public ButtonTarget<mfpImageViewButton>,
                                 private ButtonPictureNames {
public:
    explicit mfpImageViewButton(QWidget* parent = nullptr);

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
    QString m_imageName;
    int m_tag = 0;
};

} // namespace core
