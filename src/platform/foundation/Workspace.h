#pragma once

#include <QString>
#include <optional>

// The desktop's file operations the grid and the folder tree offer: the
// clipboard holding one item, copying and duplicating an item without ever
// replacing one, and moving an item to the trash.

namespace platform {

// The path of the one local item the clipboard names: a single local
// "file:" URL whose absolute path exists. None for anything else (text,
// remote URLs, several URLs, relative or vanished paths).
std::optional<QString> ClipboardItemPath();
// Puts one local file URL for the absolute path on the clipboard.
void SetClipboardItemPath(const QString& path);

// The first free name in `folder` for a copy of `name` there: "<name> copy",
// then "<name> copy 2", "<name> copy 3"…, the extension kept after the word
// ("IMG copy.jpg"); folders and names without an extension get it at the end.
QString FreeCopyName(const QString& folder, const QString& name);

// Copies a file or folder into `destinationFolder` under its own name, or as
// a duplicate named by FreeCopyName when that name is taken (which is always
// the case in its own folder). Links are copied as links, never followed.
// Nothing is ever replaced, and a failed copy leaves nothing behind. The
// copy's path, or none on failure.
std::optional<QString> CopyItemIntoFolder(const QString& source, const QString& destinationFolder);

// Moves the item to the user's trash (freedesktop trash). There is no
// fallback: without a trash the item stays where it is and the answer is NO.
bool MoveItemToTrash(const QString& path);

} // namespace platform
