#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace core {
class MFPGlobal;
class PrinterSettings;
} // namespace core

namespace platform {
class PreferenceManager;
} // namespace platform

namespace oneclick {

using TaskTable = std::array<core::ScanActionInfo, core::kNumOneClickKinds>;

// The current printer's twelve task records and its launch application,
// always fetched and stored as a whole.
class TaskRecordStore {
public:
    virtual ~TaskRecordStore() = default;
    // False when the current printer has no stored entry; the outputs are then untouched.
    virtual bool fetch(TaskTable& tasks, platform::FSSpec& launchAppSpec) = 0;
    virtual bool store(const TaskTable& tasks, const platform::FSSpec& launchAppSpec) = 0;
};

// The store over the settings table of the state record; every store is
// also written to the preference file.
class PrinterTaskRecords final : public TaskRecordStore {
public:
    PrinterTaskRecords(core::PrinterSettings& settings, core::MFPGlobal& global, platform::PreferenceManager* prefs);
    bool fetch(TaskTable& tasks, platform::FSSpec& launchAppSpec) override;
    bool store(const TaskTable& tasks, const platform::FSSpec& launchAppSpec) override;

private:
    core::PrinterSettings& m_settings;
    core::MFPGlobal& m_global;
    platform::PreferenceManager* m_prefs;
};

// The save-file kind a file-type code stands for: 'JPEG' 0, 'TIFF' 1,
// 'PICT' 2, 'PDF ' 3, 'PDFM' 4, 'PDFA' 5; none for any other code.
enum SaveFileKind : int {
    kFileJPEG = 0,
    kFileTIFF = 1,
    kFilePICT = 2,
    kFilePDF = 3,
    kFileMultiPDF = 4,
    kFileAppendPDF = 5
};
std::optional<int> SaveKindForFileType(platform::OSType type);

// A stored file-name prefix is usable: not empty, at most 20 bytes, no "/",
// ":" or control character, not starting with ".".
bool IsUsableTaskFileName(const QString& name);

// Brings every index and code of a task record read from the preferences
// into its table: `sheetType` 0-8, file-kind indexes 0-5, the mail size
// 0-2, per document type the sizes 0-22 and the zoom 0-10, the after-saving
// choice within the kind's list (`mailerCount` entries for Mail), and a
// usable file name ("IMG" otherwise).
void SanitizeTaskRecord(core::ScanActionInfo& task, int kind, int mailerCount);

// The recent file-name prefixes of the twelve tasks (most recent first, at
// most ten each), kept as "OneclickSaveFileNames".
class TaskFileNames {
public:
    static QString key() { return QStringLiteral("OneclickSaveFileNames"); }
    static constexpr int kLength = 10;

    TaskFileNames();
    // Twelve lists from a stored object; a wrong shape gives the default
    // (each list "IMG"); unusable names are left out.
    static std::vector<QStringList> fromStored(const QVariant& stored);
    static QVariant toStored(const std::vector<QStringList>& lists);
    void load(const platform::PreferenceManager* prefs);
    void store(platform::PreferenceManager* prefs) const;

    const QStringList& namesFor(int kind) const;
    void setNamesFor(int kind, const QStringList& names);
    const std::vector<QStringList>& lists() const { return m_lists; }

    // `typed` moves to the top (an equal entry is removed first); at most ten stay.
    static QStringList withTypedFirst(const QStringList& names, const QString& typed);

private:
    std::vector<QStringList> m_lists;
};

// One mail application of the Mail task.
struct MailerEntry {
    QString path;
    bool deletable = false;
    friend bool operator==(const MailerEntry&, const MailerEntry&) = default;
};
using MailerList = std::vector<MailerEntry>;

// The stored "LaunchMailerList": {"path", "deletable"} dictionaries, never
// the closing "none" entry. Malformed entries are skipped.
QString MailerListKey();
MailerList MailerListFromStored(const QVariant& stored);
QVariant MailerListToStored(const MailerList& list);

// The mail applications found on this computer, merged into the stored
// list: the k-th found one replaces entry k when the last parts of the
// paths agree, else it is inserted at k. Found entries are not deletable.
MailerList MergeFoundMailers(const MailerList& stored, const QStringList& foundPaths);

} // namespace oneclick
