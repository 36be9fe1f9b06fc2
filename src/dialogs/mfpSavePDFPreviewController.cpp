/*
 * Holds two rows of thumbnails, the pictures to save and the pages of a PDF they are added to, and
 * keeps them labelled, ordered and loaded. The dialog calls changeMode for a kind; initPreviewView
 * builds the picture row from the checked records, and open() the page row from a chosen file.
 * Visible cells are marked as waiting, a clock tick turns the first of a row into a request, and
 * the deferred load runs only if that request still stands. _dataArray, the picture cells and
 * their labels go by position, so they must change together.
 */
#include "dialogs/mfpSavePDFPreviewController.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/MessageDlg.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/PageStripGeometry.h"
#include "dialogs/PageStripImages.h"
#include "dialogs/PageStripLabels.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/listora/Listora.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace dialogs {
namespace {

const QString kItemID = QStringLiteral("itemID");
const QString kSelected = QStringLiteral("selected");

// The first waiting cell of a row, -1 none.
int firstWaiting(const ThumbnailRow& row)
{
    for (int column = 0; column < row.numberOfColumns(); ++column) {
        if (row.cells[std::size_t(column)].loadingState() == kLoadWaiting)
            return column;
    }
    return -1;
}

// Visible cells of a row wait for their image, cells scrolled away stop
// waiting; finished cells never change.
void markVisible(ThumbnailRow& row, const strip::ColumnRange& visible)
{
    // When the view moves from columns 0-4 to 3-7, unfinished cells among 0-2 fall back to idle, 3
    // and 4 keep their state and idle cells among 5-7 start to wait. Going idle lets a cell wait
    // again when it returns.
    for (int column = 0; column < row.numberOfColumns(); ++column) {
        mfpSavePDFThumbnailCell& cell = row.cells[std::size_t(column)];
        const int state = cell.loadingState();
        if (visible.contains(column)) {
            if (state == kLoadIdle)
                cell.setLoadingState(kLoadWaiting);
        } else if (state == kLoadWaiting || state == kLoading) {
            cell.setLoadingState(kLoadIdle);
        }
    }
}

// Cells that wait or load go idle.
void withdraw(ThumbnailRow& row)
{
    for (mfpSavePDFThumbnailCell& cell : row.cells) {
        if (cell.loadingState() == kLoadWaiting || cell.loadingState() == kLoading)
            cell.setLoadingState(kLoadIdle);
    }
}

// A picture no larger than the main screen's visible height.
QImage fitToScreen(const QImage& image)
{
    // Without a screen the height counts as 0 and the picture stays as it is. With 1000 usable
    // rows a picture 3000 high becomes 1000 high with its proportions kept; a lower one is never
    // enlarged.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() : 0;
    if (height <= 0 || image.height() <= height)
        return image;
    return image.scaledToHeight(height, Qt::SmoothTransformation);
}

} // namespace

mfpSavePDFPreviewController::mfpSavePDFPreviewController(
    mfpSavePDFDlog& dialog, std::unique_ptr<mfpSavePDFImageMatrix> matrix)
    : m_dialog(dialog)
    , m_previewImageMatrix(matrix ? std::move(matrix) : std::make_unique<mfpSavePDFImageMatrix>())
    , m_clock(MakeQtStripClock())
{
    // Only this strip's own row moves its pages.
    m_arrangedObserver = platform::NotificationCenter::defaultCenter().addObserver(this,
        m_previewImageMatrix->arrangedNotification(), m_previewImageMatrix.get(),
        [this](const platform::Notification& notification) { thumbnailArranged(notification); });
    view.headerText = platform::LocalizedString("IDS_SAVEPDF_MSG_5");
    // A missing message panel counts as the answer 0, which changeMode treats as a refusal to
    // choose a PDF.
    m_messagePanel = [](const QString& message, const QString& ok, const QString& cancel) {
        core::mfpMessageDlgDelegate* panel = core::mfpMessageDlgDelegate::sharedMessageDlg();
        return panel ? panel->mStart(nullptr, message, ok, cancel) : 0;
    };
}

mfpSavePDFPreviewController::~mfpSavePDFPreviewController()
{
    // The observer's callback holds this object's address, so it must be gone before the object
    // is.
    platform::NotificationCenter::defaultCenter().removeObserver(m_arrangedObserver);
}

void mfpSavePDFPreviewController::setClock(std::unique_ptr<StripClock> clock)
{
    // The old clock is stopped first, since its ticks call into this object. The new one waits for
    // startTimer and must not be null, because startTimer and stopTimer use it untested.
    if (m_clock)
        m_clock->stop();
    m_clock = std::move(clock);
}

void mfpSavePDFPreviewController::setContentWidth(double width)
{
    view.contentWidth = width;
}

void mfpSavePDFPreviewController::redraw()
{
    if (changed)
        changed();
}

// ---- Modes -------------------------------------------------------------------

void mfpSavePDFPreviewController::changeMode(int kind, bool needReloadPreview)
{
    // A rebuild starts without a source PDF, so the one of an earlier run cannot be taken for this
    // run's choice.
    if (needReloadPreview)
        _sourcePDFPath.clear();
    // open() can replace the file name by one made from the chosen PDF, so the name typed for a
    // multi-page PDF is kept here. While the page row is shown, the field may already hold that
    // other name and must not be saved.
    if (m_dialog.prevSavePDFFileKind() == kKindMultiPDF && !view.addRowShown)
        _multiFileName = m_dialog.controls.fileName;
    switch (kind) {
    case kKindPDF:
        view.addHeader = false;
        m_dialog.controls.fileNameShown = false;
        m_dialog.controls.sigNameShown = true;
        m_dialog.focusSigName();
        view.headerText = platform::LocalizedString("IDS_SAVEPDF_MSG_5");
        view.footerText = platform::LocalizedString("IDS_SAVEPDF_MSG_8");
        break;
    case kKindMultiPDF:
        view.addHeader = false;
        m_dialog.controls.sigNameShown = false;
        m_dialog.controls.fileNameShown = true;
        m_dialog.focusFileName();
        if (!_multiFileName.isNull())
            m_dialog.controls.fileName = _multiFileName;
        view.headerText = platform::LocalizedString("IDS_SAVEPDF_MSG_6");
        view.footerText = platform::LocalizedString("IDS_SAVEPDF_MSG_9");
        break;
    case kKindAddPDF:
        // Answer 1 goes on to the file choice, and open() then sets up the view itself. After
        // another answer a valid PDF already shown stays in use; otherwise the pop-up returns to
        // the item before.
        if (m_messagePanel(platform::LocalizedString("IDS_SAVEPDF_MSG_23"),
                platform::LocalizedString("IDS_SAVEPDF_MSG_24"),
                platform::LocalizedString("IDS_SAVEPDF_MSG_25")) == 1) {
            open();
            return;
        }
        if (!_invalidPDF && view.addRowShown)
            return;
        backToPreviousMode();
        return;
    default: return;
    }
    // Set here as well because the calls below can return early, without pages or with a negative
    // width, and would leave the page row shown.
    view.addRowShown = false;
    // During a run only the geometry and the labels are adapted, which keeps the user's page order
    // and the loaded images.
    if (needReloadPreview) {
        initPreviewView();
    } else {
        resizeDocumentView(_checkedItems, 0);
        setPreviewMatrixText(kind);
    }
    redraw();
    // Reached for kKindPDF and kKindMultiPDF alone, so backToPreviousMode, which re-enters
    // changeMode with this item, cannot bring up the append question again.
    _lastMenuItem = m_dialog.controls.kindPop.selected;
}

void mfpSavePDFPreviewController::backToPreviousMode()
{
    if (_lastMenuItem >= 0) {
        m_dialog.controls.kindPop.selected = _lastMenuItem;
        m_dialog.mAct_ChangeFileKindPop();
    }
    // changeMode restores this name only for kKindMultiPDF, so it is done here for a return to
    // kKindPDF as well.
    if (!_multiFileName.isNull())
        m_dialog.controls.fileName = _multiFileName;
    m_dialog.refreshPanel();
    redraw();
}

// ---- Building the rows -------------------------------------------------------

int mfpSavePDFPreviewController::numberOfCheckedItems() const
{
    const platform::Listora* list = platform::Listora::currentListora();
    return list ? list->numOfCheckedItems() : 0;
}

void mfpSavePDFPreviewController::setupDataArray()
{
    // Stores indices, not records: with records 1 and 3 checked out of 0 to 3, positions 0 and 1
    // get the item IDs 1 and 3. The indices are looked up again when an image is loaded, so they
    // hold only while the list keeps its order.
    _dataArray.clear();
    platform::Listora* list = platform::Listora::currentListora();
    if (!list)
        return;
    const platform::ListoraLock lock(list);
    const platform::PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        if (records[i].checked)
            _dataArray.push_back(QVariantMap {{kItemID, int(i)}, {kSelected, false}});
    }
}

void mfpSavePDFPreviewController::initPreviewView()
{
    _checkedItems = std::max(numberOfCheckedItems(), 0);
    if (_checkedItems == 0) {
        // Nothing to order: no page order of an earlier run stays behind.
        _dataArray.clear();
        m_previewImageMatrix->removeAllColumns();
        m_previewTextMatrix.clear();
        return;
    }
    _previewThumbnailLoadingCount = 0;
    // With the request gone, a load already deferred for the old row finds no match and does
    // nothing.
    m_previewRequest.reset();
    m_previewImageMatrix->setDragging(false);
    m_previewImageMatrix->removeAllColumns();
    m_previewTextMatrix.clear();
    setupDataArray();
    // Counted again from the array, since the cells made below have to match its entries one for
    // one.
    _checkedItems = int(_dataArray.size());
    resizeDocumentView(_checkedItems, 0);
    for (int i = 0; i < _checkedItems; ++i) {
        mfpSavePDFThumbnailCell cell;
        cell.setPrepare(true);
        m_previewImageMatrix->cells.push_back(cell);
        m_previewTextMatrix << QString();
    }
    setPreviewMatrixText(m_dialog.savePDFFileKind());
    view.scrollX = 0;
    startPreviewThumbnailLoading();
}

// Needs _sourcePDFPages and the dialog's kind to be set already: the page count sizes the row and,
// for kKindAddPDF, makes the labels of the pictures go on after the PDF's pages.
void mfpSavePDFPreviewController::initAddView()
{
    _addThumbnailLoadingCount = 0;
    m_addRequest.reset();
    m_addImageMatrix.removeAllColumns();
    resizeDocumentView(_checkedItems, _sourcePDFPages);
    m_addTextMatrix = strip::PageLabels(_sourcePDFPages, 1);
    for (int i = 0; i < _sourcePDFPages; ++i) {
        mfpSavePDFThumbnailCell cell;
        cell.setPrepare(true);
        m_addImageMatrix.cells.push_back(cell);
    }
    setPreviewMatrixText(m_dialog.savePDFFileKind());
    redraw();
    startAddThumbnailLoading();
}

void mfpSavePDFPreviewController::resizeDocumentView(int newPages, int pdfPages)
{
    // A negative width leaves the whole geometry as it was. Otherwise each PDF page pushes the
    // picture row one cell width to the right, so 3 pages put it at kStripX plus 3 * kCellWidth; 0
    // pages hide the page row.
    const double width = strip::DocumentWidth(newPages, pdfPages, view.contentWidth);
    if (width < 0)
        return;
    view.documentWidth = width;
    view.addRowShown = pdfPages > 0;
    view.previewRowX = strip::kStripX + pdfPages * strip::kCellWidth;
    view.greyBorder = strip::GreyBorder(pdfPages);
    redraw();
}

// ---- Labels ------------------------------------------------------------------

void mfpSavePDFPreviewController::setPreviewMatrixText(int kind)
{
    // With a source PDF of 7 pages the pictures are numbered from 8 when appending; a new
    // multi-page PDF starts at 1. Labels belong to positions, not to pictures, so
    // arrangeCellPosition makes them anew after a move.
    if (kind == kKindPDF)
        setPreviewMatrixTextSequential(kind);
    else if (kind == kKindMultiPDF)
        setPageLabels(1);
    else if (kind == kKindAddPDF)
        setPageLabels(_sourcePDFPages + 1);
    redraw();
}

void mfpSavePDFPreviewController::setPageLabels(int firstPage)
{
    m_previewTextMatrix = strip::PageLabels(m_previewImageMatrix->numberOfColumns(), firstPage);
}

void mfpSavePDFPreviewController::setPreviewMatrixTextSequential(int /*kind*/)
{
    // The names depend on the stem, on the folder with today's subfolder if ticked, and on what
    // that folder already contains, so a change to one of these calls for new labels.
    const QString folder = DestinationText(m_dialog.mGetDestPath(), m_dialog.controls.todayBox.on, kTodaySave);
    m_previewTextMatrix = strip::SequentialNames(
        m_dialog.controls.sigName, m_previewImageMatrix->numberOfColumns(), strip::TakenInFolder(folder));
}

void mfpSavePDFPreviewController::checkSubDir()
{
    setPreviewMatrixText(m_dialog.savePDFFileKind());
}

void mfpSavePDFPreviewController::controlTextDidChange()
{
    setPreviewMatrixText(m_dialog.savePDFFileKind());
}

// ---- The PDF to add to ---------------------------------------------------------

QString mfpSavePDFPreviewController::chooseSourcePDF()
{
    // The PDFs to add to are usually among those saved before: the save folder first.
    const QString saveFolder = m_dialog.mGetDestPath();
    // The remembered folder is used when the save folder is empty or not an existing folder, and
    // the home folder when nothing has been opened yet.
    QString start = !saveFolder.isEmpty() && QFileInfo(saveFolder).isDir() ? saveFolder : m_lastOpenFolder;
    if (start.isEmpty())
        start = QDir::homePath();
    const QString chosen = m_dialog.host().chooseFile(start);
    if (!chosen.isEmpty())
        m_lastOpenFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

bool mfpSavePDFPreviewController::acceptSourcePDF(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return false;
    }
    // Said apart: unchecking other files would not help with an encrypted PDF.
    if (platform::CPDFImport::PDFQueryEncrypted(platform::FSSpec::fromPath(path))) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("ERR_MSG_PDF_ENCRYPTED"), {}, m_dialog.panel());
        return false;
    }
    if (!platform::CPDFImport::PDFQueryOriginal(platform::FSSpec::fromPath(path))) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_SAVEPDF_MSG_26"), {}, m_dialog.panel());
        return false;
    }
    return true;
}

void mfpSavePDFPreviewController::open()
{
    const QString path = chooseSourcePDF();
    if (path.isEmpty() || !acceptSourcePDF(path)) {
        // Keep a good PDF already shown; otherwise back to the kind before.
        if (!_invalidPDF && view.addRowShown)
            return;
        backToPreviousMode();
        return;
    }
    _invalidPDF = false;
    _sourcePDFPath = path;
    view.addHeader = true;
    view.footerText = platform::LocalizedString("IDS_SAVEPDF_MSG_10");
    m_dialog.controls.sigNameShown = false;
    m_dialog.controls.fileNameShown = true;
    m_dialog.focusFileName();
    view.sourcePDFPathText = path;
    const QFileInfo file(path);
    // completeBaseName drops only the last suffix: Plan.v2.PDF proposes Plan.v2_NEW. A file with
    // another suffix leaves the name field as it is.
    if (file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        m_dialog.controls.fileName = file.completeBaseName() + QStringLiteral("_NEW");
    _sourcePDFPages = std::max(platform::NSImageImporter::getPDFNumOfPages(platform::FSSpec::fromPath(path)), 0);
    initAddView();
    view.scrollX = strip::ScrollToLastPdfPage(_sourcePDFPages, view.documentWidth, view.contentWidth);
    // initAddView marked the cells for the old scroll position, so they are marked again after the
    // move.
    setWaitingStatusToVisibleCells();
    m_dialog.refreshPanel();
    redraw();
}

QString mfpSavePDFPreviewController::sourcePDFPath() const
{
    // The file is looked up at each call, so null means either that none was chosen or that it has
    // gone since.
    if (_sourcePDFPath.isEmpty() || !QFileInfo(_sourcePDFPath).isFile())
        return {};
    return _sourcePDFPath;
}

void mfpSavePDFPreviewController::invalidPDF()
{
    // With this flag a cancelled or refused choice in open() goes back to the earlier kind instead
    // of keeping the broken PDF.
    _invalidPDF = true;
    stopAddThumbnailLoading();
    for (mfpSavePDFThumbnailCell& cell : m_addImageMatrix.cells) {
        cell.setInvalid(true);
        cell.setLoadingState(kLoadDone);
    }
    redraw();
    core::mfp_Alert_StdOkAlert_NSStr(2,
        platform::LocalizedString("IDS_ERROR11_MSG_1").arg(QFileInfo(_sourcePDFPath).fileName()), {}, m_dialog.panel());
    open();
}

// ---- Loading -------------------------------------------------------------------

void mfpSavePDFPreviewController::startTimer()
{
    if (!m_clock->isRunning())
        m_clock->start([this] { firedByTimer(); });
}

void mfpSavePDFPreviewController::stopTimer()
{
    m_clock->stop();
}

void mfpSavePDFPreviewController::startPreviewThumbnailLoading()
{
    // While this is set, no tick can queue a load from a row whose item IDs are still being
    // assigned.
    _isPreviewThumbnailLoadCanceling = true;
    for (int i = 0; i < m_previewImageMatrix->numberOfColumns(); ++i)
        m_previewImageMatrix->cells[std::size_t(i)].setItemID(itemIDFromInfoArray(i), 0);
    setWaitingStatusToVisibleCells();
    setThumbnailSelectAt(0);
    redraw();
    _isPreviewThumbnailLoadCanceling = false;
}

void mfpSavePDFPreviewController::startAddThumbnailLoading()
{
    // Page numbers count from 1; loadAddThumbnail goes by the page and does not use the item ID.
    for (int i = 0; i < m_addImageMatrix.numberOfColumns(); ++i)
        m_addImageMatrix.cells[std::size_t(i)].setItemID(0, i + 1);
    setWaitingStatusToVisibleCells();
    redraw();
}

void mfpSavePDFPreviewController::stopPreviewThumbnailLoading()
{
    // Stays set until startPreviewThumbnailLoading, so an ended strip queues no more pictures. The
    // page row's flag is cleared at once, because another PDF may be opened in the same run.
    _isPreviewThumbnailLoadCanceling = true;
    withdraw(*m_previewImageMatrix);
    m_previewRequest.reset();
    _previewThumbnailLoadingCount = 0;
}

void mfpSavePDFPreviewController::stopAddThumbnailLoading()
{
    _isAddThumbnailLoadCanceling = true;
    withdraw(m_addImageMatrix);
    m_addRequest.reset();
    _addThumbnailLoadingCount = 0;
    _isAddThumbnailLoadCanceling = false;
}

void mfpSavePDFPreviewController::viewBoundsChanged(double x)
{
    view.scrollX = x;
    setWaitingStatusToVisibleCells();
}

void mfpSavePDFPreviewController::setWaitingStatusToVisibleCells()
{
    const double width = view.contentWidth;
    // Turns the scroll position into a distance from the picture row's start. A negative result
    // means that the row begins to the right of the view's left edge.
    const double previewX = view.scrollX - (view.addRowShown ? view.previewRowX : strip::kStripX);
    markVisible(*m_previewImageMatrix, strip::VisibleColumns(previewX, width, m_previewImageMatrix->numberOfColumns()));
    if (view.addRowShown)
        markVisible(m_addImageMatrix,
            strip::VisibleColumns(view.scrollX - strip::kStripX, width, m_addImageMatrix.numberOfColumns()));
}

void mfpSavePDFPreviewController::firedByTimer()
{
    if (!m_clock->modalPanelRunning())
        return;
    // The count allows one load per row at a time. Nothing is started during a drag, as the
    // columns may be about to change places.
    if (!_isPreviewThumbnailLoadCanceling && !m_previewImageMatrix->isDragging() &&
        _previewThumbnailLoadingCount == 0) {
        const int column = firstWaiting(*m_previewImageMatrix);
        if (column >= 0) {
            const mfpSavePDFThumbnailCell& cell = m_previewImageMatrix->cells[std::size_t(column)];
            // The request is a copy, so it can still be compared if the cell moves or goes before
            // the deferred call runs.
            const ThumbnailLoadRequest request {cell.item(), cell.page(), column};
            m_previewRequest = request;
            _previewThumbnailLoadingCount = 1;
            m_clock->defer(this, [this, request] { loadPreviewThumbnail(request); });
        }
    }
    if (!_isAddThumbnailLoadCanceling && view.addRowShown && _addThumbnailLoadingCount == 0) {
        const int column = firstWaiting(m_addImageMatrix);
        if (column >= 0) {
            const mfpSavePDFThumbnailCell& cell = m_addImageMatrix.cells[std::size_t(column)];
            const ThumbnailLoadRequest request {cell.item(), cell.page(), column};
            m_addRequest = request;
            _addThumbnailLoadingCount = 1;
            m_clock->defer(this, [this, request] { loadAddThumbnail(request); });
        }
    }
}

void mfpSavePDFPreviewController::loadPreviewThumbnail(ThumbnailLoadRequest request)
{
    // A withdrawn request is not performed.
    if (m_previewRequest != request)
        return;
    m_previewRequest.reset();
    mfpSavePDFThumbnailCell* cell = m_previewImageMatrix->cellAt(request.columnNum);
    if (cell && cell->loadingState() != kLoadDone) {
        // A reorder may have put another picture in this column: when a request for item 4 at
        // column 0 finds item 7 there, the cell is set waiting and a later tick asks for item 7.
        if (_isPreviewThumbnailLoadCanceling || cell->item() != request.itemNum) {
            cell->setLoadingState(kLoadWaiting);
        } else {
            const QImage image = getImageThumbnail(request.itemNum);
            if (image.isNull())
                setInvalidPreviewImage(request.columnNum);
            else
                cell->setImage(image);
            // Also set for a failed image, so that it is not tried again at every tick.
            cell->setLoadingState(kLoadDone);
        }
    }
    _previewThumbnailLoadingCount = 0;
    redraw();
}

void mfpSavePDFPreviewController::loadAddThumbnail(ThumbnailLoadRequest request)
{
    if (m_addRequest != request)
        return;
    m_addRequest.reset();
    mfpSavePDFThumbnailCell* cell = m_addImageMatrix.cellAt(request.columnNum);
    if (!cell) {
        _addThumbnailLoadingCount = 0;
        return;
    }
    if (_isAddThumbnailLoadCanceling) {
        cell->setLoadingState(kLoadWaiting);
        _addThumbnailLoadingCount = 0;
        return;
    }
    cell->setLoadingState(kLoading);
    if (!QFileInfo(_sourcePDFPath).isFile()) {
        // Cleared before invalidPDF, which opens dialogs and can rebuild the row. The cell may
        // then be gone, so nothing but the return may follow.
        _addThumbnailLoadingCount = 0;
        invalidPDF();
        return;
    }
    const QImage image = getPDFThumbnail(_sourcePDFPath, request.pageNum);
    if (image.isNull())
        cell->setInvalid(true);
    else
        cell->setImage(image);
    cell->setLoadingState(kLoadDone);
    _addThumbnailLoadingCount = 0;
    redraw();
}

void mfpSavePDFPreviewController::setInvalidPreviewImage(int column)
{
    if (mfpSavePDFThumbnailCell* cell = m_previewImageMatrix->cellAt(column)) {
        cell->setInvalid(true);
        if (m_previewImageMatrix->selectedColumn == column)
            m_previewImageMatrix->selectedColumn = -1;
    }
}

// ---- Thumbnails ------------------------------------------------------------------

QImage mfpSavePDFPreviewController::fitIntoCell(const QImage& image)
{
    return strip::FitIntoCell(image);
}

namespace {

// The trimming, turns and mirrors of record `item` of the current list; false
// without such a record.
bool retouchOf(int item, platform::FSSpec& file, platform::TrimRatio& trim, int& turns, bool& mirrorH, bool& mirrorV)
{
    platform::Listora* list = platform::Listora::currentListora();
    if (!list || item < 0 || item >= list->numOfPicDataHEntry())
        return false;
    const platform::ListoraLock lock(list);
    // The reference is used only under the lock, so the values are copied out to the caller.
    const platform::PicData& record = list->getPicDataH()[item];
    if (record.pathNSStr.isEmpty())
        return false;
    file = platform::FSSpec::fromPath(record.pathNSStr);
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    // Trimming applies in document and film mode alone; in other modes a default TrimRatio goes
    // out.
    trim = mode == core::kMediaDocument || mode == core::kMediaFilm ? record.trimRect : platform::TrimRatio {};
    turns = record.quarterTurns;
    mirrorH = record.mirrorH != 0;
    mirrorV = record.mirrorV != 0;
    return true;
}

bool isRetouched(const platform::TrimRatio& trim, int turns, bool mirrorH, bool mirrorV)
{
    // Four quarter turns make a full circle: 4 % 4 is 0 and needs no retouching, while 5 leaves 1.
    return !trim.isFull() || turns % 4 != 0 || mirrorH || mirrorV;
}

// The picture of record `item`, retouched as the grid shows it; a thumbnail when asked.
QImage recordImage(int item, bool thumbnail)
{
    platform::FSSpec file;
    platform::TrimRatio trim;
    int turns = 0;
    bool mirrorH = false;
    bool mirrorV = false;
    if (!retouchOf(item, file, trim, turns, mirrorH, mirrorV))
        return {};
    QImage image;
    platform::OSErr error = platform::noErr;
    // A retouched picture takes one path for both sizes; only an untouched one can use the plain
    // thumbnail or photo.
    if (isRetouched(trim, turns, mirrorH, mirrorV))
        error = platform::NSImageImporter::getRetouchedNSImage(file, trim, thumbnail, turns, mirrorH, mirrorV, image);
    else if (thumbnail)
        error = platform::NSImageImporter::getNSImageThumbnailFromFSSpec(file, image);
    else
        error = platform::NSImageImporter::getNSImagePhotoFromFSSpec(file, image);
    // Whatever a failed call left in the image is dropped; showZoom ignores the null image
    // returned instead.
    return error == platform::noErr ? image : QImage();
}

} // namespace

QImage mfpSavePDFPreviewController::getImageThumbnail(int item)
{
    return fitIntoCell(recordImage(item, true));
}

QImage mfpSavePDFPreviewController::getPDFThumbnail(const QString& pdf, int page) const
{
    return strip::PdfPageThumbnail(pdf, page);
}

// ---- Selection, zoom and reorder -------------------------------------------------

int mfpSavePDFPreviewController::itemIDFromInfoArray(int position) const
{
    // A bad position gives 0, which is also the index of the first record, so the answer means
    // something only for a position inside _dataArray.
    if (position < 0 || position >= _dataArray.size() || _dataArray[position].typeId() != QMetaType::QVariantMap)
        return 0;
    return _dataArray[position].toMap().value(kItemID).toInt();
}

bool mfpSavePDFPreviewController::selectedValueFromInfoArray(int position) const
{
    if (position < 0 || position >= _dataArray.size() || _dataArray[position].typeId() != QMetaType::QVariantMap)
        return false;
    return _dataArray[position].toMap().value(kSelected).toBool();
}

void mfpSavePDFPreviewController::selectThumbnail(bool doubleClick)
{
    if (doubleClick) {
        previewImageDoubleAction();
        return;
    }
    const int column = m_previewImageMatrix->selectedColumn;
    if (column >= 0)
        setThumbnailSelectAt(column);
    redraw();
}

void mfpSavePDFPreviewController::setThumbnailSelectAt(int position)
{
    mfpSavePDFThumbnailCell* target = m_previewImageMatrix->cellAt(position);
    // Tested before anything is cleared, so a refused position leaves the old selection in place.
    if (!target || target->isInvalid() || position >= _dataArray.size())
        return;
    for (QVariant& entry : _dataArray) {
        // toMap returns a copy, so the changed map has to be written back to the entry.
        QVariantMap map = entry.toMap();
        map[kSelected] = false;
        entry = map;
    }
    for (mfpSavePDFThumbnailCell& cell : m_previewImageMatrix->cells)
        cell.setForceSelected(false);
    QVariantMap map = _dataArray[position].toMap();
    map[kSelected] = true;
    _dataArray[position] = map;
    target->setSelected(true);
    m_previewImageMatrix->selectedColumn = position;
}

void mfpSavePDFPreviewController::showZoom(const QImage& image, const QString& title)
{
    if (m_zoomPanel && !image.isNull())
        m_zoomPanel(fitToScreen(image), title);
}

void mfpSavePDFPreviewController::previewImageDoubleAction()
{
    const int column = m_previewImageMatrix->selectedColumn;
    const mfpSavePDFThumbnailCell* cell = m_previewImageMatrix->cellAt(column);
    if (!cell)
        return;
    if (cell->isInvalid()) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return;
    }
    showZoom(recordImage(itemIDFromInfoArray(column), false), m_previewTextMatrix.value(column));
}

void mfpSavePDFPreviewController::addImageDoubleAction(int column)
{
    const mfpSavePDFThumbnailCell* cell = m_addImageMatrix.cellAt(column);
    if (!cell)
        return;
    m_addImageMatrix.selectedColumn = column;
    if (cell->isInvalid()) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return;
    }
    QImage page;
    // A failure here counts against the whole PDF, not just this page, so the user is asked for
    // another file.
    if (_sourcePDFPath.isEmpty() || !QFileInfo(_sourcePDFPath).isFile() ||
        platform::NSImageImporter::getNSImageFromPDFFSSpec(
            platform::FSSpec::fromPath(_sourcePDFPath), page, cell->page(), -1) != platform::noErr ||
        page.isNull()) {
        invalidPDF();
        return;
    }
    showZoom(page, m_addTextMatrix.value(column));
}

void mfpSavePDFPreviewController::thumbnailArranged(const platform::Notification& notification)
{
    const QVariant oldPosition = notification.userInfo.value(QStringLiteral("oldPosition"));
    const QVariant newPosition = notification.userInfo.value(QStringLiteral("newPosition"));
    if (!oldPosition.isValid() || !newPosition.isValid())
        return;
    if (oldPosition.toInt() >= 0 && newPosition.toInt() >= 0)
        arrangeCellPosition(oldPosition.toInt(), newPosition.toInt());
}

void mfpSavePDFPreviewController::arrangeCellPosition(int oldPosition, int newPosition)
{
    const int count = int(_dataArray.size());
    const int target = strip::ArrangeTarget(oldPosition, newPosition, count);
    // The array and the cells must have the same length before either is changed, otherwise images
    // and page order would part.
    if (target < 0 || m_previewImageMatrix->numberOfColumns() != count)
        return;
    _dataArray.move(oldPosition, target);
    auto& cells = m_previewImageMatrix->cells;
    mfpSavePDFThumbnailCell moved = cells[std::size_t(oldPosition)];
    // Erasing and then inserting matches the array's move(): A B C D with 0 to 2 gives B C A D in
    // both. The cell takes its image along, so a loaded one is not read again.
    cells.erase(cells.begin() + oldPosition);
    cells.insert(cells.begin() + target, moved);
    m_previewImageMatrix->setDragging(false);
    m_previewImageMatrix->selectedColumn = target;
    setPreviewMatrixText(m_dialog.savePDFFileKind());
    redraw();
}

// ---- Ending --------------------------------------------------------------------

void mfpSavePDFPreviewController::ending()
{
    // Only what is displayed goes. _dataArray and _sourcePDFPath stay, so the page order and the
    // PDF to add to can still be read after the run.
    stopPreviewThumbnailLoading();
    stopAddThumbnailLoading();
    _previewThumbnailLoadingCount = 0;
    _addThumbnailLoadingCount = 0;
    m_previewImageMatrix->removeAllColumns();
    m_addImageMatrix.removeAllColumns();
    m_previewTextMatrix.clear();
    m_addTextMatrix.clear();
    view.addRowShown = false;
    redraw();
}

} // namespace dialogs
