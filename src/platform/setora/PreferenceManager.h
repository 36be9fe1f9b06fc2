#pragma once

#include "platform/classic/PascalString.h"
#include "platform/classic/Rect.h"
#include "platform/classic/ResultCodes.h"
#include "platform/setora/GeneralPref.h"
#include "platform/setora/PrefFile.h"

#include <QSizeF>
#include <QVariant>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

// The program's preferences, kept in Preferences.plist of the settings
// folder: the general preference record, keyed property-list objects, the
// last printer, window rectangles, sort and grouping modes, and the
// persistent fields of the state record. Every change is written at once,
// unless a ChangeBatch is open: then the changes are written together, once,
// when the outermost batch ends.
class PreferenceManager {
public:
    // Holds back the writes of one user action (an OK, the places stored at
    // quit) so that the file is replaced once for all of them.
    class ChangeBatch {
    public:
        explicit ChangeBatch(PreferenceManager* manager);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        PreferenceManager* m_manager;
    };

    // The one manager, made on first use (file in the settings folder).
    static PreferenceManager* sharedManager();
    // The manager, or null while none exists.
    static PreferenceManager* sharedManagerWithoutInit();
    // Drops the shared manager (tests point the settings folder elsewhere).
    static void resetSharedManager();

    explicit PreferenceManager(std::filesystem::path file);

    // Told the result code the first time a manager fails to write its file;
    // the settings stay in memory all the same. The program shows its
    // write-file alert here; null (the start) only logs.
    using SaveFailureHandler = std::function<void(OSErr)>;
    static void setSaveFailureHandler(SaveFailureHandler handler);

    // Makes the preference file when it is missing.
    OSErr createNewPrefFile();

    void getPref(GeneralPref& pref) const;
    void setPref(const GeneralPref& pref);

    // A stored property-list object, or an invalid QVariant when never stored.
    QVariant prefObjectForKey(const QString& key) const;
    void setPrefObject(const QVariant& object, const QString& key);

    Str255 lastSelectedPrinter() const;
    Str255 lastSelectedDatabase() const;

    Rect winPos() const;
    void setWinPos(const Rect& position);
    QSizeF subWinSize() const;
    void setSubWinSize(QSizeF size);

    std::int32_t sortKind_MyBox() const;
    void setSortKind_MyBox(std::int32_t kind);
    std::int32_t sortKind_Folder() const;
    void setSortKind_Folder(std::int32_t kind);
    std::int32_t sortKind_History() const;
    void setSortKind_History(std::int32_t kind);
    std::int32_t sortKind_MemCard() const;
    void setSortKind_MemCard(std::int32_t kind);
    std::int16_t separateMode_MyBox() const;
    void setSeparateMode_MyBox(std::int16_t mode);
    std::int16_t separateMode_History() const;
    void setSeparateMode_History(std::int16_t mode);
    std::int16_t separateMode_MemCard() const;
    void setSeparateMode_MemCard(std::int16_t mode);

    // The stored section of the state record; the core reads and writes its fields.
    QVariantMap stateSection() const;
    OSErr setStateSection(const QVariantMap& section);

    const std::filesystem::path& filePath() const { return m_file.path(); }
    // Where a damaged file found at start was moved; empty when none was.
    const std::filesystem::path& movedAsideFile() const { return m_file.movedAside(); }

private:
    void ensureLoaded() const;
    OSErr store();
    qint64 number(const QString& key, qint64 low, qint64 high, qint64 fallback) const;
    void setNumber(const QString& key, qint64 value);

    mutable PrefFile m_file;
    mutable QVariantMap m_root;
    mutable bool m_loaded = false;
    bool m_saveFailureReported = false;
    int m_openBatches = 0;
    bool m_heldBack = false;
};

} // namespace platform
