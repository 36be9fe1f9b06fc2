#pragma once

#include <QLineEdit>

class QMimeData;

namespace oneclick::settings {

// A file a task can open its result with: a desktop entry or an executable file.
bool IsApplicationFile(const QString& path);

// The application field of the task settings window: shows the chosen
// application's name and takes one application dropped on it from the
// file manager. While a usable drag is over it, it is framed.
class ApplicationDropField final : public QLineEdit {
    Q_OBJECT
public:
    explicit ApplicationDropField(QWidget* parent = nullptr);

    // The application a drop would take: exactly one local file that is one.
    static QString droppedApplication(const QMimeData* data);

Q_SIGNALS:
    void applicationDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dragging = false;
};

} // namespace oneclick::settings
