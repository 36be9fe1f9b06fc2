/*
 * Owns the single detail window and passes show, idle and close requests on to it. The window is
 * built on first need and reused for later pictures. A show request that fails still ends in a
 * close notification, sent by the window if it is visible and from here otherwise.
 */
#include "platform/inspekta/mfpInspektaDelegate.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/inspekta/DetailWindow.h"
#include "platform/listora/Listora.h"

namespace platform {

mfpInspektaDelegate::mfpInspektaDelegate(QObject* parent)
    : QObject(parent)
{
}

mfpInspektaDelegate::~mfpInspektaDelegate()
{
    // The window has no parent widget to delete it. The QPointer is null if it is already gone.
    delete m_window;
}

void mfpInspektaDelegate::loadWindow()
{
    if (m_window)
        return;
    auto* window = new DetailWindow(nullptr);
    window->hide();
    m_window = window;
}

QWidget* mfpInspektaDelegate::window() const
{
    return m_window;
}

DetailWindow* mfpInspektaDelegate::detailWindow() const
{
    // The cast holds because loadWindow() alone sets m_window, to a DetailWindow.
    return static_cast<DetailWindow*>(m_window.data());
}

void mfpInspektaDelegate::idle()
{
    if (DetailWindow* window = detailWindow())
        window->idle();
}

void mfpInspektaDelegate::mAct_Show(std::int32_t index, bool trimmingMode, std::int32_t mediaMode,
    QObject* /*currentViewController*/, const QImage* /*spImage*/, bool thumbnailFirst)
{
    loadWindow();
    // An open window moves to the new record: closing it first would hand
    // input back to the lists while the window is still up.
    DetailWindow* window = detailWindow();
    if (window->showRecord(Listora::currentListora(), index, trimmingMode, mediaMode, m_viewMode, thumbnailFirst))
        return;
    // Only one branch runs, so the close isn't reported twice.
    if (window->isVisible())
        window->ending();
    else
        NotificationCenter::defaultCenter().post(
            detail::kClose, nullptr, {{detail::kItemID, index}, {detail::kIsSltView, m_viewMode == 1}});
}

void mfpInspektaDelegate::ending()
{
    if (DetailWindow* window = detailWindow())
        window->ending();
}

} // namespace platform
