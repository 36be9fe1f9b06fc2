#pragma once

#include "pictureview/PicGridModel.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QDrag;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class QMouseEvent;
class QWidget;

namespace pictureview {

// The mouse, keys, drags and context menu of a widget that shows a grid:
// Qt's events become the model's rule calls; drags run as QDrag and the
// menu as a QMenu. The widget is expected to show the whole grid (a scroll
// area around it scrolls), so a widget point (x, y) is the grid point
// (x, grid height - y).
class PicGridInput : public QObject {
    Q_OBJECT
public:
    // Installs the input on `view` (a child of it): accepts drops, takes
    // the keyboard focus on clicks and tabs. `model` must outlive the view.
    static PicGridInput* attach(QWidget* view, PicGridModel& model);

    // The grid a drag comes from: `source` is a widget with an input
    // attached and `data` carries the private type; null otherwise.
    static PicGridModel* gridOfDrag(const QObject* source, const QMimeData* data);
    // The operation a grid shown by `target` offers a drag: copy for
    // pictures from another grid, none for its own pictures and anything else.
    static Qt::DropAction dragOperation(const QObject* source, const QMimeData* data, const QWidget* target);
    // For the image list's drop: the grid the pictures come from checks
    // them and hands them to the list. NO when the drop is not a grid's.
    static bool dropOnImageList(const QDropEvent* event);

    // Drags and the menu run through the model's window.
    PicGridModel& model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PicGridInput(QWidget* view, PicGridModel& model);

    QPointF toGrid(const QPointF& widgetPoint) const;
    PicGridModel::GridMouseEvent gridEvent(const QMouseEvent& event, std::int32_t clickCount) const;
    bool mousePressed(const QMouseEvent& event, std::int32_t clickCount);
    bool mouseMoved(const QMouseEvent& event);
    bool mouseReleased(const QMouseEvent& event);
    bool keyPressed(QKeyEvent& event);
    bool contextMenu(const QPoint& widgetPoint, const QPoint& globalPoint, Qt::KeyboardModifiers modifiers);
    void dragItems(std::int32_t index);

    QWidget* m_view;
    PicGridModel& m_model;
    QPointer<QMenu> m_menu;
    // A press on a picture whose picture area the mouse has not left yet.
    std::optional<PicGridModel::GridMouseEvent> m_trackedPress;
    QRectF m_trackedArea;
    std::int32_t m_lastClickCount = 1;
};

} // namespace pictureview
