#pragma once

#include "browser/taskpanel/SubTaskInfo.h"
#include "uikit/Drawing.h"

#include <memory>
#include <vector>

namespace browser {

// One task group of the task panel: a row with an icon and a title that
// opens like an accordion to show its sub-tasks.
class TaskButton {
public:
    // The group of the task list `name` among the resources; null when the
    // list is missing or unreadable, or none of its sub-tasks is available.
    static std::unique_ptr<TaskButton> taskButtonFromPlist(const QString& name);
    static std::unique_ptr<TaskButton> taskButtonWithDictioary(const QVariantMap& dictionary);

    int countSubMenus() const;
    void addSubTask(std::unique_ptr<SubTaskInfo> subTask);
    const std::vector<std::unique_ptr<SubTaskInfo>>& subMenus() const { return _subMenus; }
    void setTarget(const SubTaskInfo::Action& action);
    SubTaskInfo* subTaskInfoByTag(int tag) const;
    int state() const { return _state; }
    void setState(int state) { _state = state; }
    bool isOpen() const { return _isOpen; }
    void setOpen(bool open);
    void open() { setOpen(true); }
    void close() { setOpen(false); }
    QRectF frame() const { return _iconArea; }
    const QString& title() const { return _title; }
    const QString& tips() const { return _tips; }
    const QString& iconName() const { return m_iconName; }
    bool testHit(const QPointF& point) const { return _iconArea.contains(point); }
    // The first shown sub-task under the point, while the group is open.
    SubTaskInfo* subTaskAtPoint(const QPointF& point) const;
    void drawInRect(uikit::Canvas& canvas, const QRectF& block, bool inactive);

private:
    QString m_iconName;
    uikit::Image _iconOn;
    uikit::Image _iconOff;
    uikit::PackedImage _image;
    QString _title;
    QString _tips;
    QRectF _iconArea;
    bool _isOpen = false;
    std::vector<std::unique_ptr<SubTaskInfo>> _subMenus;
    int _state = 1;
};

} // namespace browser
