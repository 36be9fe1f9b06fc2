#include "pictureview/PicGridModel.h"

#include "core/settings/MFPGlobal.h"

#include <algorithm>

namespace pictureview {

using platform::PicData;

namespace {

// v truncated to a whole number, then halved towards zero.
double half(double v)
{
    return double(static_cast<long long>(v) / 2);
}

} // namespace

PicGridModel::CellGeometry PicGridModel::GeometryForLevel(std::int32_t level)
{
    switch (level) {
    case 0: return {60, 76, 50, 50, 5, 21, 5, 4, 4, 8};
    case 1: return {96, 112, 86, 86, 5, 21, 5, 4, 4, 5};
    case 2: return {120, 134, 110, 108, 5, 21, 5, 4, 4, 4};
    case 3: return {160, 172, 150, 146, 5, 21, 5, 4, 4, 3};
    default: return {240, 252, 230, 226, 5, 21, 5, 4, 4, 2};
    }
}

void PicGridModel::mExe_SetViewPartBaseSize()
{
    m_geometry = GeometryForLevel(core::gMFPGlobal.thumbnailSizeLevel);
}

std::int32_t PicGridModel::columnsForWidth(double width) const
{
    const auto whole = static_cast<long long>(std::max(width, 0.0));
    // A grid narrower than one cell still shows one column.
    return std::int32_t(std::clamp<long long>(whole / m_geometry.width, 1, kMaxColumns));
}

void PicGridModel::mGetPicDestRect(
    const QSizeF* size, bool picIsOrgSize, const QRectF& destArea, QRectF& resultRect, QRectF& checkBoxRect) const
{
    const double x = destArea.x();
    const double y = destArea.y();
    const double boxW = m_geometry.picWidth;
    const double boxH = m_geometry.picHeight;
    const double left = x + m_geometry.picHOffset;
    const double bottom = y + m_geometry.picVOffset;
    checkBoxRect =
        QRectF(x + m_geometry.cbHOffset, y + m_geometry.cbVOffset, m_checkBoxSize.width(), m_checkBoxSize.height());

    const double w = size ? size->width() : boxW;
    const double h = size ? size->height() : boxH;
    if (picIsOrgSize) {
        resultRect = QRectF(left + half(boxW - w), bottom + half(boxH - h), w, h);
        return;
    }
    if (!(w > 0) || !(h > 0)) { // nothing to keep the proportions of
        resultRect = QRectF(left, bottom, boxW, boxH);
        return;
    }
    auto widthLimited = [&] {
        const double height = (h / w) * boxW;
        resultRect = QRectF(left, bottom + half(boxH - height), boxW, height);
    };
    auto heightLimited = [&] {
        const double width = (w / h) * boxH;
        resultRect = QRectF(left + half(boxW - width), bottom, width, boxH);
    };
    if (w > h)
        ((h / w) * boxW < boxH) ? widthLimited() : heightLimited();
    else
        ((w / h) * boxH < boxW) ? heightLimited() : widthLimited();
}

void PicGridModel::mGetItemRectInfo(std::int32_t index, const QSizeF* srcSize, bool picIsOrgSize, QRectF& resultRect,
    QRectF& resultPicRect, QRectF& checkBoxRect) const
{
    const double cellW = m_split1Size.width();
    const double cellH = m_split1Size.height();
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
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
        if (found)
            break;
        bottom -= cellH;
    }
    const QSizeF box(m_geometry.picWidth, m_geometry.picHeight);
    mGetPicDestRect(srcSize ? srcSize : &box, picIsOrgSize, resultRect, resultPicRect, checkBoxRect);
}

void PicGridModel::mGetItemDestRect(std::int32_t index, QRectF& itemDestRect) const
{
    if (!m_listora || !m_listora->getPicDataH() || index < 0 || index >= m_listora->numOfItems()) {
        itemDestRect = QRectF();
        return;
    }
    itemDestRect = m_listora->getPicDataH()[index].itemRect;
}

void PicGridModel::mRequireMoreQuality()
{
    if ((m_mode != core::kMediaMemoryCard && m_mode != core::kMediaDisk) || !m_listora)
        return;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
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
    std::vector<char> placed(std::size_t(count), 0);
    double bottom = m_frame.height() - cellH;
    for (const ViewKeepEntry& row : m_rows) {
        if (row.separator) {
            bottom -= kSeparatorHeight;
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const std::int32_t index = row.items[std::size_t(c)];
            if (index < 0 || index >= count || placed[std::size_t(index)])
                continue;
            placed[std::size_t(index)] = 1;
            records[index].itemRect = QRectF(c * cellW, bottom, cellW, cellH);
        }
        bottom -= cellH;
    }
}

} // namespace pictureview
