/*
 * Runs a panel that slides open and shut and holds task groups, of which a click leaves one open
 * at a time. Mouse events are flipped into coordinates with y growing upwards, then matched
 * against rectangles stored by the last layout or paint. A press starts tracking, a drag updates
 * it, and a release inside runs the title, group or sub-task action; with no press followed, moves
 * drive the hover highlight instead. Groups are owned by one vector, while the hover, tracking and
 * opened-group members are plain pointers into it and must be cleared before it is.
 */
#include "browser/taskpanel/TaskButtonArea.h"

#include "platform/foundation/StringTable.h"
#include "uikit/Activation.h"
#include "uikit/Color.h"
#include "uikit/Geometry.h"
#include "uikit/Paths.h"
#include "uikit/Text.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace browser {

// The open height starts as the widget's height at construction and stays so until adjustMaxHeight
// replaces it. Mouse tracking is switched on because hover needs move events with no button held.
TaskButtonArea::TaskButtonArea(QWidget* parent)
    : QWidget(parent)
    , _maxHeight(height())
    , _backgroundColor(uikit::colorWithHtml(u"7A7F89"))
    , _textColor(uikit::colorWithHtml(u"FFFFFF"))
    , _disabledBGColor(uikit::colorWithHtml(u"888888"))
    , m_tracker([this](const QRectF&, bool mouseIsIn) { trackingStateChanged(mouseIsIn); })
{
    _titleImage = uikit::PackedImage::named(QStringLiteral("TaskAreaTitle"), 8);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_animation.setInterval(kTaskAnimationStepMs);
    connect(&m_animation, &QTimer::timeout, this, &TaskButtonArea::animationStep);
}

TaskButtonArea::~TaskButtonArea() = default;

void TaskButtonArea::setTitle(const QString& title)
{
    _title = title;
    update();
}

void TaskButtonArea::setTileImg(const uikit::Image& image)
{
    if (!image.isNull())
        _backTileImg = image;
}

void TaskButtonArea::addTaskButton(std::unique_ptr<TaskButton> group)
{
    if (!group)
        return;
    // The group gets a forwarder, not the panel's target itself. The target is looked up at click
    // time, so setTarget may be called before or after groups are added.
    group->setTarget([this](SubTaskInfo& subTask) { taskButtonAction(subTask); });
    _taskButtons.push_back(std::move(group));
    layoutGroups();
    update();
}

void TaskButtonArea::releaseTaskButtons()
{
    if (_isOpened)
        close();
    removeTaskButtons();
}

// The raw pointers refer to objects owned by the groups, so they are reset before the vector is
// cleared. With tracking at None, a later tracker callback or release does nothing.
void TaskButtonArea::removeTaskButtons()
{
    m_tracked = Tracked::None;
    m_trackedGroup = nullptr;
    m_trackedSubTask = nullptr;
    _openedButton = nullptr;
    m_hoveredGroup = nullptr;
    m_hoveredSubTask = nullptr;
    m_hilited = nullptr;
    _taskButtons.clear();
    layoutGroups();
    update();
}

void TaskButtonArea::open()
{
    if (_isOpened)
        return;
    // The flag flips at once while the height follows over several ticks, so isOpen tells the
    // direction of travel and not whether the movement is finished.
    _isOpened = true;
    changeHeightTo(_maxHeight);
}

void TaskButtonArea::close()
{
    if (!_isOpened)
        return;
    _isOpened = false;
    changeHeightTo(kTaskClosedHeight);
}

void TaskButtonArea::changeHeight(int buttonState)
{
    if (buttonState == 1)
        open();
    else
        close();
}

void TaskButtonArea::enable()
{
    _disabled = false;
    update();
}

// Presses and hover test this flag, but open, close and tooltips do not. A press begun earlier
// still completes on release.
void TaskButtonArea::disable()
{
    _disabled = true;
    update();
}

void TaskButtonArea::taskButtonAction(SubTaskInfo& subTask)
{
    if (_action)
        _action(subTask);
}

// Searches the groups in the order they were added, so a tag used in two groups finds the earlier
// one.
SubTaskInfo* TaskButtonArea::subTaskInfoByTag(int tag) const
{
    for (const auto& group : _taskButtons) {
        if (SubTaskInfo* subTask = group->subTaskInfoByTag(tag))
            return subTask;
    }
    return nullptr;
}

bool TaskButtonArea::isInactive() const
{
    // A panel that is itself the top-level window never counts as inactive.
    return window() != this && !uikit::isActive(this);
}

// Runs on a timer, one step per tick, so that the program keeps running
// while the panel moves.
void TaskButtonArea::changeHeightTo(double target)
{
    // Steps are worked out from the present height, not from the fully open or closed one, so
    // reversing halfway continues from where the panel stands.
    m_steps = TaskHeightChanges(height(), target);
    m_stepsDone = 0;
    m_animation.start();
}

void TaskButtonArea::animationStep()
{
    // Covers a direct call made when no steps remain, which would otherwise read past the end of
    // the step array.
    if (m_stepsDone >= kTaskAnimationSteps) {
        m_animation.stop();
        return;
    }
    const int grow = int(m_steps[std::size_t(m_stepsDone++)]);
    // The bottom edge stays; the panel and the view above share the height.
    const QRect old = geometry();
    // At y 400 and height 20, a step of 30 gives y 370 and height 50, so the bottom remains at 420
    // while the view above loses 30. Closing steps are negative and run the other way.
    const QRect panel(old.x(), old.y() - grow, old.width(), std::max(0, old.height() + grow));
    if (oAboveView) {
        const QRect above = oAboveView->geometry();
        oAboveView->setGeometry(above.x(), above.y(), above.width(), std::max(0, above.height() - grow));
    }
    // The previous step left the height fixed, and setGeometry would be held to that value. The
    // limits are therefore lifted first and fixed again at the new height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setGeometry(panel);
    setFixedHeight(panel.height());
    if (m_stepsDone == kTaskAnimationSteps) {
        m_animation.stop();
        layoutGroups();
        update();
        if (oAboveView)
            oAboveView->update();
    }
}

// Closes the previously opened group before opening another, which keeps _openedButton the one
// open group. The new layout is needed at once, because the rows below have moved and their click
// areas with them.
void TaskButtonArea::buttonClicked(TaskButton& group)
{
    if (group.isOpen()) {
        group.close();
        _openedButton = nullptr;
    } else {
        if (_openedButton)
            _openedButton->close();
        group.open();
        _openedButton = &group;
    }
    layoutGroups();
    update();
}

// Where the title, the rows and the sub-tasks are, as drawing places them.
void TaskButtonArea::layoutGroups()
{
    // Drawing is what stores the click rectangles, so the groups are drawn onto a throwaway image
    // with an empty clip. No pixels result, yet hit tests are right before the next paint. The
    // heights and blocks must be computed as in paintEvent, or clicks would miss the visible rows.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    uikit::Canvas canvas(painter, false, height());
    const QRectF bounds(0, 0, width(), height());
    _titleArea = TaskTitleArea(bounds);
    std::vector<double> heights;
    for (const auto& group : _taskButtons)
        heights.push_back(TaskBlockHeight(group->isOpen(), group->countSubMenus()));
    const std::vector<QRectF> blocks = TaskBlocks(bounds, heights);
    painter.setClipRect(QRect(0, 0, 0, 0));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        _taskButtons[i]->drawInRect(canvas, blocks[i], isInactive());
}

int TaskButtonArea::titleRow() const
{
    return TaskImageRow(_titleState, _disabled || isInactive(), _isOpened);
}

QString TaskButtonArea::toolTipAt(const QPointF& point) const
{
    if (_titleArea.contains(point))
        return platform::LocalizedString(
            _isOpened ? QStringLiteral("IDS_ORVEX_MSG_35") : QStringLiteral("IDS_ORVEX_MSG_38"));
    for (const auto& group : _taskButtons) {
        if (group->testHit(point))
            return group->tips();
        if (SubTaskInfo* subTask = group->subTaskAtPoint(point))
            return subTask->tips();
    }
    return {};
}

// Called by the tracker as the pointer enters or leaves the pressed item, which looks pressed only
// while the pointer is over it.
void TaskButtonArea::trackingStateChanged(bool mouseIsIn)
{
    const int state = mouseIsIn ? kTaskPressed : kTaskNormal;
    switch (m_tracked) {
    case Tracked::Title: _titleState = state; break;
    case Tracked::Group: m_trackedGroup->setState(state); break;
    case Tracked::SubTask: m_trackedSubTask->setState(state); break;
    case Tracked::None: return;
    }
    update();
}

void TaskButtonArea::pressAt(const QPointF& point)
{
    if (_disabled)
        return;
    m_tracked = Tracked::None;
    // The title is tested first, then each group's row before its sub-tasks. The item is recorded
    // before the tracker begins, since the tracker's callback relies on it to know whose state to
    // change.
    if (_titleArea.contains(point)) {
        m_tracked = Tracked::Title;
        m_tracker.begin(_titleArea);
        return;
    }
    for (const auto& group : _taskButtons) {
        if (group->testHit(point)) {
            m_tracked = Tracked::Group;
            m_trackedGroup = group.get();
            m_tracker.begin(group->frame());
            return;
        }
        if (SubTaskInfo* subTask = group->subTaskAtPoint(point)) {
            m_tracked = Tracked::SubTask;
            m_trackedSubTask = subTask;
            m_tracker.begin(subTask->frame());
            return;
        }
    }
}

void TaskButtonArea::dragTo(const QPointF& point)
{
    if (m_tracked != Tracked::None)
        m_tracker.move(point);
}

void TaskButtonArea::releaseAt(const QPointF& point)
{
    if (m_tracked == Tracked::None)
        return;
    // Tracking ends before the tracker is asked, so a state callback from here on finds None and
    // returns. The copy remembers what was pressed. If the tracker rejects the release, no action
    // runs.
    const Tracked tracked = std::exchange(m_tracked, Tracked::None);
    if (!m_tracker.release(point))
        return;
    switch (tracked) {
    case Tracked::Title:
        _titleState = kTaskNormal;
        if (_isOpened)
            close();
        else
            open();
        break;
    case Tracked::Group:
        m_trackedGroup->setState(kTaskNormal);
        buttonClicked(*m_trackedGroup);
        break;
    case Tracked::SubTask:
        // The state is reset before the action runs, and the sub-task is not touched again
        // afterwards.
        m_trackedSubTask->setState(kTaskNormal);
        m_trackedSubTask->doAction();
        break;
    case Tracked::None: break;
    }
    update();
}

void TaskButtonArea::movedTo(const QPointF& point)
{
    if (_disabled || isInactive())
        return;
    if (_titleArea.contains(point)) {
        _titleState = kTaskHovered;
        update();
        hiliteSubTask(nullptr, nullptr);
        return;
    }
    TaskButton* group = nullptr;
    SubTaskInfo* subTask = nullptr;
    if (QRectF(0, 0, width(), height()).contains(point)) {
        _titleState = kTaskNormal;
        for (const auto& candidate : _taskButtons) {
            if (candidate->testHit(point)) {
                group = candidate.get();
                break;
            }
        }
        // Sub-tasks are searched only when no group row was hit, so at most one of the two
        // pointers is set for the highlight.
        for (std::size_t i = 0; !group && !subTask && i < _taskButtons.size(); ++i)
            subTask = _taskButtons[i]->subTaskAtPoint(point);
    } else if (_titleState == kTaskHovered) {
        _titleState = kTaskNormal;
        update();
    }
    hiliteSubTask(group, subTask);
}

void TaskButtonArea::hiliteSubTask(TaskButton* group, SubTaskInfo* subTask)
{
    // One untyped address stands for whichever item is highlighted, or null for none. Comparing it
    // lets repeated moves over the same item return without a repaint.
    const void* item = group ? static_cast<const void*>(group) : static_cast<const void*>(subTask);
    if (item == m_hilited)
        return;
    if (m_hoveredGroup)
        m_hoveredGroup->setState(kTaskNormal);
    if (m_hoveredSubTask)
        m_hoveredSubTask->setState(kTaskNormal);
    m_hoveredGroup = group;
    m_hoveredSubTask = subTask;
    m_hilited = item;
    if (group)
        group->setState(kTaskHovered);
    if (subTask)
        subTask->setState(kTaskHovered);
    update();
}

bool TaskButtonArea::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip position arrives with y growing downwards and is flipped first: in a panel
        // 200 high, widget y 30 becomes 170.
        const QString tip = toolTipAt(toPanel(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void TaskButtonArea::changeEvent(QEvent* event)
{
    // The rows dim while the window is not key.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void TaskButtonArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(toPanel(event->position()));
}

void TaskButtonArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = toPanel(event->position());
    if (m_tracked != Tracked::None)
        dragTo(point);
    else
        movedTo(point);
}

void TaskButtonArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        releaseAt(toPanel(event->position()));
}

void TaskButtonArea::leaveEvent(QEvent* event)
{
    // The point (-1, -1) lies outside the bounds, so movedTo clears the highlight. While a press
    // is followed, the tracker governs the states and hover is left alone.
    if (m_tracked == Tracked::None)
        movedTo(QPointF(-1, -1));
    QWidget::leaveEvent(event);
}

void TaskButtonArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Positions count from the bottom edge, so a new height moves the click rectangles even if no
    // group has changed.
    layoutGroups();
}

void TaskButtonArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    uikit::Canvas canvas(painter, false, height());
    const QRectF bounds(0, 0, width(), height());
    const double top = bounds.y() + bounds.height();
    const bool inactive = isInactive();

    if (!_backTileImg.isNull())
        canvas.drawWithTripartionInRect(_backTileImg, bounds, 10);
    else
        canvas.fillPath(uikit::topTabFramePath(bounds, 4), _backgroundColor);

    _titleArea = TaskTitleArea(bounds);
    if (!_titleImage.image().isNull()) {
        const int row = titleRow();
        const double imageWidth = _titleImage.image().width();
        const double imageHeight = _titleImage.image().height();
        // The ends of 10 and the centre of 40 keep their widths, and the two pieces between share
        // what remains. At a panel width of 260 each takes 100, and 10 + 100 + 40 + 100 + 10 fills
        // it. The source is cut likewise: a picture 160 wide gives pieces of 50.
        const double stretched = std::max(0.0, (bounds.width() - 60) / 2);
        const double stretchedSource = std::max(0.0, (imageWidth - 60) / 2);
        // Left end, stretched piece, centre, stretched piece, right end.
        const double widths[5] = {10, stretched, 40, stretched, 10};
        const double sources[5] = {10, stretchedSource, 40, stretchedSource, 10};
        double x = _titleArea.x();
        double sx = 0;
        for (int i = 0; i < 5; ++i) {
            _titleImage.drawRow(canvas, row, QRectF(x, _titleArea.y(), widths[i], _titleArea.height()),
                QRectF(sx, 0, sources[i], imageHeight), uikit::Operation::SourceOver);
            x += widths[i];
            sx += sources[i];
        }
        if (_isOpened) {
            const double lineWidth = _titleArea.width() - 7;
            // Two lines directly under the strip, a grey one and a white one below it, as y grows
            // upwards.
            canvas.fillRect(
                QRectF(_titleArea.x() + 2, _titleArea.y() - 2, lineWidth, 1), uikit::colorWithHtml(u"D6DAE2"));
            canvas.fillRect(QRectF(_titleArea.x() + 2, _titleArea.y() - 3, lineWidth, 1), Qt::white);
        }
    } else if (_isOpened) {
        canvas.drawLine(QPointF(2, top - 17), QPointF(bounds.x() + bounds.width() - 2, top - 17), Qt::white);
    }
    // Left of the strip's centre piece, which holds the open/close arrow.
    const QFont titleFont = uikit::systemFont(11, true);
    // For a strip 260 wide the text runs from 12 to 110, which is where the centre piece begins.
    const QRectF titleText = _titleArea.adjusted(12, 0, -(_titleArea.width() + 40) / 2, 0);
    uikit::drawLineIn(painter, _title, canvas.toPainter(titleText), titleFont,
        _disabled || inactive ? _disabledBGColor : _textColor, Qt::AlignLeft);

    // Painting repeats the calculation of layoutGroups and stores the same rectangles again; a
    // change to one must be made in the other.
    std::vector<double> heights;
    for (const auto& group : _taskButtons)
        heights.push_back(TaskBlockHeight(group->isOpen(), group->countSubMenus()));
    const std::vector<QRectF> blocks = TaskBlocks(bounds, heights);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        _taskButtons[i]->drawInRect(canvas, blocks[i], inactive);
}

} // namespace browser
