/*
 * Lays the grid out again when the thumbnail size or the visible size changes, and empties it when
 * its list goes away. A relayout rebuilds the row table, sizes the frame from the height that
 * yields, and then puts the scroll position back, so the old position has to be measured before
 * the frame changes.
 */
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"

namespace pictureview {

using platform::PicData;

void PicGridModel::mSizeSliderAct(std::optional<std::int32_t> sliderLevel, bool /*updateDatePop*/, bool forJumpAction)
{
    // While m_threadCallBackBusy is set, a load step holds a pointer into the row table that this
    // method would rebuild. m_sizeSliderActBusy keeps the method from entering itself, so each way
    // out after it is set has to clear it.
    if (!m_listora || m_threadCallBackBusy || m_sizeSliderActBusy || !m_listora->getPicDataH())
        return;
    const QSizeF superviewSize = m_visibleRect.size();
    if (!sliderLevel && !forJumpAction && superviewSize == m_lastSuperViewSize)
        return;
    m_lastSuperViewSize = superviewSize;
    m_sizeSliderActBusy = true;
    if (sliderLevel)
        core::gMFPGlobal.thumbnailSizeLevel = *sliderLevel;
    mExe_SetViewPartBaseSize();
    if (core::gMFPGlobal.thumbnailSizeLevel == 4)
        mRequireMoreQuality();

    const std::int32_t columns = columnsForWidth(m_frame.width());
    const QSizeF cell = m_layout.cellSize();
    // The quick path keeps the cells where they are, so it is taken only
    // when they keep their size too.
    if (columns == m_numOfListHori && !forJumpAction && cell == m_split1Size) {
        const double height = mMakeViewKeepHEntry(m_listora->getPicDataH(), &m_historyContainer);
        mSetPicViewFrame(height, true);
        m_sizeSliderActBusy = false;
        setNeedsDisplay(bounds());
        return;
    }
    m_numOfListHori = columns;

    m_contentViewSize = m_frame.size();
    const double scrollable = m_frame.height() - m_visibleBounds.height();
    // Taken from the old frame: 1000 high with 200 visible at y 400 gives 0.5, and a new height of
    // 1800 then scrolls to 800. When everything fits, 1 stands for the top, as y grows upwards.
    const double fraction = scrollable > 0 ? m_visibleRect.y() / scrollable : 1;
    resetLoader(true);
    m_split1Size = cell;
    m_maxPicSize = m_layout.pictureBoxSize();
    // Row images are as high as the old cells, and the rows hold their paths, so they go before
    // the row table is rebuilt.
    mFlushLineImage();
    {
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        for (std::int32_t i = 0; i < m_listora->numOfItems(); ++i)
            removeToolTip(records[i]);
    }
    const double height = mMakeViewKeepHEntry(m_listora->getPicDataH(), &m_historyContainer);
    mSetPicViewFrame(height, true);

    // A selected picture stays at the top; otherwise the relative position is kept.
    const PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    const int used = std::clamp(m_numOfListHori, 0, kMaxColumns);
    double above = 0;
    bool found = false;
    for (const ViewKeepEntry& row : m_rows) {
        for (int c = 0; c < used && !found; ++c) {
            const std::int32_t index = row.items[std::size_t(c)];
            found = index >= 0 && index < count && records[index].selected;
        }
        if (found)
            break;
        above += rowHeight(row);
    }
    const double newHeight = m_frame.height();
    const double visibleHeight = m_visibleRect.height();
    // A picture near the end cannot reach the top: 1000 - 200 - 900 would be -100, so the scroll
    // stops at 0, the bottom of the grid.
    if (found)
        scrollPoint(QPointF(0, std::max(0.0, newHeight - visibleHeight - above)));
    else
        scrollPoint(QPointF(0, fraction * (newHeight - visibleHeight)));

    refreshVisibleBounds();
    mRemoveAllToolTips();
    computeItemRects();
    // Drawn with the next frame: a relayout within a scan's page step (the
    // first page shows the grid) does not hold the window's thread for it.
    setNeedsDisplay(bounds());
    m_sizeSliderActBusy = false;
}

QRectF PicGridModel::mSetPicViewFrame(double contentHeight, bool needsToChangeWidth)
{
    // The frame is never lower than the space it has to fill, so a short list still covers the
    // visible area.
    double height = contentHeight;
    double width;
    if (m_inScrollView) {
        height = std::max(height, m_visibleRect.height());
        width = needsToChangeWidth ? m_visibleRect.width() : m_contentViewSize.width();
    } else {
        height = std::max(height, m_contentViewSize.height());
        width = m_contentViewSize.width();
    }
    m_frame = QRectF(0, 0, width, height);
    m_contentViewSize = m_frame.size();
    scrollPoint(m_visibleRect.topLeft()); // the visible part stays inside the new frame
    return m_frame;
}

void PicGridModel::mClearContent()
{
    mKillThreads(0);
    if (m_hasRowTable) {
        // The rows hold the paths of their image files, so the images are flushed while the rows
        // still exist.
        mFlushLineImage();
        m_rows.clear();
        m_hasRowTable = false;
    }
    m_viewKeepBusy = false;
    resetLoader(false);
    mRemoveAllToolTips();
    m_listora = nullptr;
    m_frame = m_inScrollView ? QRectF(QPointF(0, 0), m_visibleRect.size()) : QRectF(QPointF(0, 0), m_contentViewSize);
    scrollPoint(QPointF(0, 0));
    refreshVisibleBounds();
    m_contentViewSize = m_frame.size();
    m_lastSelectedDataIndex = 0;
    m_invalidCacheCheckIndex = 0;
}

} // namespace pictureview
