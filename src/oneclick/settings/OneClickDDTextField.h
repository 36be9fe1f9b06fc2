#pragma once

#include "platform/classic/FileRef.h"

#include <QLineEdit>
#include <QStringList>
#include <functional>

namespace oneclick::settings {

// Whether `paths` names exactly one existing application: a desktop file or an executable file.
bool IsOneApplication(const QStringList& paths);
// What the program calls an application: a desktop file's name, else the file's name.
QString ApplicationDisplayName(const QString& path);

// The Custom task's application field in the older one-click preferences
// dialog: shows the application and takes one dropped application, which
// it writes into the file it was given.
class OneClickDDTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit OneClickDDTextField(QWidget* parent = nullptr);

    // The file that receives a dropped application; null: drops only show it.
    void initDragging(platform::FSSpec* target);
    bool isDraggedOver() const { return m_dragging; }

    // The drop of `paths`; false, with nothing changed, unless it is one application.
    bool performDrop(const QStringList& paths);

Q_SIGNALS:
    void applicationDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragging(bool dragging);

    bool m_dragging = false;
    platform::FSSpec* m_target = nullptr;
};

} // namespace oneclick::settings
