// Setting a grid up for its media mode, search results and the small
// services the controllers ask of a grid.
#include "core/alerts/controls/StaticTextButton.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"

namespace pictureview {

using platform::PicData;

namespace {

constexpr int kRedrawDelayMs = 100;

// Goes by the global media mode, not by the mode the grid was set up with.
bool scannerMediaMode()
{
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    return mode == core::kMediaDocument || mode == core::kMediaFilm;
}

} // namespace

void PicGridModel::mInitPicData(std::int32_t mediaMode, platform::CIngesta* cacheObj, std::int32_t entry)
{
    m_mode = mediaMode;
    m_invalidCacheCheckIndex = 0;
    m_separateMode = 0;
    // A mode without a case here only gets the three fields above set; its frame, list and rows
    // stay as they are.
    switch (mediaMode) {
    case core::kMediaDocument: mInitPicData_BOOK(); break;
    case core::kMediaFilm: mInitPicData_FILM(); break;
    case core::kMediaMemoryCard:
    case core::kMediaDisk: mInitPicData_FromCCacheDB(cacheObj, entry); break;
    default: break;
    }
}

void PicGridModel::mInitPicData_BOOK()
{
    // Inside a scroll view the visible part gives the size; a grid standing alone uses its content
    // size. No list or rows are made here.
    const QSizeF size = m_inScrollView ? m_visibleRect.size() : m_contentViewSize;
    m_frame = QRectF(QPointF(0, 0), size);
    scrollPoint(QPointF(0, 0));
    refreshVisibleBounds();
    m_contentViewSize = m_frame.size();
    m_split1Size = m_layout.cellSize();
    m_maxPicSize = m_layout.pictureBoxSize();
}

void PicGridModel::mInitPicData_FromCCacheDB(platform::CIngesta* cacheObj, std::int32_t entry)
{
    // Without an import object the grid keeps its present list and rows.
    if (!cacheObj)
        return;
    mExe_SetViewPartBaseSize();
    m_split1Size = m_layout.cellSize();
    m_maxPicSize = m_layout.pictureBoxSize();
    // Must come before buildPlainRows, which divides the records by this column count.
    m_numOfListHori = columnsForWidth(m_frame.width());

    mFlushLineImage();
    m_rows.clear();
    m_hasRowTable = false;
    resetLoader(false);
    m_storageCache = cacheObj;
    // mAnalyzePics_FromStrage reads this entry when it makes the list, so it has to be set first.
    m_numOEntry = entry;
    mAnalyzePics_FromStrage();

    buildPlainRows(m_listora->numOfItems(), 0);
    const double contentHeight = double(m_rows.size()) * m_split1Size.height();
    const QSizeF visible = m_inScrollView ? m_visibleRect.size() : m_contentViewSize;
    // The frame is never shorter than the visible part: 3 rows of 100 in a view 500 high give a
    // frame of 500, not 300.
    m_frame = QRectF(0, 0, visible.width(), std::max(contentHeight, visible.height()));
    m_contentViewSize = m_frame.size();
    scrollPoint(QPointF(0, m_frame.height()));
    refreshVisibleBounds();
    computeItemRects();
}

void PicGridModel::mAnalyzePics_FromStrage()
{
    // The grid's own list for its import object replaces the one before it.
    platform::OSErr ignored = platform::noErr;
    auto list = std::make_unique<platform::Listora>(m_numOEntry, &ignored, this);
    // `m_listora` is pointed at the new list before the move below destroys the old one, so it
    // does not dangle in between.
    m_listora = list.get();
    m_ownList = std::move(list);
}

void PicGridModel::reLoadListora()
{
    if (!m_listora)
        return;
    m_listora->setParentView(this);
    platform::Listora::setCurrentListora(m_listora);
}

bool PicGridModel::mAddFiles(const QStringList& paths, std::int32_t sortKind)
{
    if (!m_listora)
        return false;
    QStringList taken;
    std::vector<std::int32_t> cacheIndexes;
    for (const QString& path : paths) {
        const std::int32_t before = m_storageCache ? m_storageCache->Count() : 0;
        // Without an import object every path is skipped and the method returns false.
        if (!m_storageCache || !m_storageCache->QueryIncludedFile(path.toStdString()))
            continue;
        // Each result's record must address its own entry of the import object.
        const std::int32_t index = m_storageCache->Count() > before ? before : cacheIndexOf(path);
        // The count tells whether the query added an entry. Going from 5 to 6 means the file is
        // entry 5; a count still at 5 means an accepted file was there already, and its entry is
        // looked up by path.
        if (index < 0)
            continue;
        taken.push_back(path);
        // Grows in step with `taken`, so position i in both means the same file.
        cacheIndexes.push_back(index);
        if (!m_lastSearchedFiles.contains(path))
            m_lastSearchedFiles.push_back(path);
    }
    if (taken.isEmpty())
        return false;
    std::vector<platform::FSSpec> files(std::size_t(taken.size()));
    for (qsizetype i = 0; i < taken.size(); ++i)
        platform::mfp_File_MakeFSSpecFromPathNSStr(taken[i], files[std::size_t(i)]);
    // The count before adding is the index of the first new record. The loop below also stops at
    // the list's end, in case fewer records than files were added.
    const std::int32_t first = m_listora->numOfItems();
    m_listora->addSearchedFiles(files, std::int32_t(files.size()));
    PicData* records = m_listora->getPicDataH();
    for (std::size_t i = 0; i < cacheIndexes.size() && first + std::int32_t(i) < m_listora->numOfItems(); ++i)
        records[first + std::int32_t(i)].cacheIndex = cacheIndexes[i];
    // A burst of results is shown at once, 0.1 s after its first one.
    if (!m_window.isFlushWindowDisabled()) {
        // The disabled flush doubles as the mark of a pending redraw: later calls in the burst
        // find it set and start no second timer.
        m_window.setFlushWindowDisabled(true);
        m_window.runLater(kRedrawDelayMs, [this] { redraw(); });
    }
    // Comes after the cache indexes are stored, because sorting reads names and dates through them
    // and then moves the records. Drawing is left to the delayed redraw.
    mSort(sortKind, false);
    return true;
}

// Walks the entries one by one and skips those whose file cannot be read; -1 means no entry has
// this path.
std::int32_t PicGridModel::cacheIndexOf(const QString& path) const
{
    platform::FSSpec file;
    for (std::int32_t i = 0; m_storageCache && i < m_storageCache->Count(); ++i) {
        if (m_storageCache->GetFSSpecAt(i, 0, 0, file) == platform::noErr && file.qpath() == path)
            return i;
    }
    return -1;
}

void PicGridModel::mSetLastSearchedFiles(std::int32_t sortKind)
{
    // The copy keeps mAddFiles from walking the same member that it may append to.
    if (!m_lastSearchedFiles.isEmpty())
        mAddFiles(QStringList(m_lastSearchedFiles), sortKind);
}

void PicGridModel::redraw()
{
    // Flushing is enabled again before the display, which also lets the next burst start its own
    // timer.
    if (m_window.isFlushWindowDisabled()) {
        m_window.setFlushWindowDisabled(false);
        display();
    }
    setNeedsDisplay(bounds());
}

void PicGridModel::updatePicViewInfo()
{
    if (!m_listora)
        return;
    platform::ListoraLock lock(m_listora);
    const std::int32_t top = m_listora->selectedTopItem();
    // The top selected item can be missing or out of range, so it is checked before it is used as
    // an index below.
    if (top < 0 || top >= m_listora->numOfItems() || !scannerMediaMode())
        return;
    const PicGridNeighbours* around = neighbours();
    // The button shows as pushed when the top selected picture's trim rectangle covers less than
    // the full picture.
    if (core::mfpStaticTextButton* button = around ? around->mGetViewCntrl_Trimming() : nullptr)
        button->mSetButtonTogglePushed(!m_listora->getPicDataH()[top].trimRect.isFull());
}

void PicGridModel::mSetTrimmingButtonToggle(bool pushed)
{
    if (!scannerMediaMode())
        return;
    const PicGridNeighbours* around = neighbours();
    if (core::mfpStaticTextButton* button = around ? around->mGetViewCntrl_Trimming() : nullptr)
        button->mSetButtonTogglePushed(pushed);
}

void PicGridModel::mSetColorCorrectButtonToggle(bool pushed)
{
    if (!scannerMediaMode())
        return;
    const PicGridNeighbours* around = neighbours();
    if (core::mfpStaticTextButton* button = around ? around->mGetColorCorrectButton() : nullptr)
        button->mSetButtonTogglePushed(pushed);
}

void PicGridModel::mResizeImageNotified()
{
    // A hidden window skips the resize altogether; nothing is stored here to catch up on it later.
    if (m_window.isWindowVisible())
        mSizeSliderAct(std::nullopt, false);
}

} // namespace pictureview
