#pragma once

#include <QPointer>
#include <QWidget>

namespace core {

// The show and hide rule of the classic panels' elements. Hiding takes an
// element out of its superview's sight and remembers that superview;
// showing puts it back there, above its siblings. The element stays owned
// by its superview while hidden, so nothing is lost or leaked.
class ViewAttachment {
public:
    // Remembers the element's current superview (for elements that know it from the start).
    void rememberSuperview(const QWidget* element);

    bool isAttached(const QWidget* element) const;
    // Detaches an attached element and remembers its superview; false when it was not attached.
    bool detach(QWidget* element);
    // Attaches the element to the remembered superview; false when none is remembered.
    bool attach(QWidget* element);

    QWidget* savedSuperview() const { return m_savedSuperview; }

private:
    QPointer<QWidget> m_savedSuperview;
    bool m_detached = false;
};

} // namespace core
