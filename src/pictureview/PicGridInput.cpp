/*
 * Filters the Qt events of a grid's widget and passes them to the grid model, with points turned
 * upside down and modifiers translated. A press that the model wants tracked is kept in
 * m_trackedPress until the mouse leaves the picture area, which starts a drag, or the button is
 * released, which makes it a click. Drops elsewhere find their way back to the source grid through
 * this object, which is a direct child of the view.
 */
#include "pictureview/PicGridInput.h"

#include "pictureview/PicGridDrag.h"
#include "pictureview/PicGridMenu.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>

namespace pictureview {

namespace {

// Control plays the part of the Command key here; other modifiers are dropped.
std::uint32_t GridModifiers(Qt::KeyboardModifiers modifiers)
{
    std::uint32_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= PicGridModel::kShiftKeyMask;
    if (modifiers & Qt::ControlModifier)
        flags |= PicGridModel::kCommandKeyMask;
    return flags;
}

// The character the grid's keys act on: space or "a", typed alone or with
// Control. Anything else is none and passes on.
std::optional<QChar> GridKey(const QKeyEvent& event)
{
    // The keypad flag is ignored, so it does not count as a held modifier. The plain case compares
    // the typed text, so a capital A from Shift or Caps Lock does not match.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (event.text() == u" " || event.text() == u"a"))
        return event.text().front();
    // With Control held the text may be a control character, so the key code is compared instead.
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Space)
        return QChar(u' ');
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_A)
        return QChar(u'a');
    return std::nullopt;
}

PicGridInput* InputOf(const QObject* view)
{
    // Looks at direct children alone, so that a grid nested deeper inside the view is not taken
    // for the view's own.
    return view ? view->findChild<PicGridInput*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

// The view owns this object as its parent. The model is held by reference and must outlive it.
PicGridInput::PicGridInput(QWidget* view, PicGridModel& model)
    : QObject(view)
    , m_view(view)
    , m_model(model)
{
}

PicGridInput* PicGridInput::attach(QWidget* view, PicGridModel& model)
{
    auto* input = new PicGridInput(view, model);
    view->setAcceptDrops(true);
    // Strong focus lets the grid take the keyboard by a click as well as by Tab, without which the
    // keys would not arrive.
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(input);
    return input;
}

// A drag from another program has no source object here, so it yields null, as does a drag without
// the private type.
PicGridModel* PicGridInput::gridOfDrag(const QObject* source, const QMimeData* data)
{
    PicGridInput* input = InputOf(source);
    if (!input || !data || !data->hasFormat(QString::fromLatin1(kPicDragMimeType)))
        return nullptr;
    return &input->m_model;
}

Qt::DropAction PicGridInput::dragOperation(const QObject* source, const QMimeData* data, const QWidget* target)
{
    // A grid refuses its own pictures, so a drag let go over its start changes nothing.
    return (source != target && gridOfDrag(source, data)) ? Qt::CopyAction : Qt::IgnoreAction;
}

bool PicGridInput::dropOnImageList(const QDropEvent* event)
{
    PicGridModel* grid = gridOfDrag(event->source(), event->mimeData());
    if (!grid)
        return false;
    // The grid is passed as its own source, because the model accepts just the drags it began
    // itself.
    grid->draggedImagesToSelectedImageView(grid, mDragItemIDs(event->mimeData()));
    return true;
}

QPointF PicGridInput::toGrid(const QPointF& widgetPoint) const
{
    // Qt counts y downward and the grid upward: in a frame 600 high, widget y 50 becomes 550.
    return QPointF(widgetPoint.x(), m_model.frame().height() - widgetPoint.y());
}

PicGridModel::GridMouseEvent PicGridInput::gridEvent(const QMouseEvent& event, std::int32_t clickCount) const
{
    return {toGrid(event.position()), GridModifiers(event.modifiers()), clickCount, false};
}

bool PicGridInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return mousePressed(static_cast<QMouseEvent&>(*event), 1);
    // Qt sends this in place of the second press, so it has to go through the press handling too,
    // with a count of 2.
    case QEvent::MouseButtonDblClick: return mousePressed(static_cast<QMouseEvent&>(*event), 2);
    case QEvent::MouseMove: return mouseMoved(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return mouseReleased(static_cast<QMouseEvent&>(*event));
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut of the window.
    case QEvent::ShortcutOverride: {
        // Ctrl+A and Ctrl+Space belong to the grid while it has the focus.
        auto& key = static_cast<QKeyEvent&>(*event);
        if (key.modifiers() & Qt::ControlModifier && GridKey(key)) {
            key.accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: return keyPressed(static_cast<QKeyEvent&>(*event));
    case QEvent::ContextMenu: {
        auto& menuEvent = static_cast<QContextMenuEvent&>(*event);
        return contextMenu(menuEvent.pos(), menuEvent.globalPos(), menuEvent.modifiers());
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(*event);
        const Qt::DropAction operation = dragOperation(drag.source(), drag.mimeData(), m_view);
        if (operation == Qt::IgnoreAction) {
            drag.ignore();
        } else {
            drag.setDropAction(operation);
            drag.accept();
        }
        return true;
    }
    case QEvent::DragLeave: m_view->update(); return true;
    case QEvent::Drop:
        // A grid takes no drop.
        static_cast<QDropEvent&>(*event).ignore();
        return true;
    default: return false;
    }
}

bool PicGridInput::mousePressed(const QMouseEvent& event, std::int32_t clickCount)
{
    if (event.button() != Qt::LeftButton)
        return false;
    // Kept for the release, since a Qt release event does not tell how many clicks it ends.
    m_lastClickCount = clickCount;
    m_trackedPress.reset();
    const PicGridModel::GridMouseEvent press = gridEvent(event, clickCount);
    const PicGridModel::MouseDownResult result = m_model.mouseDown(press);
    if (result.track) {
        m_trackedPress = press;
        m_trackedArea = result.pictureArea;
    }
    return true;
}

bool PicGridInput::mouseMoved(const QMouseEvent& event)
{
    if (!(event.buttons() & Qt::LeftButton))
        return false;
    const QPointF point = toGrid(event.position());
    if (m_trackedPress) {
        const QRectF& area = m_trackedArea;
        // Small movements within the picture area are swallowed, so an unsteady hand still makes a
        // click and not a drag.
        if (point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
            point.y() < area.bottom())
            return true;
        // Copied and cleared before the model is called, so that a later move or release is not
        // taken for the same press.
        const PicGridModel::GridMouseEvent press = *m_trackedPress;
        m_trackedPress.reset();
        const std::int32_t index = m_model.mouseDownTracked(press, true);
        if (index >= 0)
            dragItems(index);
        return true;
    }
    m_model.mouseDragged(point);
    // Scrolls the nearest enclosing scroll area to keep the pointer in view with a margin of 10
    // pixels. This needs the widget's own point, not the flipped one.
    for (QWidget* w = m_view->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scrollArea = qobject_cast<QScrollArea*>(w)) {
            const QPoint at = event.position().toPoint();
            scrollArea->ensureVisible(at.x(), at.y(), 10, 10);
            break;
        }
    }
    return true;
}

bool PicGridInput::mouseReleased(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    // The mouse never left the picture area, so the kept press is now carried out as a click at
    // the place where it began.
    if (m_trackedPress) {
        const PicGridModel::GridMouseEvent press = *m_trackedPress;
        m_trackedPress.reset();
        m_model.mouseDownTracked(press, false);
        return true;
    }
    // Ends a rubber band, or follows a click that already acted at the press, in which case the
    // model finds no marks left.
    m_model.mouseUp(gridEvent(event, m_lastClickCount));
    return true;
}

bool PicGridInput::keyPressed(QKeyEvent& event)
{
    const std::optional<QChar> key = GridKey(event);
    if (!key)
        return false;
    m_model.keyDown(*key);
    event.accept();
    return true;
}

bool PicGridInput::contextMenu(const QPoint& widgetPoint, const QPoint& globalPoint, Qt::KeyboardModifiers modifiers)
{
    // Built on first use and then kept; its entries are brought up to date for the clicked place
    // each time.
    if (!m_menu)
        m_menu = mMakeGridMenu(m_view);
    const PicGridModel::GridMouseEvent event {toGrid(widgetPoint), GridModifiers(modifiers), 1, false};
    const PicGridModel::MenuFlags flags = m_model.menuForEvent(event);
    mUpdateGridMenu(*m_menu, m_model, flags);
    // The view may be destroyed while the menu is open, and this object goes with it. The pointer
    // then turns null, and no member may be touched any more.
    QPointer<QWidget> view(m_view);
    QAction* chosen = m_model.window().runMenu(*m_menu, globalPoint);
    if (view && chosen)
        m_model.menuButtonAction(chosen->data().toInt());
    return true;
}

void PicGridInput::dragItems(std::int32_t index)
{
    const QImage picture = m_model.mDragPicture(index);
    // Without an image no drag starts, though the press has already changed the selection.
    if (picture.isNull())
        return;
    // The image shows the pressed picture, while the badge counts all selected ones. The reference
    // points into the model's snapshot, so it must not be used after mEndDrag.
    const std::vector<platform::PicData>& records = m_model.mBeginDrag();
    const QImage image = mMakeDragImage(picture, m_model.maxPicSize(), int(records.size()));
    auto* drag = new QDrag(m_view);
    drag->setMimeData(mMakeDragMimeData(records));
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    m_model.window().runDrag(*drag);
    // The snapshot has to last through runDrag, because a drop handled there looks the dragged
    // records up in it.
    m_model.mEndDrag();
}

} // namespace pictureview
