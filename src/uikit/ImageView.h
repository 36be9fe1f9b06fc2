#pragma once

#include "uikit/Image.h"

#include <QWidget>

namespace uikit {

// Shows one named picture scaled to the view.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    void setImageName(const QString& name);
    QString imageName() const { return m_image.name(); }
    const Image& image() const { return m_image; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
};

} // namespace uikit
