#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QImage;

// The detail window: one picture of the current list at full size, with zoom,
// previous/next, its check box and a trimming frame. The picture-view manager
// makes the delegate at start and keeps its window hidden until a picture is
// shown; the start-up's idle tick and quit and panel-button checks ask whether
// the window is visible.

namespace platform {

class DetailWindow;

class mfpInspektaDelegate : public QObject {
    Q_OBJECT
public:
    explicit mfpInspektaDelegate(QObject* parent = nullptr);
    ~mfpInspektaDelegate() override;

    // Builds the window, hidden.
    void loadWindow();
    // The window; visible exactly while a picture is shown. Null before loadWindow.
    QWidget* window() const;
    bool isWindowVisible() const { return m_window && m_window->isVisible(); }

    // One call per idle tick while the window is visible.
    void idle();

    // Opens the window, without blocking, on record `index` of the list
    // current now; the window keeps that list while it is open. The results
    // come back as notifications. An index outside the list opens nothing
    // and posts "MFPDetailClose", so that whoever waits for the close gets it.
    // `currentViewController` and `spImage` are accepted and not used.
    void mAct_Show(std::int32_t index, bool trimmingMode, std::int32_t mediaMode, QObject* currentViewController,
        const QImage* spImage, bool thumbnailFirst);
    // Closes the window.
    void ending();
    // The window as the detail window; null before loadWindow.
    DetailWindow* detailWindow() const;

    // Which list is walked: 0 the grid, 1 the image list.
    void setViewMode(std::int32_t viewMode) { m_viewMode = viewMode; }
    std::int32_t viewMode() const { return m_viewMode; }
    // The browser's image-list area.
    void setImageListArea(QObject* imageListArea) { m_imageListArea = imageListArea; }
    QObject* imageListArea() const { return m_imageListArea; }

private:
    QPointer<QWidget> m_window; // the DetailWindow
    std::int32_t m_viewMode = 0;
    QPointer<QObject> m_imageListArea;
};

} // namespace platform
