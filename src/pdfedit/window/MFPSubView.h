#pragma once

#include "uikit/Image.h"

#include <QColor>
#include <QWidget>

namespace pdfedit {

// A painted area of the editor window: tiled with a texture when it has one,
// else filled with its colour; a black outline when it has a border.
class MFPSubView : public QWidget {
public:
    explicit MFPSubView(QWidget* parent = nullptr);

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setTexture(const uikit::Image& texture);
    bool hasTexture() const { return !m_texture.isNull(); }
    void setBordered(bool bordered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor = Qt::white;
    uikit::Image m_texture;
    bool m_bordered = false;
};

} // namespace pdfedit
