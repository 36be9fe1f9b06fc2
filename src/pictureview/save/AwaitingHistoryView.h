#pragma once

// Placeholder awaiting the browser's history view: `addItem` records the
// file in the history (the view's own refresh comes with the view).

#include "platform/setora/HistoryManager.h"

#include <QString>

namespace pictureview::save {

class HistoryViewMgr {
public:
    static HistoryViewMgr& sharedViewMgr()
    {
        static HistoryViewMgr manager;
        return manager;
    }
    void addItem(const QString& path, const QString& type, const QString& source)
    {
        platform::HistoryManager::historyManager()->addItem(path, type, source);
    }
};

} // namespace pictureview::save
