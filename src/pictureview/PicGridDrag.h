#pragma once

#include "platform/listora/PicData.h"

#include <QImage>
#include <QSizeF>
#include <cstdint>
#include <vector>

class QMimeData;

namespace pictureview {

// The private type of pictures dragged out of a grid: the item IDs of the
// dragged records, meaningful only inside this program.
inline constexpr char kPicDragMimeType[] = "MFPImageFilePasteboardType";

// The drag image of `size`: the picture scaled to fit and centred at 70 %
// opacity, with a badge counting the pictures when there are several.
QImage mMakeDragImage(const QImage& picture, const QSizeF& size, int count);

// The drag's data: the records' item IDs under the private type, and the
// records' existing files as URLs for file managers.
QMimeData* mMakeDragMimeData(const std::vector<platform::PicData>& records);
// The item IDs of a drag's data; none when it carries no private type or it
// cannot be read.
std::vector<std::int32_t> mDragItemIDs(const QMimeData* data);

} // namespace pictureview
