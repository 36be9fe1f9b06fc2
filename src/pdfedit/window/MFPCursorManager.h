#pragma once

#include <QCursor>
#include <QPoint>
#include <QString>

class QWidget;

namespace pdfedit {

// Named cursors drawn by the program (types 1 to 9); every other type is the
// arrow. The page view shows the hand cursors 7 (the page can be dragged)
// and 8 (being dragged) through it.
class MFPCursorManager {
public:
    static constexpr QPoint kHotSpot {4, 4};
    static constexpr int kGrabCursor = 7;
    static constexpr int kGrabbingCursor = 8;

    static MFPCursorManager& sharedManager();

    // The picture of a type; empty outside 1 to 9.
    static QString cursorName(int type);
    // A cursor of the type; the arrow for types outside 1 to 9 and when the picture is missing.
    static QCursor cursor(int type);
    // Whether a type has a cursor picture of its own.
    static bool hasOwnPicture(int type);

    int currentCursorType() const { return m_currentCursorType; }
    int currentCursorTypeInView() const { return m_currentCursorTypeInView; }
    // The cursor of the whole program, unless that type is current already.
    void setCursor(int type);
    // The cursor over `view`, unless that type was the last given to a view.
    void setCursor(int type, QWidget* view);

private:
    int m_currentCursorType = 0;
    int m_currentCursorTypeInView = 0;
};

} // namespace pdfedit
