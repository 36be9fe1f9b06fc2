#include "app/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace core {
namespace {

constexpr int kLatestMs = 500;
constexpr int kAfterFrameMs = 1;

QWindow* windowAwaitingItsFirstFrame()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QWindow* window = widget->windowHandle();
        if (widget->isVisible() && window && !window->isExposed())
            return window;
    }
    return nullptr;
}

// Waits for a window's first exposure, then for the frame it paints then to
// reach the screen, and runs the work.
class FirstFrameWait final : public QObject {
public:
    FirstFrameWait(QWindow* window, QObject* context, std::function<void()> work)
        : QObject(context)
        , m_window(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // The window paints its frame while it handles the exposure; the
            // frame goes to the display once the event loop waits, which a
            // timer (unlike a posted call) lets it do first.
            QTimer::singleShot(kAfterFrameMs, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        if (!m_work)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        const std::function<void()> work = std::exchange(m_work, nullptr);
        deleteLater();
        work();
    }

    QPointer<QWindow> m_window;
    std::function<void()> m_work;
};

} // namespace

void AfterFirstFrame(QObject* context, std::function<void()> work)
{
    // Looked at once the event loop runs, when the launch has shown its windows.
    QTimer::singleShot(0, context, [context, work = std::move(work)]() mutable {
        if (QWindow* window = windowAwaitingItsFirstFrame())
            new FirstFrameWait(window, context, std::move(work));
        else
            work();
    });
}

} // namespace core
