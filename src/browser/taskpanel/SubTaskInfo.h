#pragma once

#include "uikit/Image.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace uikit {
class Canvas;
}

namespace browser {

// One sub-task of a task group: a small button that runs an action key.
class SubTaskInfo {
public:
    using Action = std::function<void(SubTaskInfo&)>;

    // Null unless the catalogue offers the dictionary's "actionKey".
    static std::unique_ptr<SubTaskInfo> subTaskInfoWithDictionary(const QVariantMap& dictionary);

    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    bool isEnabled() const { return _enable; }
    void setEnabled(bool enable) { _enable = enable; }
    int state() const { return _state; }
    void setState(int state) { _state = state; }
    QRectF frame() const { return _frame; }
    const QString& title() const { return _title; }
    void setTitle(const QString& title) { _title = title; }
    const QString& tips() const { return _tips; }
    void setTips(const QString& tips) { _tips = tips; }
    const QString& actionKey() const { return _actionKey; }
    void setActionKey(const QString& key) { _actionKey = key; }
    void setTarget(Action action) { _action = std::move(action); }
    // The background family: the name, and the name with "_Hilited", "_Pushed" and "_Dimmed".
    void setBtnImageName(const QString& name);

    void doAction();
    // Hidden: a zero frame, so it takes no clicks.
    void hide() { _frame = QRectF(); }
    bool testHit(const QPointF& point) const { return !_frame.isEmpty() && _frame.contains(point); }
    void drawInRect(uikit::Canvas& canvas, const QRectF& rect, bool inactive);

private:
    int _tag = 0;
    bool _enable = true;
    QString _title;
    QString _tips;
    QString _actionKey;
    Action _action;
    QRectF _frame;
    int _state = 1;
    uikit::Image _normalBG, _overBG, _hiliteBG, _inactiveBG;
};

} // namespace browser
