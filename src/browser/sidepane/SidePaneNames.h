#pragma once

#include <QDate>
#include <QString>

namespace browser::sidepane {

// The pseudo-path of the row that shows the search results; it names no
// file and is never resolved.
inline const QString kSearchResultPath = QStringLiteral("MFPsearchResultPath");

// Posted by the trees' context menu (no object, no user information).
inline const QString kFileTreeCopyNotification = QStringLiteral("MFPFileTreeViewRequiredCopy");
inline const QString kFileTreePasteNotification = QStringLiteral("MFPFileTreeViewRequiredPaste");
inline const QString kFileTreeTrashNotification = QStringLiteral("MFPFileTreeViewRequiredTrash");
inline const QString kTreeRefreshNotification = QStringLiteral("MFPTreeViewRequiredRefresh");
inline const QString kHistoryTreeTrashNotification = QStringLiteral("MFPHistoryTreeViewRequiredTrash");

// A "%Y/%m/%d" date (month and day with or without a leading zero); an
// invalid date for anything else.
QDate ParseDateKey(const QString& text);

} // namespace browser::sidepane
