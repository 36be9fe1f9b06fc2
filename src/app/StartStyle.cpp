/*
 * Passes icon requests to the base style, except for the two tool bar extension buttons. Those get
 * an icon whose engine holds a function and calls it only when a drawing or size request first
 * needs the real icon.
 */
#include "app/StartStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <utility>

namespace core {
namespace {

// An icon made at its first use.
class IconMadeWhenUsed final : public QIconEngine {
public:
    explicit IconMadeWhenUsed(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("IconMadeWhenUsed"); }
    // A copy taken before first use carries the function along and makes its own icon later.
    QIconEngine* clone() const override { return new IconMadeWhenUsed(*this); }

private:
    const QIcon& icon()
    {
        // The exchange empties m_make before the call, so the icon is made once, and an empty
        // result is kept too.
        if (m_make)
            m_icon = std::exchange(m_make, nullptr)();
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

QIcon StartStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // Settled now, because the option and widget may be gone when the icon is drawn.
    const Qt::LayoutDirection direction = option ? option->direction
        : widget                                 ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
    return QIcon(new IconMadeWhenUsed([base = QPointer<QStyle>(baseStyle()), which, direction] {
        // The base style may have been destroyed by then; the pointer is null in that case, and
        // the icon stays empty.
        if (!base)
            return QIcon();
        QStyleOption made;
        made.direction = direction;
        return base->standardIcon(which, &made, nullptr);
    }));
}

} // namespace core
