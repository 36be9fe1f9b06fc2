#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

// Awaiting the image list and the task panel: empty panes with the
// operations the browser controller calls. They hold no pictures and no task
// buttons until the real panes replace them.
namespace browser {

// An entry of the image list: a picture file with its thumbnail.
class ImageFile {
public:
    virtual ~ImageFile() = default;
    virtual void setThumb(const QImage& thumb) = 0;
    // 0 not typed as a PDF, 1 a one-page PDF, 2 a PDF of several pages.
    virtual int pdfType() const = 0;
    virtual void setPdfType(int type) = 0;
};

// The image list's tool bar.
class ImageListTool {
public:
    void setupButtons() { }
};

// The image list under the thumbnails: 0 scanner, 1 memory card, 2 disk.
class ImageListAreaMgr : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    ImageListTool* tool() { return &m_tool; }
    void show(int kind)
    {
        m_kind = kind;
        QWidget::show();
    }
    void hide() { QWidget::hide(); }
    void setMode(int kind) { m_kind = kind; }
    int mode() const { return m_kind; }
    // Whether the list of the current kind holds pictures.
    bool hasImages() const { return false; }

private:
    ImageListTool m_tool;
    int m_kind = 0;
};

// The task panel at the right of the view side.
class TaskButtonArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setTitle(const QString& title) { m_title = title; }
    void setTaskAction(std::function<void(const QString& actionKey)> action) { m_action = std::move(action); }
    void releaseTaskButtons() { }
    void addTaskButton(const QString& /*plistName*/) { }
    void adjustMaxHeight() { }
    void enable() { m_enabled = true; }
    void disable() { m_enabled = false; }
    void close() { }
    bool isTaskAreaEnabled() const { return m_enabled; }

private:
    QString m_title;
    std::function<void(const QString&)> m_action;
    bool m_enabled = false;
};

} // namespace browser
