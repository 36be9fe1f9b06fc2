#pragma once

#include <QAbstractButton>

namespace uikit {

// Base of the kit's push buttons: follows the pointer entering and leaving
// (forwarded to mouseEnteredCell/mouseExitedCell only while the button is
// active) and redraws when its window gains or loses key status. The tag is
// the button's function code.
class RollOverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RollOverButton(QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool isActive() const;
    bool mouseIsInside() const { return m_mouseIsInside; }

protected:
    // The cell's share of entering and leaving.
    virtual void mouseEnteredCell();
    virtual void mouseExitedCell();
    void setMouseIsInside(bool inside) { m_mouseIsInside = inside; }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int m_tag = 0;
    bool m_mouseIsInside = false;
};

} // namespace uikit
