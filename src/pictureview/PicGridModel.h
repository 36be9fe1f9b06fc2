#pragma once

#include "pictureview/PicGridCellLayout.h"
#include "pictureview/PicGridLoadStep.h"
#include "pictureview/PicGridOrder.h"
#include "pictureview/PicGridPainter.h"
#include "pictureview/PicGridRowImages.h"
#include "pictureview/PicGridToolTips.h"
#include "pictureview/PicGridWindow.h"
#include "pictureview/ViewKeepEntry.h"
#include "platform/classic/DateTime.h"
#include "platform/listora/Listora.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTimer;

namespace platform {
class CIngesta;
class ThumbnailDecode;
} // namespace platform

namespace pictureview {

class PicGridNeighbours;

// The thumbnail grid without its widget: the bound picture list, the row
// table, geometry in the grid's own coordinates (y grows upwards, the first
// row lies at the top), sorting and grouping, jumps, the validity check and
// relayout. It joins the parts that work on its records: the load step
// (PicGridLoadStep), the painter (PicGridPainter) and the tool-tip texts
// (PicGridToolTips). The widget wraps it, keeps the viewport below in step
// with its scroll view and flips once when painting.
class PicGridModel {
    friend class PicGridLoadStep;
    friend class PicGridPainter;

public:
    // `window` shows the grid and must outlive it.
    explicit PicGridModel(PicGridWindow& window);
    virtual ~PicGridModel();
    PicGridModel(const PicGridModel&) = delete;
    PicGridModel& operator=(const PicGridModel&) = delete;

    // ---- The viewport: the grid's frame and the scroll view's visible part.
    // `initWithFrame`: bounds, level geometry and columns from `frame`.
    void initWithFrame(const QRectF& frame);
    void setInScrollView(bool inScrollView) { m_inScrollView = inScrollView; }
    // The scroll view's visible rectangle in grid coordinates (its size is
    // also the superview's size).
    void setVisibleRect(const QRectF& visible) { m_visibleRect = visible; }
    // The scroll view was resized: the grid's width follows it, as the
    // widget's autoresizing does, and the visible part keeps its place.
    void resizeViewport(const QSizeF& size);
    QRectF visibleRect() const { return m_visibleRect; }
    QRectF frame() const { return m_frame; }
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }
    // Scrolls so that `point` is the visible rectangle's origin, kept inside the grid.
    void scrollPoint(const QPointF& point);

    // The window that shows the grid.
    PicGridWindow& window() const { return m_window; }
    // Draws the whole grid at once, as its records now are.
    void display();
    // Marks a part of the grid (its own coordinates) for redrawing.
    void setNeedsDisplay(const QRectF& rect);
    // Takes the record's tool-tip rectangle away.
    void removeToolTip(platform::PicData& record);

    // ---- The bound list and counts.
    platform::Listora* mGetListora() const { return m_listora; }
    void mSetListora(platform::Listora* list) { m_listora = list; }
    platform::PicData* mGetPicDataH(std::int32_t* count);
    std::int32_t mGetTopSelectedPicDataNum() const;
    std::int32_t mGetNumOfItem() const;
    std::int32_t mGetNumOfCheckedItem() const;
    std::int32_t mGetNumOfSelectedItem() const;
    std::int32_t mGetNumOfValidItem() const;
    bool mQueryAllItemsInvalid() const;
    bool mIsCacheDBInvalid(std::int32_t* numOfValidCheckedData, std::int32_t* numOfValidSelectedData);
    bool mExistScanCache(std::int32_t index);
    void mDelete1LineImage(std::int32_t row);
    void mFlushLineImage();
    void mKillThreads(int /*ignored*/) { }
    void mRemoveAllToolTips();
    bool queryScanDraw() const { return false; }

    // ---- Geometry.
    void mExe_SetViewPartBaseSize();
    void mGetItemRectInfo(std::int32_t index, const QSizeF* srcSize, bool picIsOrgSize, QRectF& resultRect,
        QRectF& resultPicRect, QRectF& checkBoxRect) const;
    void mGetPicDestRect(
        const QSizeF* size, bool picIsOrgSize, const QRectF& destArea, QRectF& resultRect, QRectF& checkBoxRect) const;
    void mGetItemDestRect(std::int32_t index, QRectF& itemDestRect) const;
    QRectF mGetVisibleBounds() const { return m_visibleBounds; }
    void mRequireMoreQuality();
    // Columns for a grid `width` points wide at the current level: at least 1, at most 50.
    std::int32_t columnsForWidth(double width) const;

    // ---- Rows, grouping, sorting and jumps.
    void mSort(std::int32_t sortKind, bool draw);
    double mMakeViewKeepHEntry(platform::PicData* records, const QVariantList* container);
    static bool mIsSeparator(const platform::DateTimeRec& date, const platform::DateTimeRec& testDT,
        std::int32_t category, std::int32_t testCategory, std::int32_t separateMode)
    {
        return IsGroupBoundary(date, testDT, category, testCategory, separateMode);
    }
    bool mIsSeparator(const platform::DateTimeRec& date, const platform::DateTimeRec& testDT, std::int32_t category,
        std::int32_t testCategory) const
    {
        return mIsSeparator(date, testDT, category, testCategory, m_separateMode);
    }
    double mCalcContentHeight() const;
    void mSetEnabledLabel(bool enabled) { m_hasLabel = enabled; }
    void mChangeSeparateMode(std::int32_t mode) { m_separateMode = mode; }
    const QStringList& mGetDateArrayForTreeView() const { return m_dateArrayForTreeView; }
    void setSearchResultLabel(bool hasLabel) { m_hasSearchResultLabel = hasLabel; }
    bool hasSearchResultLabel() const { return m_hasSearchResultLabel; }

    void mSetHistoryContainer(const QVariantList* container, std::int32_t sortKind);
    void mGetHistoryInfoFromContainer(std::int32_t index, platform::PicData* records, const QVariantList& container);
    // (date text, path) pairs of the date dictionaries of one history group.
    static std::vector<std::pair<QString, QString>> mGetFilePathsFromContainer(const QVariantList& dates);
    void mSortHistoryContainer(std::vector<platform::PicData*>& records, std::int32_t sortKind);

    std::vector<platform::DateTimeRec> mGetDateList() const;
    QVariantList mGetHistoryList(std::int32_t* count) const;

    void mJumpToItem(std::int32_t index);
    void mJumpToSelectedItem();
    void mDateJump(std::int32_t separatorNumber);

    std::optional<QVariantMap> mGetSelectedItemInfo(std::int32_t index) const;
    void mSendSelectedItemInfoToTreeView(std::int32_t index);
    // The same, from a delayed call that carries the index as a number.
    void mDelaySendSelectedItemInfoToTreeView(std::int32_t index) { mSendSelectedItemInfoToTreeView(index); }
    bool mSelectFirstItem(std::int32_t* index);
    std::int32_t mGetLastClickedPicDataNum() const { return m_clickedDataIndex; }
    // The picture the last click hit when it cannot be shown (-1 none): the
    // status bar then says why.
    std::int32_t troubledClickedItem() const { return m_troubledClickIndex; }
    void setLastClickedPicDataNum(std::int32_t index) { m_clickedDataIndex = index; }
    void mResolvePathAndName(platform::PicData& record);

    // ---- Pages of a scan.
    void mAddScanningImage(const QImage& page, std::int32_t imageID);
    void mRefreshScanningImages();
    void mResolveScanningImage(const platform::FSSpec& file, std::int32_t imageID);
    // A listed page's thumbnail came after it: the page (by its scan ID
    // while it waits for one, else by its file) shows it from now on. NO
    // when the grid does not hold the page (any more).
    bool mSetScanningThumbnail(const platform::FSSpec& file, std::int32_t imageID, const QImage& thumbnail);
    // A listed page's thumbnail is being read elsewhere: the page is drawn as
    // a placeholder until mSetScanningThumbnail brings it (a null thumbnail
    // has the page read when it is drawn).
    void mAwaitScanningThumbnail(std::int32_t imageID);
    void mSortScanningImage(const QImage& page, std::int32_t imageID, std::int32_t sortOffset);
    void mDeleteScanningImages(std::int32_t keep);

    // ---- Size level, frame and clearing.
    // A null level is a frame change; a level is the size control's value.
    void mSizeSliderAct(std::optional<std::int32_t> sliderLevel, bool updateDatePop, bool forJumpAction = false);
    QRectF mSetPicViewFrame(double contentHeight, bool needsToChangeWidth);
    void mClearContent();
    void mSetContinueStatus(bool status) { m_continueStatus = status; }

    // ---- Tool-tip texts.
    void mSetToolTipToData(platform::PicData* records, std::int32_t index)
    {
        PicGridToolTips::setFromImport(records, index, m_mode, m_storageCache);
    }
    void mGetToolTip(platform::PicData* records, std::int32_t index)
    {
        PicGridToolTips::setFromFile(records, index, m_mode);
    }

    // ---- State the other parts of the grid read and set.
    std::int32_t mode() const { return m_mode; }
    void setMode(std::int32_t mode) { m_mode = mode; }
    void setStorageCache(platform::CIngesta* cache) { m_storageCache = cache; }
    platform::CIngesta* storageCache() const { return m_storageCache; }
    const std::vector<ViewKeepEntry>& rows() const { return m_rows; }
    bool hasRowTable() const { return m_hasRowTable; }
    std::int32_t numOfListHori() const { return m_numOfListHori; }
    QSizeF cellSize() const { return m_split1Size; }
    QSizeF maxPicSize() const { return m_maxPicSize; }
    QSizeF contentViewSize() const { return m_contentViewSize; }
    std::uint32_t listAge() const { return m_listAge; }
    bool threadCallBackBusy() const { return m_threadCallBackBusy; }
    void setThreadCallBackBusy(bool busy) { m_threadCallBackBusy = busy; }
    std::int32_t separateMode() const { return m_separateMode; }
    std::int32_t currentHistorySortKind() const { return m_currentHistorySortKind; }
    std::int32_t invalidCacheCheckIndex() const { return m_invalidCacheCheckIndex; }
    std::int32_t lastSelectedDataIndex() const { return m_lastSelectedDataIndex; }
    void setLastSelectedDataIndex(std::int32_t index) { m_lastSelectedDataIndex = index; }
    bool continueStatus() const { return m_continueStatus; }
    void setNeighbours(PicGridNeighbours* neighbours) { m_neighbours = neighbours; }

    // Cell geometry of the current level.
    using CellGeometry = PicGridCellGeometry;
    static CellGeometry GeometryForLevel(std::int32_t level) { return PicGridCellLayout::GeometryForLevel(level); }
    const CellGeometry& cellGeometry() const { return m_layout.geometry(); }
    QSizeF checkBoxSize() const { return m_layout.checkBoxSize(); }
    void setCheckBoxSize(const QSizeF& size) { m_layout.setCheckBoxSize(size); }

protected:
    // The grid's own neighbours if it was given some, else the installed ones;
    // null before the browser installs them.
    PicGridNeighbours* neighbours() const;
    void resetLoader(bool touchRecords);
    double rowHeight(const ViewKeepEntry& row) const;
    void buildPlainRows(std::int32_t count, std::int32_t firstRow, std::int32_t minRows = 0);
    void computeItemRects();
    void fillName(platform::PicData& record, bool failureInvalidates);
    void fillDate(platform::PicData& record);
    void scrollRowToTop(std::int32_t row, double height);
    void refreshVisibleBounds() { m_visibleBounds = m_visibleRect; }
    void finishScanningRows(double contentHeight);
    std::uint32_t ticks() const;

private:
    PicGridWindow& m_window;
    // PicView
    platform::Listora* m_listora = nullptr;
    std::vector<ViewKeepEntry> m_rows;
    bool m_hasRowTable = false;
    bool m_viewKeepBusy = false;
    std::int32_t m_invalidCacheCheckIndex = 0;
    std::int32_t m_numOfListHori = 0;

    // The grid
    std::int32_t m_mode = 0;
    PicGridCellLayout m_layout;
    QSizeF m_split1Size;
    QSizeF m_maxPicSize;
    QSizeF m_contentViewSize;
    std::int32_t m_clickedDataIndex = 0;
    std::int32_t m_troubledClickIndex = -1;
    std::int32_t m_lastSelectedDataIndex = 0;
    platform::CIngesta* m_storageCache = nullptr;
    bool m_continueStatus = false;
    QRectF m_visibleBounds;
    bool m_threadCallBackBusy = false;
    std::uint32_t m_listAge = 0;
    bool m_hasLabel = false;
    std::int32_t m_separateMode = 0;
    QStringList m_dateArrayForTreeView;
    QVariantList m_historyContainer;
    bool m_hasHistoryContainer = false;
    std::int32_t m_currentHistorySortKind = -1;
    bool m_sizeSliderActBusy = false;
    QSizeF m_lastSuperViewSize;
    bool m_hasSearchResultLabel = false;

    // The viewport
    QRectF m_frame;
    QRectF m_visibleRect;
    bool m_inScrollView = true;

    PicGridNeighbours* m_neighbours = nullptr;

    // Mouse, keys and menu ------------------------------------------------
public:
    // Modifier flags of a mouse event; Control is the command key.
    static constexpr std::uint32_t kShiftKeyMask = 1u << 0;
    static constexpr std::uint32_t kCommandKeyMask = 1u << 1;
    // Click kinds of the hit test.
    enum ClickKind : std::int32_t { kClickNothing = 0, kClickPicture = 1, kClickCheckBox = 2 };

    // A mouse event as the rules see it; the point is in grid coordinates.
    struct GridMouseEvent {
        QPointF point;
        std::uint32_t modifiers = 0;
        std::int32_t clickCount = 1;
        bool fromMenu = false; // the context menu's stored right-mouse event
    };
    // What a mouse-down leaves to the widget: follow the mouse while it stays
    // in `pictureArea`, then call mouseDownTracked.
    struct MouseDownResult {
        bool track = false;
        QRectF pictureArea;
    };
    // The context menu's flags for updateMenuItem.
    struct MenuFlags {
        bool hasItems = false;
        bool hasTarget = false;
        bool hasSelected = false;
    };
    struct MenuItemState {
        bool enabled = false;
        QString titleKey;
    };
    static constexpr std::int32_t kMenuTags[] = {11, 21, 22, 23, 24, 32, 33, 41, 51};

    std::int32_t mGetClickInfo(const QPointF& point, std::int32_t* clickKindCode, QRectF* clickItemRect) const;
    std::vector<std::int32_t> mGetObjectsInRect(const QRectF& rect) const;
    MouseDownResult mouseDown(const GridMouseEvent& event);
    // The press of mouseDown was released inside its picture area
    // (`leftArea` NO: the click goes on) or left it first (YES: the pressed
    // picture is made the selection when it was not selected; answers the
    // record to drag, -1 none).
    std::int32_t mouseDownTracked(const GridMouseEvent& press, bool leftArea);
    void mouseUp(const GridMouseEvent& event);
    void mouseDragged(const QPointF& point);
    // The first character of a key event: space and "a" act, others do nothing.
    void keyDown(QChar character);
    void mClearAllSelection();
    // The rubber band in grid coordinates; empty when none.
    QRectF trackingRect() const { return m_trackingRect; }
    std::uint32_t clickeModifiers() const { return m_clickeModifiers; }

    // Drags: the records a drag carries (every selected one, in list order)
    // are remembered until mEndDrag.
    const std::vector<platform::PicData>& mBeginDrag();
    void mEndDrag() { m_draggingInfo.reset(); }
    bool isDragging() const { return m_draggingInfo.has_value(); }
    // The picture shown for a dragged record: its thumbnail, else its cell
    // image; null when it has neither (no drag then).
    QImage mDragPicture(std::int32_t index) const;
    // The image list took a drop from `source` naming `itemIDs`: when the
    // source is this grid during its drag, every record sharing a dragged ID
    // is checked and the dragged copy handed to the image list. IDs not
    // dragged are ignored.
    void draggedImagesToSelectedImageView(const PicGridModel* source, const std::vector<std::int32_t>& itemIDs);

    // The context menu: selects the picture under the mouse and keeps its
    // path and the event for the items.
    MenuFlags menuForEvent(const GridMouseEvent& event);
    // Enabling and title key of the item with `tag`; none for other tags.
    // `clipboardPath` is the clipboard's one local item, if any.
    std::optional<MenuItemState> updateMenuItem(std::int32_t tag, bool hasItems, bool hasTarget, bool hasSelected,
        const std::optional<QString>& clipboardPath) const;
    void menuButtonAction(std::int32_t tag);
    void performCopyAction(const QString& path);
    void performPasteAction();
    void performTrashAction(const QString& path);
    QString menuTargetPath() const { return m_menuTargetPath; }

private:
    void clearClickMarks();
    void mouseDownClick(const GridMouseEvent& event, std::int32_t index, std::int32_t kind);
    void singleClick(const GridMouseEvent& event, std::int32_t index, std::int32_t kind);
    void handToImageList(std::int32_t index);
    QRectF itemCellRect(std::int32_t index) const;
    void beep();

    std::uint32_t m_clickeModifiers = 0;
    QRectF m_trackingRect;
    QPointF m_trackingStartPos {-1, -1};
    QString m_menuTargetPath;
    std::optional<GridMouseEvent> m_menuEvent;
    std::optional<std::vector<platform::PicData>> m_draggingInfo;
    // ---------------------------------------------------- Mouse, keys and menu

    // Drawing, thumbnail loading, set-up and page adjustments ---------------
public:
    // ---- Drawing. `painter` paints in widget coordinates: the grid's top
    // at y 0 (a grid point (x, y) lies at (x, frame height - y)).
    void drawRect(QPainter& painter, const QRectF& dirty) { m_painter.drawRect(painter, dirty); }
    void mDraw_DISK(QPainter& painter, const QRectF& dirty) { m_painter.drawRows(painter, dirty); }
    void mSetPDFIconIfNeed(QPainter& painter, const platform::PicData& record, const QRectF& cell) const
    {
        m_painter.drawPdfBadges(painter, record, cell);
    }
    // Marks a PDF record with its page count (one, or more).
    void mSetFlagIfReadPDF(std::int32_t index);
    QString labelText(const platform::PicData& record, std::int32_t index) const
    {
        return m_painter.labelText(record, index);
    }
    QString separatorText(const ViewKeepEntry& row) const { return m_painter.separatorText(row); }
    using CheckBoxArt = PicGridPainter::CheckBoxArt;
    static CheckBoxArt checkBoxArtFor(const platform::PicData& record)
    {
        return PicGridPainter::checkBoxArtFor(record);
    }
    std::vector<QRectF> pdfBadgeRects(const platform::PicData& record, const QRectF& cell) const
    {
        return m_painter.pdfBadgeRects(record, cell);
    }
    QRectF labelRect(const platform::PicData& record, const QRectF& cell) const
    {
        return m_painter.labelRect(record, cell);
    }
    const PicGridPainter& painter() const { return m_painter; }
    // The visible bounds the drawing and the loader work with.
    void setVisibleBoundsFromScrollView() { refreshVisibleBounds(); }

    // ---- Thumbnail loading and the row-image cache.
    void mIdle() { m_loadStep.idle(); }
    void mSetCacheDrawThread(std::int32_t index) { m_loadStep.request(index); }
    void mSetThread(std::int32_t index) { m_loadStep.request(index); }
    void drawTimer() { m_loadStep.tick(); }
    bool mCacheDrawThread(std::int32_t index, std::uint32_t listAge) { return m_loadStep.show(index, listAge); }
    void mSetCacheReadImage(
        ViewKeepEntry& row, std::int32_t index, bool /*updateView*/, const QImage& image, bool picIsOrgSize)
    {
        m_loadStep.drawIntoRow(row, index, image, picIsOrgSize);
    }
    void mSetAbortCacheReadThread(std::int32_t index) { m_loadStep.abort(index); }
    void mChangeVisibleThreadTask(std::int32_t index) { m_loadStep.becameVisible(index); }
    std::uint32_t mGetListAge() const { return m_listAge; }
    std::int32_t mNumOfReadingThread() const { return m_loadStep.readingCount(); }
    bool mThreadReadingCompleted() const { return m_loadStep.allRead(); }
    PicGridLoadStep& loadStep() { return m_loadStep; }
    void mCheckLineImageComplete(ViewKeepEntry& row) const;
    std::int16_t mSaveLineImage(const QImage& image, ViewKeepEntry& row);
    QRectF mGet1LineSrcRect() const;
    // Requests waiting for the load timer, oldest first: (record index, list age).
    const std::deque<std::pair<std::int32_t, std::uint32_t>>& loadQueue() const
    {
        return m_loadStep.queue().requests();
    }
    bool loadTimerStarted() const { return m_loadStep.queue().started(); }
    // The row images kept in memory in front of their files.
    PicGridRowImages& rowImageMemory() { return m_rowImages; }
    // The thumbnails the records hold, within their budget (tests lower it).
    PicGridThumbnails& thumbnailMemory() { return m_loadStep.thumbnails(); }
    // Waits for the workers decoding the next pictures, as the time between
    // two ticks would (tests and benchmarks drive the ticks themselves).
    void waitForThumbnailDecode() const { m_loadStep.waitForDecodes(); }
    // The pictures the loader shows next, at most `count`: the queued
    // requests, then the idle step's choices after them.
    std::vector<std::int32_t> nextToLoad(std::size_t count) const { return m_loadStep.nextToLoad(count); }
    // The decodes kept under way for them.
    const PicGridDecodes& decodesAhead() const { return m_loadStep.decodes(); }
    std::int32_t threadVisible() const { return m_loadStep.visibleTasks(); }
    std::int32_t threadInvisible() const { return m_loadStep.invisibleTasks(); }

    // The grid whose address a picture list keeps as its parent view; null
    // when `view` is no living grid.
    static PicGridModel* gridOfListParent(const void* view);

    // ---- Set-up per media mode and grid services.
    void mInitPicData(std::int32_t mediaMode, platform::CIngesta* cacheObj, std::int32_t entry);
    void mInitPicData_BOOK();
    void mInitPicData_FILM() { mInitPicData_BOOK(); }
    void mInitPicData_FromCCacheDB(platform::CIngesta* cacheObj, std::int32_t entry);
    void mAnalyzePics_FromStrage();
    void reLoadListora();
    bool mAddFiles(const QStringList& paths, std::int32_t sortKind);
    void mSetLastSearchedFiles(std::int32_t sortKind);
    void mResetSearchResult() { m_lastSearchedFiles.clear(); }
    void mSetHasSearchResultLabel(bool hasLabel) { setSearchResultLabel(hasLabel); }
    const QStringList& lastSearchedFiles() const { return m_lastSearchedFiles; }
    void updatePicViewInfo();
    void mSetTrimmingButtonToggle(bool pushed);
    void mSetColorCorrectButtonToggle(bool pushed);
    platform::CIngesta* mGetStorageCache() const { return m_storageCache; }
    void mSetNetworkFlag(bool network) { m_isNetwork = network; }
    bool mQuerryNetwok() const { return m_isNetwork; }
    void mResizeImageNotified();
    void redraw();

    // ---- Scanned pages: turns, mirrors and trimming.
    void mImageRotate_90Plus() { turnSelected(1); }
    void mImageRotate_90Minus() { turnSelected(3); }
    void mImageHoriInvert();
    bool mImageTrimming(bool trim);
    void mAddScanningFiles(const std::vector<platform::FSSpec>& files, std::int32_t count);

private:
    // The import object's entry of a search result it holds already; -1 when none.
    std::int32_t cacheIndexOf(const QString& path) const;
    void turnSelected(std::int32_t quarterTurns);
    // Applies `adjust` to every selected picture whose file exists; their
    // cell pictures and every row image are made again.
    void adjustSelected(const std::function<void(platform::PicData&)>& adjust);
    bool selectedExistingFile(const platform::PicData& record) const;
    ViewKeepEntry* rowHolding(std::int32_t index, std::int32_t* rowNumber = nullptr);

    // The row images of the last rows drawn, in front of their files.
    PicGridRowImages m_rowImages;
    bool m_isNetwork = false;
    QStringList m_lastSearchedFiles;
    std::unique_ptr<platform::Listora> m_ownList;
    std::int32_t m_numOEntry = 0;
    PicGridPainter m_painter {*this};
    // Last: its timer stops before anything it works on goes.
    PicGridLoadStep m_loadStep {*this};
    // --------------------------------- Drawing, thumbnail loading, set-up and page adjustments
};

} // namespace pictureview
