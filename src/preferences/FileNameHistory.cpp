/*
 * Checks device-button file names and keeps the recent ones in one list per operation. Names from
 * the preferences pass through fromStored, which drops unusable ones, and load puts the result in
 * m_lists; store writes that table back whole. The check for typed names and the one for stored
 * names apply the same name rules, so a name accepted when typed is not dropped at the next load.
 * withTypedFirst only computes a list, which has to go through setNamesFor to be kept.
 */
#include "preferences/FileNameHistory.h"

#include "core/settings/PathChecks.h"
#include "platform/setora/PreferenceManager.h"

namespace preferences {

namespace {

QStringList defaultNames()
{
    return {QStringLiteral("IMG")};
}

} // namespace

bool IsUsableStoredFileName(const QString& name)
{
    return !name.isEmpty() && core::mfp_Util_GetNumBytesOfNSString(name) <= kFileNameBytes &&
        !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1Char('.')) &&
        !core::ContainsControlCharacter(name);
}

// The first broken rule decides the message, so a 25-byte name with a "/" is refused for its
// length.
std::optional<FileNameRefusal> CheckTypedFileName(const QString& name, const QString& saveFolder)
{
    if (name.isEmpty())
        return FileNameRefusal {QStringLiteral("IDS_ERROR9_MSG_9"), {}};
    if (core::mfp_Util_GetNumBytesOfNSString(name) > kFileNameBytes)
        return FileNameRefusal {QStringLiteral("IDS_ERROR9_MSG_8"), QString::number(kFileNameBytes)};
    if (!core::mfp_Util_ValidateFilePathLen(saveFolder))
        return FileNameRefusal {QStringLiteral("IDS_ERROR13_MSG_1"), {}};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('.')) ||
        core::ContainsControlCharacter(name))
        return FileNameRefusal {QStringLiteral("IDS_ERROR4_MSG_11"), {}};
    return std::nullopt;
}

// A wrong type at any level discards everything, while an unusable or repeated name is only
// skipped. For example [["A", "A", "a/b"], []] gives [["A"], ["IMG"]].
std::vector<QStringList> FileNameHistory::fromStored(const QVariant& stored)
{
    const std::vector<QStringList> fallback(4, defaultNames());
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return fallback;
    std::vector<QStringList> lists;
    for (const QVariant& element : stored.toList()) {
        if (element.typeId() != QMetaType::QVariantList && element.typeId() != QMetaType::QStringList)
            return fallback;
        QStringList names;
        for (const QVariant& name : element.toList()) {
            if (name.typeId() != QMetaType::QString)
                return fallback;
            const QString text = name.toString();
            if (IsUsableStoredFileName(text) && !names.contains(text) && names.size() < kFileNameHistoryLength)
                names.append(text);
        }
        // An emptied list is replaced, not left out, because the index of a list is its operation
        // number.
        lists.push_back(names.isEmpty() ? defaultNames() : names);
    }
    return lists.empty() ? fallback : lists;
}

void FileNameHistory::load(const platform::PreferenceManager* prefs)
{
    m_lists = fromStored(prefs ? prefs->prefObjectForKey(key()) : QVariant());
}

void FileNameHistory::store(platform::PreferenceManager* prefs) const
{
    if (!prefs)
        return;
    QVariantList stored;
    for (const QStringList& names : m_lists) {
        QVariantList list;
        for (const QString& name : names)
            list.append(name);
        // Without the QVariant wrapper, append would add the names one by one and flatten the
        // nested lists that fromStored expects.
        stored.append(QVariant(list));
    }
    prefs->setPrefObject(stored, key());
}

void FileNameHistory::extendTo(int operation)
{
    if (m_lists.empty())
        m_lists.assign(4, defaultNames());
    // With four lists, operation 6 adds three more. Growing can move the lists, so a reference
    // from namesFor must not be held across a later call for a higher operation.
    while (int(m_lists.size()) <= operation)
        m_lists.push_back(defaultNames());
}

const QStringList& FileNameHistory::namesFor(int operation)
{
    extendTo(std::max(operation, 0));
    return m_lists[std::size_t(std::max(operation, 0))];
}

void FileNameHistory::setNamesFor(int operation, const QStringList& names)
{
    extendTo(std::max(operation, 0));
    m_lists[std::size_t(std::max(operation, 0))] = names;
}

QStringList FileNameHistory::withTypedFirst(const QStringList& names, const QString& typed)
{
    QStringList result = names;
    // Removing first means that retyping one of ten names only reorders them and drops none.
    result.removeAll(typed);
    result.prepend(typed);
    while (result.size() > kFileNameHistoryLength)
        result.removeLast();
    return result;
}

} // namespace preferences
