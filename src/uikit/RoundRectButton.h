#pragma once

#include "uikit/Image.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/RollOverButton.h"

#include <QColor>

namespace uikit {

// A rounded-rectangle button filled with a patterned picture per state
// ("Pattern-Green" normal, "Pattern-Yellow" mouse over, "Pattern-Red"
// pressed, "Pattern-Gray" dimmed) or, when that picture is missing, with the
// state's colour; an optional icon sits left of the title.
class RoundRectButton : public RollOverButton {
    Q_OBJECT
public:
    explicit RoundRectButton(QWidget* parent = nullptr);

    void setIconImage(const Image& icon);
    void setNormalBgImage(const Image& image) { m_backgrounds.normal = image, update(); }
    void setPushedBgImage(const Image& image) { m_backgrounds.pushed = image, update(); }
    void setHilitedBgImage(const Image& image) { m_backgrounds.over = image, update(); }
    void setDimmedBgImage(const Image& image) { m_backgrounds.dimmed = image, update(); }

    ButtonLook currentLook() const;
    // The colour a state fills with when it has no picture.
    QColor stateColor(ButtonLook look) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_frameColor = Qt::gray;
    qreal m_corner = 1.0;
    qreal m_frameWidth = 1.0;
    QColor m_normalBkColor;
    QColor m_hiliteBkColor;
    QColor m_overBkColor;
    LookImages m_backgrounds;
    Image m_icon;
};

} // namespace uikit
