#pragma once

#include "uikit/Animator.h"
#include "uikit/RollOverButton.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointF>

namespace uikit {

// A large mode button: the pointer moving over an opaque pixel of its picture
// selects it, which plays its animation forward and emits clicked(); turned
// off, it plays backward. Clicks do nothing. In a hidden window the change
// shows at once, without animation.
class AnimButton : public RollOverButton {
    Q_OBJECT
public:
    explicit AnimButton(QWidget* parent = nullptr);
    ~AnimButton() override;

    // Takes the animator over; it plays over the whole button.
    void setAnimator(Animator* animator);
    Animator* animator() const { return m_animator; }

    void setState(bool on);
    bool state() const { return m_on; }

    // Whether `p` (button coordinates, y down) lies on a non-transparent pixel
    // of the frame shown.
    bool testHit(const QPointF& p) const;

    void setTitleOffset(const QPointF& offset) { m_offsetOfTitle = offset; }
    QPointF titleOffset() const { return m_offsetOfTitle; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Animator* m_animator = nullptr;
    bool m_on = false;
    QPointF m_offsetOfTitle;
    platform::NotificationCenter::ObserverId m_finishedObserver = 0;
};

// Keeps exactly one of its buttons on.
class RadioGroup {
public:
    void addButton(AnimButton* button);
    // Turns `button` on and every other member off, touching only members
    // whose state changes.
    void select(AnimButton* button);
    AnimButton* selectedButton() const { return m_selectedButton; }

private:
    std::vector<AnimButton*> m_buttons;
    AnimButton* m_selectedButton = nullptr;
};

} // namespace uikit
