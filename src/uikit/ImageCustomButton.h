#pragma once

#include "uikit/Image.h"
#include "uikit/RollOverButton.h"

#include <QColor>

namespace uikit {

// Which background an image button shows.
enum class ButtonLook { Normal, Over, Pushed, Dimmed };

struct ButtonLookState {
    bool highlighted = false; // being pressed
    bool toggled = false;
    bool mouseIsInside = false;
    bool enabled = true;
    bool active = true; // window key (or no window)
};

// Pushed while pressed or toggled, mouse-over while the pointer is inside,
// normal otherwise; dimmed instead whenever the button is disabled or its
// window is not key.
ButtonLook imageButtonLook(const ButtonLookState& state);

// The background pictures of the four looks, one per ButtonLook.
struct LookImages {
    Image normal;
    Image over;
    Image pushed;
    Image dimmed;
    const Image& operator[](ButtonLook look) const;
};

// A background is stretched in three parts only on a frame wider than the
// image and wider than 40 points; otherwise it is scaled to the frame.
bool usesTripartition(qreal frameWidth, qreal imageWidth);

// The general image button: a background picture per state from the family
// N, N + "_Hilited", N + "_Pushed", N + "_Dimmed" (a missing picture draws
// nothing for its state), a title fitted into its title area, a toggled state
// that keeps the pushed look, and an invisible state that keeps its place.
class ImageCustomButton : public RollOverButton {
    Q_OBJECT
public:
    explicit ImageCustomButton(QWidget* parent = nullptr);
    explicit ImageCustomButton(const QString& imageName, QWidget* parent = nullptr);

    // Loads the family of `name`.
    void initWithImageNamed(const QString& name);
    void setNormalBgImage(const Image& image);
    void setPushedBgImage(const Image& image);
    void setHilitedBgImage(const Image& image);
    void setDimmedBgImage(const Image& image);
    // An invalid colour stands for the window background colour.
    void setBackColor(const QColor& color);

    void setToggled(bool toggled);
    bool isToggled() const { return m_toggled; }
    // Where the title goes; the zero rectangle stands for the frame inset by (5, 2).
    void setTitleAreaRect(const QRectF& rect) { m_titleAreaRect = rect; }
    QRectF titleAreaRect() const { return m_titleAreaRect; }
    void setTitleAlignment(Qt::Alignment alignment) { m_titleAlignment = alignment; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }

    // Hidden in place: draws nothing and takes no clicks, but keeps its frame.
    void setVisibleInPlace(bool visible);
    bool isVisibleInPlace() const { return !m_invisible; }

    ButtonLook currentLook() const;
    QSize sizeHint() const override;

protected:
    void mouseEnteredCell() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal m_corner = 1.0;
    qreal m_frameWidth = 1.0;
    bool m_toggled = false;
    bool m_invisible = false;
    LookImages m_backgrounds;
    QRectF m_titleAreaRect;
    QColor m_backColor;
    Qt::Alignment m_titleAlignment = Qt::AlignHCenter;
    QColor m_titleColor = Qt::black;
};

} // namespace uikit
