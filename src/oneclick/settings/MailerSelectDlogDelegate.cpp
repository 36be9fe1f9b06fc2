/*
 * Keeps the rows of the mail-application list, whose fixed last row is added by open and cannot be
 * deleted.
 */
#include "oneclick/settings/MailerSelectDlogDelegate.h"

#include "platform/foundation/StringTable.h"

namespace oneclick::settings {

void MailerSelectDlogDelegate::open(const MailerList& entries)
{
    m_entries = entries;
    m_entries.push_back({platform::LocalizedString("IDS_CUSTOM1_MSG_9"), false});
}

void MailerSelectDlogDelegate::addApplication(const QString& path)
{
    if (path.isEmpty())
        return;
    // With rows A, B and the closing entry, a new application becomes row 2 and the closing entry
    // moves to row 3.
    const auto beforeNone = m_entries.empty() ? m_entries.end() : m_entries.end() - 1;
    m_entries.insert(beforeNone, {path, true});
}

bool MailerSelectDlogDelegate::isEnableToDeleteItem(int row) const
{
    return row >= 0 && row < int(m_entries.size()) && m_entries[std::size_t(row)].deletable;
}

bool MailerSelectDlogDelegate::removeItem(int row)
{
    // This check also covers rows out of range, so erase gets a valid position.
    if (!isEnableToDeleteItem(row))
        return false;
    m_entries.erase(m_entries.begin() + row);
    return true;
}

} // namespace oneclick::settings
