/*
 * Opens a self-deleting correction window on the caller's callback table without waiting for it to
 * close.
 */
#include "platform/mendora/MDAPI.h"
#include "platform/mendora/MendoraWindow.h"

extern "C" int32_t ImageProcessStartUp(
    void* /*owner*/, const int32_t rect[4], const MDAPIFuncList* table, int32_t /*flags*/)
{
    if (!table)
        return -1;
    auto* window = new platform::mendora::MendoraWindow(table, rect);
    window->show();
    window->raise();
    window->activateWindow();
    return 0;
}
