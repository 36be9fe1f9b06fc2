// Turning, mirroring and trimming the selected scanned pages. No file
// changes: the records carry the adjustments, which the drawing and the
// writers apply.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/fundora/FileUtil.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

namespace pictureview {

using platform::PicData;

// Passes only when a file reference can be made from the record's path; the reference itself is
// thrown away, as the callers need just the yes or no.
bool PicGridModel::selectedExistingFile(const PicData& record) const
{
    platform::FSSpec spec;
    return record.selected && !record.pathNSStr.isEmpty() &&
        platform::mfp_File_MakeFSSpecFromPathNSStr(record.pathNSStr, spec) == platform::noErr;
}

// The shared loop behind turning and mirroring: `adjust` changes a record in place, and what was
// derived from its old state is dropped afterwards. Without a list nothing happens, not even a
// redraw.
void PicGridModel::adjustSelected(const std::function<void(PicData&)>& adjust)
{
    if (!m_listora)
        return;
    {
        // The lock covers the whole walk, since `records` points straight into the list. It ends
        // with this block, before the flush and the redraw.
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
            PicData& record = records[i];
            if (!selectedExistingFile(record))
                continue;
            adjust(record);
            // The known size and the cached picture belong to the state before the adjustment.
            // They are cleared before the neighbours get the record, so these are handed the reset
            // values too.
            record.sizeKnown = 0;
            record.itemImage = QImage();
            if (PicGridNeighbours* around = neighbours())
                around->updatePicData(record.pathNSStr, record);
        }
    }
    mFlushLineImage();
    display();
}

void PicGridModel::turnSelected(std::int32_t quarterTurns)
{
    adjustSelected([&](PicData& record) {
        // Turns add up modulo 4: a page at 3 turned by 2 more ends at 1.
        record.quarterTurns = (record.quarterTurns + quarterTurns) % 4;
        // Width and height change places: the drawing makes the text again.
        removeToolTip(record);
        record.toolTipText = QString();
    });
}

// Toggles, so a second call undoes the first. An odd number of quarter turns swaps the picture's
// axes, so a page at 1 or 3 changes `mirrorV` and a page at 0 or 2 changes `mirrorH`.
void PicGridModel::mImageHoriInvert()
{
    adjustSelected([](PicData& record) {
        // The flag of the picture's own horizontal, whichever way it is turned.
        if (record.quarterTurns % 2 == 0)
            record.mirrorH = !record.mirrorH;
        else
            record.mirrorV = !record.mirrorV;
    });
}

// True means that a trim was cleared here. Opening the detail window for a new trim returns false,
// just like a refusal. Memory card and disk modes refuse silently, other modes besides document
// and film with a beep.
bool PicGridModel::mImageTrimming(bool trim)
{
    if (!m_listora || m_mode == core::kMediaMemoryCard || m_mode == core::kMediaDisk)
        return false;
    if (m_mode != core::kMediaDocument && m_mode != core::kMediaFilm) {
        beep();
        return false;
    }
    // A lone page is the target even when it is not selected; otherwise the topmost selected page
    // is. The range check below also catches a negative answer.
    const std::int32_t target = m_listora->numOfItems() == 1 ? 0 : mGetTopSelectedPicDataNum();
    if (target < 0 || target >= m_listora->numOfItems()) {
        beep();
        return false;
    }
    if (trim) {
        if (platform::mfpInspektaDelegate* detail = mfpPicViewManage::shared().inspektaDelegate())
            detail->setViewMode(0);
        // The current list is a program-wide setting. It points at this grid's list only while the
        // detail call runs and must be put back afterwards, or later users of the current list
        // would work on the wrong one.
        platform::Listora* previous = platform::Listora::currentListora();
        platform::Listora::setCurrentListora(m_listora);
        QRectF sourceBounds, trimBounds;
        if (PicGridNeighbours* around = neighbours())
            around->mAct_Detail(this, target, true, &sourceBounds, &trimBounds);
        platform::Listora::setCurrentListora(previous);
        // The detail window reports the trim through its notifications.
        return false;
    }
    {
        platform::ListoraLock lock(m_listora);
        PicData& record = m_listora->getPicDataH()[target];
        // The old trim is kept in `prevTrimRect` before the default ratio replaces it.
        record.prevTrimRect = record.trimRect;
        record.trimRect = platform::TrimRatio {};
        removeToolTip(record);
        record.toolTipText = QString();
        // This comes before the path may be rewritten below, so the neighbours are called with the
        // path the record has held so far.
        if (PicGridNeighbours* around = neighbours())
            around->updatePicData(record.pathNSStr, record);
        platform::FSSpec spec;
        if (record.selected && !record.pathNSStr.isEmpty() &&
            platform::mfp_File_MakeFSSpecFromPathNSStr(record.pathNSStr, spec) == platform::noErr) {
            // The path is made anew from the file reference; a null result leaves the old path in
            // place.
            const QString path = platform::mfp_File_MakePathNSStrFromFSSpec(spec);
            if (!path.isNull())
                record.pathNSStr = path;
            record.fileSpec = spec;
        }
        record.sizeKnown = 0;
        record.itemImage = QImage();
    }
    mFlushLineImage();
    display();
    return true;
}

void PicGridModel::mAddScanningFiles(const std::vector<platform::FSSpec>& files, std::int32_t count)
{
    if (!m_listora)
        return;
    // Success rebuilds the scanning images; a failure only reports the current item and checked
    // counts to the neighbours.
    if (m_listora->addScanningFiles(files, count) == platform::noErr) {
        mRefreshScanningImages();
        return;
    }
    if (PicGridNeighbours* around = neighbours())
        around->mSetItemEntryNum(m_listora->numOfItems(), m_listora->numOfCheckedItems());
}

} // namespace pictureview
