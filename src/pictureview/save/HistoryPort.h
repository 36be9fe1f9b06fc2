#pragma once

// The history as the save engine records into it: `addItem` adds the file
// to the history store, which the browser's history tree shows when it is
// next read.

#include "platform/setora/HistoryManager.h"

#include <QString>

namespace pictureview::save {

class HistoryPort {
public:
    static HistoryPort& shared()
    {
        static HistoryPort port;
        return port;
    }
    void addItem(const QString& path, const QString& type, const QString& source)
    {
        platform::HistoryManager::historyManager()->addItem(path, type, source);
    }
};

} // namespace pictureview::save
