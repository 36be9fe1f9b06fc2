/*
 * Works out where each record's cell lies, in coordinates whose y grows upward from the bottom of
 * the frame. mGetItemRectInfo finds one record by walking the rows, while computeItemRects stores
 * the cells of all placed records in one pass for mGetItemDestRect to read. Both walks must place
 * rows and separators alike.
 */
#include "pictureview/PicGridModel.h"

#include "core/settings/MFPGlobal.h"

#include <algorithm>

namespace pictureview {

using platform::PicData;

void PicGridModel::mExe_SetViewPartBaseSize()
{
    m_layout.setLevel(core::gMFPGlobal.thumbnailSizeLevel);
}

std::int32_t PicGridModel::columnsForWidth(double width) const
{
    return m_layout.columnsForWidth(width);
}

void PicGridModel::mGetPicDestRect(
    const QSizeF* size, bool picIsOrgSize, const QRectF& destArea, QRectF& resultRect, QRectF& checkBoxRect) const
{
    m_layout.pictureRect(size, picIsOrgSize, destArea, resultRect, checkBoxRect);
}

// For an index that is in no row, resultRect keeps what the caller put in it, and the picture and
// check box are then placed within that. Callers should therefore pass a defined rectangle.
void PicGridModel::mGetItemRectInfo(std::int32_t index, const QSizeF* srcSize, bool picIsOrgSize, QRectF& resultRect,
    QRectF& resultPicRect, QRectF& checkBoxRect) const
{
    const double cellW = m_split1Size.width();
    const double cellH = m_split1Size.height();
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    // Lower edge of the top row: with a frame 500 high and cells 100 high it is 400, and the row
    // below starts at 300.
    double bottom = m_frame.height() - cellH;
    bool found = false;
    for (const ViewKeepEntry& row : m_rows) {
        if (row.separator) {
            bottom -= kSeparatorHeight;
            continue;
        }
        for (int c = 0; c < columns && !found; ++c) {
            if (row.items[std::size_t(c)] == index) {
                resultRect = QRectF(c * cellW, bottom, cellW, cellH);
                found = true;
            }
        }
        // Leaves with the first match, so a record shown twice is reported at its upper place.
        if (found)
            break;
        bottom -= cellH;
    }
    // Without a source size the picture is taken to fill the whole picture box.
    const QSizeF box = m_layout.pictureBoxSize();
    mGetPicDestRect(srcSize ? srcSize : &box, picIsOrgSize, resultRect, resultPicRect, checkBoxRect);
}

void PicGridModel::mGetItemDestRect(std::int32_t index, QRectF& itemDestRect) const
{
    if (!m_listora || !m_listora->getPicDataH() || index < 0 || index >= m_listora->numOfItems()) {
        itemDestRect = QRectF();
        return;
    }
    // This is the cell stored by the last computeItemRects, so after a change of rows, columns or
    // frame that must run before this is asked.
    itemDestRect = m_listora->getPicDataH()[index].itemRect;
}

void PicGridModel::mRequireMoreQuality()
{
    // Better thumbnails are requested for memory cards and disks alone; in other modes the flags
    // stay as they are.
    if ((m_mode != core::kMediaMemoryCard && m_mode != core::kMediaDisk) || !m_listora)
        return;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
        // A record that already has its better thumbnail is not asked for again, and its other
        // flag bits are kept.
        if (!(records[i].qualityFlags & PicData::kQualityLoaded))
            records[i].qualityFlags |= PicData::kQualityWanted;
    }
}

// Every record's cell in one walk of the rows. A record shown twice keeps
// its first cell, as a walk from the top for each record would find; a
// record in no row keeps the cell it had.
void PicGridModel::computeItemRects()
{
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    if (!records)
        return;
    platform::ListoraLock lock(m_listora);
    const double cellW = m_split1Size.width();
    const double cellH = m_split1Size.height();
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    // One mark per record, so that finding out whether a record already has its cell takes no
    // search.
    std::vector<char> placed(std::size_t(count), 0);
    double bottom = m_frame.height() - cellH;
    for (const ViewKeepEntry& row : m_rows) {
        if (row.separator) {
            bottom -= kSeparatorHeight;
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const std::int32_t index = row.items[std::size_t(c)];
            // The range tests must come first, because the index is used to reach into `placed`.
            if (index < 0 || index >= count || placed[std::size_t(index)])
                continue;
            placed[std::size_t(index)] = 1;
            records[index].itemRect = QRectF(c * cellW, bottom, cellW, cellH);
        }
        bottom -= cellH;
    }
}

} // namespace pictureview
