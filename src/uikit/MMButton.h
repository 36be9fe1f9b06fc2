#pragma once

#include "uikit/Animator.h"
#include "uikit/ButtonInfo.h"
#include "uikit/Image.h"
#include "uikit/RollOverButton.h"

#include <QColor>
#include <QHash>
#include <optional>

namespace uikit {

enum class ImagePosition { Left, Above };

// The layout of a menu button that the painting follows.
struct MenuButtonLayout {
    ImagePosition imagePosition = ImagePosition::Left;
    bool oneLineText = false;
    int bezelStyle = 0; // 2: the small-button layout
};

// Image area of a menu button's frame `f` for an image of `imageSize`.
QRectF menuButtonImageArea(const QRectF& f, const MenuButtonLayout& layout, const QSizeF& imageSize);

// Height of the title strip under the image for a title `titleHeight` high.
qreal menuButtonTitleStripHeight(qreal titleHeight, bool oneLineText);

// Point size of the bold titles: 14 for a Japanese or English first
// localisation, else 11 for wide titles with four one-click menu buttons, else 13.
qreal menuButtonFontSize(const QString& firstLocalization, bool wide, int numOneClickMenuButtons);

// The stem of a family image name: the name without its last three characters
// ("Scan-Off" -> "Scan-").
QString menuImageStem(const QString& imageName);

// A main-menu button configured from a "BInfo_" property list and drawn from
// an image family (X-Off normal, X-On pressed, X-Hilite mouse over,
// X-Inactive window not key, X-Anim a 5-frame hover strip), with its title
// beside the image and underlined, or under the image. It can be hidden in place.
class MMButton : public RollOverButton {
    Q_OBJECT
public:
    explicit MMButton(QWidget* parent = nullptr);
    ~MMButton() override;

    // Nothing hides and disables the button and clears its tool tip.
    void setInfo(const std::optional<ButtonInfo>& info);
    // An empty name, or a list that is missing, is setInfo(nothing).
    void setInfoByName(const QString& name);

    // The normal image; loads the rest of the family from its name (an empty name: no images).
    void setImage(const QString& imageName);
    QString imageName() const { return m_image.name(); }
    void setHilitedImage(const Image& image) { m_hilitedImage = image; }
    void setOffLineColor(const QColor& color) { m_lineColorOff = color; }
    void setOnLineColor(const QColor& color) { m_lineColorOn = color; }
    void setOneLineText(bool oneLine) { m_layout.oneLineText = oneLine; }
    void setImagePosition(ImagePosition position) { m_layout.imagePosition = position; }
    void setBezelStyle(int style) { m_layout.bezelStyle = style; }
    const MenuButtonLayout& layout() const { return m_layout; }

    // Takes the animator over (nothing: no hover animation).
    void setAnimator(Animator* animator);
    Animator* animator() const { return m_animator; }

    bool isVisibleInPlace() const { return m_visible; }
    QColor textColor() const;
    QRectF imageAreaInCellFrame(const QRectF& frame) const;
    // The image the button shows now; null while the hover animation runs.
    Image currentImage() const;
    QFont appropriateFont(bool wide) const;

    const Image& normalImage() const { return m_image; }
    const Image& alternateImage() const { return m_alternateImage; }
    const Image& hilitedImage() const { return m_hilitedImage; }
    const Image& inactiveImage() const { return m_inactiveImage; }

protected:
    void mouseEnteredCell() override;
    void mouseExitedCell() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void requestUpdate();
    void drawInterior(QPainter& painter, const QRectF& f);
    void drawInterior2(QPainter& painter, const QRectF& f);
    Image greyOf(const Image& image) const;

    bool m_visible = true;
    Image m_image;
    Image m_alternateImage;
    Image m_hilitedImage;
    Image m_inactiveImage;
    QColor m_lineColorOff;
    QColor m_lineColorOn;
    bool m_mouseClicked = false;
    Animator* m_animator = nullptr;
    MenuButtonLayout m_layout;
    mutable QHash<QString, Image> m_greyCopies;
};

} // namespace uikit
