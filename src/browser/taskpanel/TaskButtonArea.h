#pragma once

#include "browser/taskpanel/TaskButton.h"
#include "browser/taskpanel/TaskPanelGeometry.h"
#include "uikit/ButtonTracking.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

namespace browser {

// The task panel: a title strip that is always shown and, while the panel is
// open, a column of task groups that open like an accordion. It grows
// upwards from a fixed bottom edge into the view above it, in five steps.
// A sub-task click goes to the panel's target.
class TaskButtonArea : public QWidget {
    Q_OBJECT
public:
    explicit TaskButtonArea(QWidget* parent = nullptr);
    ~TaskButtonArea() override;

    // Where sub-task clicks go.
    void setTarget(SubTaskInfo::Action action) { _action = std::move(action); }
    void setTitle(const QString& title);
    const QString& title() const { return _title; }
    // A null image is ignored.
    void setTileImg(const uikit::Image& image);
    // The view directly above the panel, which gives up the height the panel takes.
    void setAboveView(QWidget* view) { oAboveView = view; }

    void addTaskButton(std::unique_ptr<TaskButton> group);
    void releaseTaskButtons();
    const std::vector<std::unique_ptr<TaskButton>>& taskButtons() const { return _taskButtons; }
    void adjustMaxHeight() { _maxHeight = kTaskOpenHeight; }
    double maxHeight() const { return _maxHeight; }

    void open();
    void close();
    // A button in state 1 opens the panel, any other state closes it.
    void changeHeight(int buttonState);
    bool isOpen() const { return _isOpened; }
    void enable();
    void disable();
    bool isDisabled() const { return _disabled; }
    void taskButtonAction(SubTaskInfo& subTask);
    SubTaskInfo* subTaskInfoByTag(int tag) const;
    // The panel is in a window that is not the key window.
    bool isInactive() const;

    // The height animation: whether steps remain, and the next step at once.
    bool isAnimating() const { return m_stepsDone < kTaskAnimationSteps && m_animation.isActive(); }
    void animationStep();

    // What the panel shows and answers, in its own coordinates (y up).
    int titleState() const { return _titleState; }
    QRectF titleArea() const { return _titleArea; }
    TaskButton* openedButton() const { return _openedButton; }
    const void* hilitedItem() const { return m_hilited; }
    QString toolTipAt(const QPointF& point) const;
    // The row drawn for the title strip now.
    int titleRow() const;

    // Mouse handling in panel coordinates, as the events give it.
    void pressAt(const QPointF& point);
    void dragTo(const QPointF& point);
    void releaseAt(const QPointF& point);
    void movedTo(const QPointF& point);
    void buttonClicked(TaskButton& group);

    QPointF toPanel(const QPointF& widgetPoint) const { return QPointF(widgetPoint.x(), height() - widgetPoint.y()); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changeHeightTo(double height);
    void hiliteSubTask(TaskButton* group, SubTaskInfo* subTask);
    void removeTaskButtons();
    void layoutGroups();
    void trackingStateChanged(bool mouseIsIn);

    QPointer<QWidget> oAboveView;
    bool _isOpened = false;
    bool _disabled = false;
    double _maxHeight;
    double _titleHeight = kTaskTitleHeight;
    QString _title;
    uikit::PackedImage _titleImage;
    int _titleState = 1;
    QRectF _titleArea;
    QColor _backgroundColor;
    QColor _textColor;
    QColor _disabledBGColor;
    TaskButton* _openedButton = nullptr;
    std::vector<std::unique_ptr<TaskButton>> _taskButtons;
    TaskButton* m_hoveredGroup = nullptr;
    SubTaskInfo* m_hoveredSubTask = nullptr;
    const void* m_hilited = nullptr;
    SubTaskInfo::Action _action;
    uikit::Image _backTileImg;

    // The press being followed: the title, a group's row or a sub-task.
    enum class Tracked { None, Title, Group, SubTask };
    Tracked m_tracked = Tracked::None;
    TaskButton* m_trackedGroup = nullptr;
    SubTaskInfo* m_trackedSubTask = nullptr;
    uikit::ButtonTracker m_tracker;

    QTimer m_animation;
    std::array<double, kTaskAnimationSteps> m_steps {};
    int m_stepsDone = kTaskAnimationSteps;
};

} // namespace browser
