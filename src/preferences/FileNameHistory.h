#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace platform {
class PreferenceManager;
}

namespace preferences {

inline constexpr int kFileNameHistoryLength = 10;
inline constexpr int kFileNameBytes = 20;

// Why a typed file name is refused: the message key, and the text it is a
// format for (empty when the key is shown as it is).
struct FileNameRefusal {
    QString key;
    QString argument;
};

// The rules a device-button file name must pass before it joins a path: not
// empty, at most 20 bytes, a save folder of a usable length, no "/" or ":",
// no leading ".".
std::optional<FileNameRefusal> CheckTypedFileName(const QString& name, const QString& saveFolder);
// The part of those rules that needs no folder (for names read back from the preferences).
bool IsUsableStoredFileName(const QString& name);

// The recent file names of each device-button operation (most recent first,
// at most ten each), kept in the preference object "PushScanSaveFileNames".
class FileNameHistory {
public:
    static QString key() { return QStringLiteral("PushScanSaveFileNames"); }

    // A stored object of the wrong shape gives the default: four ["IMG"]
    // lists. Names that fail the name rules are left out.
    void load(const platform::PreferenceManager* prefs);
    void store(platform::PreferenceManager* prefs) const;
    static std::vector<QStringList> fromStored(const QVariant& stored);

    // The names of an operation (the lists are first extended with ["IMG"] lists).
    const QStringList& namesFor(int operation);
    void setNamesFor(int operation, const QStringList& names);
    // `typed` moves to the front (an equal name is removed first); an
    // eleventh name drops the oldest. Answers the new list.
    static QStringList withTypedFirst(const QStringList& names, const QString& typed);

    const std::vector<QStringList>& lists() const { return m_lists; }

private:
    void extendTo(int operation);

    std::vector<QStringList> m_lists;
};

} // namespace preferences
