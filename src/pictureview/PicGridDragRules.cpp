/*
 * Keeps a snapshot of the selected records for the length of a drag, and on a drop checks those
 * records and passes them to the image list.
 */
#include "pictureview/PicGridModel.h"

#include "pictureview/PicGridNeighbours.h"

#include <algorithm>

namespace pictureview {

using platform::PicData;

const std::vector<PicData>& PicGridModel::mBeginDrag()
{
    std::vector<PicData> dragged;
    std::int32_t count = 0;
    const PicData* records = mGetPicDataH(&count);
    for (std::int32_t i = 0; records && i < count; ++i) {
        if (records[i].selected)
            dragged.push_back(records[i]);
    }
    // The returned reference points into this member, so it holds until the snapshot is replaced
    // or ended.
    m_draggingInfo = std::move(dragged);
    return *m_draggingInfo;
}

QImage PicGridModel::mDragPicture(std::int32_t index) const
{
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return {};
    const PicData& record = m_listora->getPicDataH()[index];
    // When neither image exists the result is null, and dragItems then starts no drag.
    return record.thumbImage.isNull() ? record.itemImage : record.thumbImage;
}

void PicGridModel::draggedImagesToSelectedImageView(
    const PicGridModel* source, const std::vector<std::int32_t>& itemIDs)
{
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    // Accepts a drop just from this same grid and while its snapshot exists.
    if (source != this || !m_draggingInfo || !records)
        return;
    for (PicData& dragged : *m_draggingInfo) {
        if (std::find(itemIDs.begin(), itemIDs.end(), dragged.itemID) == itemIDs.end())
            continue;
        // The live records are looked up by item ID, not by position, because the list may have
        // changed since the snapshot was taken.
        for (std::int32_t i = 0; i < count; ++i) {
            if (records[i].itemID == dragged.itemID)
                records[i].checked = 1;
        }
        dragged.checked = 1;
        if (PicGridNeighbours* around = neighbours())
            around->addImageToSelectedImageView(dragged);
    }
    display();
}

} // namespace pictureview
