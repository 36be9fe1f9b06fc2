#pragma once

#include <QString>

namespace pictureview {

// Why a picture the grid marks invalid cannot be shown, as a sentence for
// its tool tip and the status bar: the file cannot be read (gone or not
// permitted), is empty, or holds data no decoder accepts.
QString PictureTroubleText(const QString& path);

} // namespace pictureview
