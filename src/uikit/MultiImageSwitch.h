#pragma once

#include <QSizeF>
#include <QString>
#include <array>

namespace uikit {

// The four image names of a state-image button: standard, pushed,
// highlighted, dimmed.
using ImageNameSet = std::array<QString, 4>;

// The rule of a text button that shows a large image set with its title on a
// wide sub-panel and a small set without a title on a narrow one. The button
// applies what `apply` answers; a width equal to the border keeps the mode.
class MultiImageSwitch {
public:
    struct Look {
        ImageNameSet names;
        QString title; // null in small mode
        QSizeF size;
        bool largeMode = true;
    };

    // Records both sets: the small set N, N + "_Pushed", N + "_Hilited",
    // N + "_Dimmed" of `smallSize`; the large set is the button's own.
    void setMultiImage(const QString& smallName, const QSizeF& smallSize, const ImageNameSet& largeNames,
        const QSizeF& largeSize, const QString& title, qreal borderWidth);
    bool hasMultiImages() const { return m_hasMultiImages; }
    bool isLargeMode() const { return m_largeMode; }

    // The sub-panel's new width; true when the mode changed and the button
    // must take look().
    bool changeImagesIfNeed(qreal subPanelWidth);
    // The look of the current mode.
    Look look() const;

private:
    bool m_hasMultiImages = false;
    bool m_largeMode = true;
    ImageNameSet m_small;
    ImageNameSet m_large;
    QSizeF m_smallBtnSize;
    QSizeF m_largeBtnSize;
    qreal m_borderWidth = 0;
    QString m_title;
};

} // namespace uikit
