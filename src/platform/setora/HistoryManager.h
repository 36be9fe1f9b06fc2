#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/setora/PrefFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <filesystem>

namespace platform {

// The history of pictures read (scanned, from a memory card), mailed and
// handed to applications, kept in History.plist of the settings folder:
// type → [source →] date key ("%Y/%m/%d") → {file path → time added}. The
// read type has the source level, the other types do not.
class HistoryManager {
public:
    static HistoryManager* historyManager();
    static void resetHistoryManager();

    explicit HistoryManager(std::filesystem::path file);

    static const QString readHistoryKey;
    static const QString scanHistoryKey;
    static const QString memcardHistoryKey;
    static const QString mailHistoryKey;
    static const QString sendAppHistoryKey;
    static const QString historyDateFormat; // strftime form of the date keys
    // The date key of `date`, which sorts chronologically as text.
    static QString dateKey(const QDate& date);

    void loadHistory();
    const QVariantMap& historyContainer() const { return m_container; }
    QStringList typeOrder() const;
    QStringList sourceOrder() const;

    // Records `path` under today's key and saves at once; an unknown type,
    // a missing source for the read type, or a relative path records nothing.
    OSErr addItem(const QString& path, const QString& type, const QString& source);
    OSErr addItem(const QString& path, const QString& type, const QString& source, const QDateTime& when);

private:
    PrefFile m_file;
    QVariantMap m_container;
    bool m_loaded = false;
};

} // namespace platform
