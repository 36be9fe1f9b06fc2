/*
 * Tests a picture's file in order, access before size, so that damage is reported only for a
 * readable file with data in it.
 */
#include "pictureview/PictureTrouble.h"

#include "platform/foundation/StringTable.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace pictureview {

QString PictureTroubleText(const QString& path)
{
    const QFileInfo info(path);
    // AT_EACCESS checks against the effective user, the one an actual open would use.
    const bool readable = !path.isEmpty() && info.isFile() &&
        ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
    if (!readable)
        return platform::LocalizedString("IDS_PICTURE_UNREADABLE");
    if (info.size() == 0)
        return platform::LocalizedString("IDS_PICTURE_EMPTY");
    return platform::LocalizedString("IDS_PICTURE_DAMAGED");
}

} // namespace pictureview
