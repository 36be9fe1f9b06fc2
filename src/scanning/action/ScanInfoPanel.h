#pragma once

#include "platform/classic/Rect.h"

#include <QString>

namespace scanning::action {

// The scan-information panel as a one-click run drives it: filled and shown
// at the start of each pass of a PDF task, hidden while asking for more
// pages, closed when scanning is over.
class ScanInfoPanel {
public:
    virtual ~ScanInfoPanel() = default;
    // The custom rectangle of the running type, read while the panel is filled.
    virtual void setCustomRect(const platform::Rect& rect, int filter) = 0;
    // saveType -1 (and no name or folder) for tasks that ask where to save.
    virtual void setInfo(int sheetType, int scanResolution, int scanSize, int saveType, const QString& saveName,
        const QString& saveFolder) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void orderOut() = 0;
    virtual void orderFront() = 0;
};

} // namespace scanning::action
