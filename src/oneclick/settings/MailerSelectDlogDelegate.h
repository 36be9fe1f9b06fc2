#pragma once

#include "oneclick/TaskRecords.h"

#include <optional>

namespace oneclick::settings {

// The mail-application list of the Mail task without its window: the
// entries shown, the closing "none" entry always last, applications added
// just before it, and only added entries deletable.
class MailerSelectDlogDelegate {
public:
    // Shows `entries` followed by the "none" entry.
    void open(const MailerList& entries);
    const MailerList& entries() const { return m_entries; }
    int rowCount() const { return int(m_entries.size()); }

    // An application chosen in the picker joins before the "none" entry.
    void addApplication(const QString& path);
    bool isEnableToDeleteItem(int row) const;
    // Removes the row when it may be deleted.
    bool removeItem(int row);
    // OK is enabled whenever a row is selected.
    static bool okEnabled(int selectedRow) { return selectedRow >= 0; }

    // The answer handed to the settings dialog: the list and row after OK, none after Cancel.
    struct Answer {
        std::optional<MailerList> list;
        int row = 0;
    };
    Answer ok(int selectedRow) const { return {m_entries, selectedRow}; }
    static Answer cancel() { return {std::nullopt, 0}; }

private:
    MailerList m_entries;
};

} // namespace oneclick::settings
