#pragma once

#include <QString>

// Keys of the history groups that the history view hands to the grids: a
// type level, for "readHistory" a source level, and date groups of paths.
namespace pictureview::history {

inline const QString kTypeKey = QStringLiteral("historyDataSourceTypeKey");
inline const QString kSourceKey = QStringLiteral("historyDataSourceSourceKey");
inline const QString kChildrenKey = QStringLiteral("historyDataSourceChildrenKey");
inline const QString kDateKey = QStringLiteral("historyDataSourceDateKey");
inline const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

} // namespace pictureview::history
