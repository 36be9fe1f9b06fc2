/*
 * Turns presses, releases, drags and keys, given in grid coordinates whose y grows upward, into
 * changes of the records' selected, checked and pressed fields. A press on the picture area makes
 * mouseDown ask its caller to follow the mouse, and mouseDownTracked later settles whether it was
 * a click or the start of a drag. Other presses on a loaded cell go straight to mouseDownClick,
 * which sets the pressed marks and calls mouseUp, and mouseUp acts if the marks fit the cell under
 * the point. A drag from empty space instead grows m_trackingRect in mouseDragged, and the next
 * mouseUp selects what it touches.
 */
#include "pictureview/PicGridModel.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/PicGridStates.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

#include <algorithm>

namespace pictureview {

using platform::PicData;

namespace {

// Records in another state take no click, start no drag and stay out of a rubber-band selection,
// though the keys still reach them.
constexpr std::int32_t kLoaded = gridstate::kDone;

// A point on the left or bottom edge is inside, one on the right or top edge is not.
bool PointInRect(const QPointF& p, const QRectF& r)
{
    // Half-open edges keep neighbouring cells from both claiming a point: with cells 100 wide, x =
    // 100 belongs to the second column alone. An empty rectangle contains no point.
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// Rectangles that share only an edge, or are empty, do not intersect.
bool RectsIntersect(const QRectF& a, const QRectF& b)
{
    // The size tests are needed because an empty rectangle lying inside another would pass the
    // edge tests: zero width at x = 5 against 0 to 10 gives 5 < 10 and 0 < 5.
    return a.width() > 0 && a.height() > 0 && b.width() > 0 && b.height() > 0 && a.left() < b.right() &&
        b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

} // namespace

// Walks the picture rows from the top; `visit(index, cell, picture, checkBox)`
// answers YES to stop.
template <typename Visit>
static void WalkPictureCells(const PicGridModel& grid, const PicData* records, std::int32_t count, Visit visit)
{
    // `bottom` is the lower edge of the current row and sinks as the walk goes down. With a frame
    // 600 high and cells 150 high the first row starts at 450 and the next at 300, less the height
    // of a separator between them. This must stay in step with mGetItemRectInfo and
    // computeItemRects, or clicks land on other cells than those drawn.
    const QSizeF cell = grid.cellSize();
    const int columns = std::clamp(grid.numOfListHori(), 0, kMaxColumns);
    double bottom = grid.frame().height() - cell.height();
    for (const ViewKeepEntry& row : grid.rows()) {
        if (row.separator) {
            bottom -= kSeparatorHeight;
            // A separator uses up its own height but no cell height.
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const std::int32_t index = row.items[std::size_t(c)];
            // Slots whose index lies outside the list are passed over. So is a picture of unknown
            // pixel size, because its rectangles are derived from that size; until it is known the
            // picture can be neither clicked nor caught by a rubber band.
            if (index < 0 || index >= count || !records[index].sizeKnown)
                continue;
            const QRectF cellRect(c * cell.width(), bottom, cell.width(), cell.height());
            QRectF picture, checkBox;
            grid.mGetPicDestRect(&records[index].pixelSize, false, cellRect, picture, checkBox);
            if (visit(index, cellRect, picture, checkBox))
                return;
        }
        bottom -= cell.height();
    }
}

// Returns the index of the first cell that holds the point, or -1. Both output pointers may be
// null; those given are reset first, so that a miss or a grid without a list still leaves them
// defined.
std::int32_t PicGridModel::mGetClickInfo(const QPointF& point, std::int32_t* clickKindCode, QRectF* clickItemRect) const
{
    if (clickKindCode)
        *clickKindCode = kClickNothing;
    if (clickItemRect)
        *clickItemRect = QRectF();
    std::int32_t count = 0;
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    count = m_listora ? m_listora->numOfItems() : 0;
    if (!records)
        return -1;
    std::int32_t hit = -1;
    WalkPictureCells(
        *this, records, count, [&](std::int32_t index, const QRectF& cell, const QRectF&, const QRectF& checkBox) {
            std::int32_t kind = kClickNothing;
            // The check box is tested before the cell, so that where the two overlap the check box
            // wins.
            if (PointInRect(point, checkBox))
                kind = kClickCheckBox;
            else if (PointInRect(point, cell))
                kind = kClickPicture;
            if (kind == kClickNothing)
                return false;
            hit = index;
            if (clickKindCode)
                *clickKindCode = kind;
            if (clickItemRect)
                *clickItemRect = cell;
            return true;
        });
    return hit;
}

// Goes by the picture's own rectangle and not its cell, so a band that crosses just the margin
// around a picture does not catch it. The result follows the order of the rows.
std::vector<std::int32_t> PicGridModel::mGetObjectsInRect(const QRectF& rect) const
{
    std::vector<std::int32_t> found;
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    if (!records)
        return found;
    WalkPictureCells(*this, records, m_listora->numOfItems(),
        [&](std::int32_t index, const QRectF&, const QRectF& picture, const QRectF&) {
            const PicData& record = records[index];
            if (RectsIntersect(picture, rect) && record.thumbState == kLoaded && record.isValid())
                found.push_back(index);
            return false;
        });
    return found;
}

// Wipes the marks of the whole list, not just of the last clicked record, so no mark of an earlier
// press can make a later mouseUp act.
void PicGridModel::clearClickMarks()
{
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    for (std::int32_t i = 0; records && i < count; ++i)
        records[i].picPressed = records[i].checkBoxPressed = 0;
}

// Needs a list and an index within it; neither is checked here.
QRectF PicGridModel::itemCellRect(std::int32_t index) const
{
    const PicData& record = m_listora->getPicDataH()[index];
    QRectF cell, picture, checkBox;
    mGetItemRectInfo(index, &record.pixelSize, false, cell, picture, checkBox);
    return cell;
}

// Changes the records without asking for a redraw, which is left to the caller.
void PicGridModel::mClearAllSelection()
{
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    for (std::int32_t i = 0; records && i < count; ++i)
        records[i].selected = 0;
}

// A result with track set means that nothing has been clicked yet: the caller keeps the event,
// follows the mouse and reports back through mouseDownTracked. In the other cases the press is
// already dealt with on return.
PicGridModel::MouseDownResult PicGridModel::mouseDown(const GridMouseEvent& event)
{
    if (!m_listora || !m_listora->getPicDataH())
        return {};
    m_clickedDataIndex = -1;
    m_clickeModifiers = 0;
    clearClickMarks();
    std::int32_t kind = kClickNothing;
    QRectF cell;
    const std::int32_t index = mGetClickInfo(event.point, &kind, &cell);
    // The click state has been reset by now, so a press on empty space or on an unfinished
    // thumbnail also ends what an earlier press left.
    if (index < 0 || kind == kClickNothing || m_listora->getPicDataH()[index].thumbState != kLoaded)
        return {};
    if (kind == kClickPicture && !event.fromMenu) {
        // The area is the full box for the largest picture, placed by its offsets within the cell,
        // not the fitted rectangle of this picture. As y grows upward, topLeft() is the cell's
        // lower left corner. A press in the cell but outside this box counts as a click at once.
        const QRectF area(
            cell.topLeft() + QPointF(m_layout.geometry().picHOffset, m_layout.geometry().picVOffset), m_maxPicSize);
        if (PointInRect(event.point, area))
            return {true, area};
    }
    mouseDownClick(event, index, kind);
    return {};
}

// Second half of a tracked press. With leftArea false the button was released inside the area and
// the press becomes a click; with leftArea true a drag begins, and the index of the picture under
// the press is returned. -1 tells the caller that there is nothing to drag.
std::int32_t PicGridModel::mouseDownTracked(const GridMouseEvent& press, bool leftArea)
{
    if (!m_listora || !m_listora->getPicDataH())
        return -1;
    std::int32_t kind = kClickNothing;
    const std::int32_t index = mGetClickInfo(press.point, &kind, nullptr);
    // The list may have changed while the mouse was followed.
    if (index < 0 || kind != kClickPicture || m_listora->getPicDataH()[index].thumbState != kLoaded)
        return -1;
    if (!leftArea) {
        mouseDownClick(press, index, kind);
        return -1;
    }
    PicData& record = m_listora->getPicDataH()[index];
    // Dragging an unselected picture makes it the whole selection, while dragging a selected one
    // leaves the selection alone, so that all selected pictures travel together.
    if (!record.selected) {
        mClearAllSelection();
        record.selected = 1;
        display();
    }
    return index;
}

void PicGridModel::mouseDownClick(const GridMouseEvent& event, std::int32_t index, std::int32_t kind)
{
    {
        // The lock ends with this block, before mouseUp, whose singleClick takes a lock of its
        // own.
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        m_clickeModifiers = event.modifiers;
        m_clickedDataIndex = index;
        // Without Command or Shift the other pictures lose their selection, and just the cells
        // that changed are redrawn. The clicked record is left to singleClick.
        if (!(event.modifiers & (kCommandKeyMask | kShiftKeyMask))) {
            for (std::int32_t i = 0; i < m_listora->numOfItems(); ++i) {
                if (i != index && records[i].selected) {
                    records[i].selected = 0;
                    setNeedsDisplay(itemCellRect(i));
                }
            }
        }
        if (kind == kClickPicture) {
            records[index].picPressed = 1;
            m_clickeModifiers = event.modifiers;
        } else {
            records[index].checkBoxPressed = 1;
        }
    }
    // The click acts now; the real mouse-up later only ends it again.
    mouseUp(event);
}

void PicGridModel::mouseUp(const GridMouseEvent& event)
{
    if (!m_listora || !m_listora->getPicDataH())
        return;
    // An x of -1 means that no drag is under way; mouseDragged tests for it to recognise the first
    // move.
    m_trackingStartPos = QPointF(-1, -1);
    // A rubber band was drawn, so this release ends it and is not treated as a click. The pictures
    // are added to the selection, which mouseDragged had emptied when the drag began. The size is
    // set back to zero so that the next release is a click again.
    if (m_trackingRect.width() != 0 || m_trackingRect.height() != 0) {
        PicData* records = m_listora->getPicDataH();
        for (const std::int32_t index : mGetObjectsInRect(m_trackingRect))
            records[index].selected = 1;
        display();
        m_trackingRect.setSize(QSizeF(0, 0));
        return;
    }
    // Without the browser's neighbours no film scan can be running.
    const PicGridNeighbours* around = neighbours();
    // While a film scan is running a click has no effect, though the band selection above still
    // works.
    if (core::gMFPGlobal.MediaMode == core::kMediaFilm && around && around->mGetNowScanning())
        return;

    std::int32_t kind = kClickNothing;
    QRectF cell;
    const std::int32_t index = mGetClickInfo(event.point, &kind, &cell);
    // Forgets the unreadable picture of an earlier click; singleClick sets the index again if this
    // one is unreadable too.
    m_troubledClickIndex = -1;
    if (index < 0 || kind == kClickNothing || m_listora->getPicDataH()[index].thumbState != kLoaded) {
        clearClickMarks();
        return;
    }
    const PicData& record = m_listora->getPicDataH()[index];
    // The release must be on the record that was pressed. On a picture it needs the picture mark,
    // while on a check box either mark will do. When the real release follows a click that has
    // already acted, the marks are gone, so this is false and the click does not count twice.
    const bool fits = index == m_clickedDataIndex &&
        (kind == kClickPicture ? bool(record.picPressed) : (record.checkBoxPressed || record.picPressed));
    if (fits) {
        // The first click of the pair has already acted as a single click; the second opens the
        // detail view in place of toggling anything. An unreadable picture goes to singleClick
        // even on a double click.
        if (event.clickCount == 2 && record.isValid()) {
            setNeedsDisplay(cell);
            display();
            if (platform::mfpInspektaDelegate* inspekta = mfpPicViewManage::shared().inspektaDelegate())
                inspekta->setViewMode(0);
            if (PicGridNeighbours* around = neighbours())
                around->mAct_Detail(this, m_clickedDataIndex, false, nullptr, nullptr);
        } else {
            singleClick(event, index, kind);
        }
    }
    clearClickMarks();
    m_clickeModifiers = 0;
    // The totals are passed on even when the click did not fit.
    if (PicGridNeighbours* around = neighbours())
        around->mSetItemEntryNum(mGetNumOfItem(), mGetNumOfCheckedItem());
}

// Applies a click to the record: first the check mark, then the selection, then a Shift range. It
// reads m_clickeModifiers, so mouseUp may clear them only after this call.
void PicGridModel::singleClick(const GridMouseEvent& event, std::int32_t index, std::int32_t kind)
{
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    PicData& record = records[index];
    const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
    const PicGridNeighbours* around = neighbours();
    if (around && (mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm)) {
        // The trimming button shows as pushed when the clicked picture has a trim rectangle
        // smaller than the full picture.
        if (core::mfpStaticTextButton* trimming = around->mGetViewCntrl_Trimming())
            trimming->mSetButtonTogglePushed(!record.trimRect.isFull());
        if (core::mfpStaticTextButton* correction = around->mGetColorCorrectButton())
            correction->mSetButtonTogglePushed(false);
    }
    if (!record.isValid()) {
        // An unreadable picture keeps its marks and adds nothing to a range.
        m_lastSelectedDataIndex = 0;
        m_troubledClickIndex = index;
        return;
    }
    // A click on the picture can check it but not uncheck it: a checked picture clicked there
    // stays checked. The check box and the menu switch it both ways.
    if (event.fromMenu || !record.checked || kind == kClickCheckBox)
        record.checked = !record.checked;
    handToImageList(index);
    // Command flips the selection of this one picture; other clicks select it.
    record.selected = (m_clickeModifiers & kCommandKeyMask) ? !record.selected : 1;
    setNeedsDisplay(itemCellRect(index));

    // Shift adds the span between the previous click and this one. With the anchor at 5, a click
    // on 2 selects 2 to 5, leaving out unreadable pictures. The clamp covers a list that has
    // shrunk since: an anchor of 9 in a list of 6 becomes 5.
    if ((m_clickeModifiers & kShiftKeyMask) && m_lastSelectedDataIndex != -1) {
        const std::int32_t anchor = std::clamp(m_lastSelectedDataIndex, 0, count - 1);
        const std::int32_t from = std::min(index, anchor);
        const std::int32_t to = std::max(index, anchor);
        bool changed = false;
        for (std::int32_t i = from; i <= to; ++i) {
            if (records[i].isValid() && !records[i].selected) {
                records[i].selected = 1;
                changed = true;
            }
        }
        if (changed)
            display();
    }
    // Each valid click moves the anchor, Shift clicks included: after clicks on 2, Shift 5 and
    // Shift 8, the last range runs from 5 to 8, and 2 to 5 stay selected.
    m_lastSelectedDataIndex = index;
    mSendSelectedItemInfoToTreeView(index);
}

// A checked record joins the image list, an unchecked one leaves it.
void PicGridModel::handToImageList(std::int32_t index)
{
    PicGridNeighbours* around = neighbours();
    // Without neighbours the check mark still changes in the grid, but no image list hears of it.
    if (!around)
        return;
    PicData& record = m_listora->getPicDataH()[index];
    if (record.checked)
        around->addImageToSelectedImageView(record);
    else
        around->removeImageFromSelectedImageView(m_listora->path(index));
}

void PicGridModel::mouseDragged(const QPointF& point)
{
    if (!m_listora)
        return;
    // The first move only drops the old selection and fixes the starting corner; the band gets a
    // size from the second move on.
    if (m_trackingStartPos.x() == -1.0) {
        mClearAllSelection();
        m_trackingStartPos = point;
    } else {
        // With y growing upward, limits.bottom() is the upper edge. For bounds of 300 by 150 at
        // the origin, a drag from (50, 80) to (-10, 200) gives left 0, bottom 80, right 50 and top
        // 150, a band 50 wide and 70 high. When both points lie beyond the same edge the
        // difference turns negative and is held at 0.
        const QRectF limits = bounds();
        const double left = std::max(0.0, std::min(m_trackingStartPos.x(), point.x()));
        const double bottom = std::max(0.0, std::min(m_trackingStartPos.y(), point.y()));
        const double right = std::min(limits.right(), std::max(m_trackingStartPos.x(), point.x()));
        const double top = std::min(limits.bottom(), std::max(m_trackingStartPos.y(), point.y()));
        m_trackingRect = QRectF(left, bottom, std::max(0.0, right - left), std::max(0.0, top - bottom));
    }
    display();
}

void PicGridModel::keyDown(QChar character)
{
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    if (!records)
        return;
    bool changed = false;
    if (character == u' ') {
        platform::ListoraLock lock(m_listora);
        // Each selected record is flipped by itself, so a mixed selection stays mixed: checked and
        // unchecked become unchecked and checked.
        for (std::int32_t i = 0; i < count; ++i) {
            if (!records[i].selected)
                continue;
            records[i].checked = !records[i].checked;
            handToImageList(i);
            changed = true;
        }
    } else if (character == u'a') {
        // Takes in the unloaded and unreadable records too, unlike a rubber band.
        for (std::int32_t i = 0; i < count; ++i)
            records[i].selected = 1;
        changed = true;
    }
    if (changed)
        display();
}

} // namespace pictureview
