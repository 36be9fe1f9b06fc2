#pragma once

#include <QSizeF>

// Placeholder awaiting the browser subsystem: the browser controller and the
// simplified main window with exactly what the application core calls. The
// browser has no window yet, so it refuses every view mode and the main-menu
// window is shown instead.

namespace browser {

class BrowserController {
public:
    static BrowserController& sharedBrowserController();

    bool setViewMode(int /*viewMode*/) { return false; }
    int viewMode() const { return 0; }
    void showWindow() { }
    bool isVisible() const { return false; }
    void close() { }
    void setAlphaValue(double /*alpha*/) { }
    void updateBrowser() { }
    QSizeF subWinSize() const { return m_size; }
    void setSubWinSize(const QSizeF& size) { m_size = size; }

private:
    QSizeF m_size;
};

class MFPSimplifiedMainWindow {
public:
    static MFPSimplifiedMainWindow& sharedSimplifiedWindow();

    void loadWindowPosition() { }
    void saveWindowPosition() { }
    void setupButtons() { }
    bool isVisible() const { return false; }
};

} // namespace browser
