/*
 * Shows a row of picture entries and keeps its width, selection, drop position and clear buttons
 * in step with them. Changes to the list go through m_entries and then adjustFrame, which resizes
 * and repaints. A drag sets _dropDest, performDragOperation has the grid deliver its pictures, and
 * addImageFile reads the same index to place them. A timer fills in thumbnails the grid does not
 * supply. Geometry is worked out with y running up from the lower edge, so mouse points pass
 * through toStrip and rectangles through flipRect before they meet Qt's coordinates.
 */
#include "browser/imagelist/ImageListView.h"

#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListGeometry.h"
#include "browser/imagelist/ImageListHost.h"
#include "browser/imagelist/ImageListTool.h"
#include "pictureview/PicGridDrag.h"
#include "pictureview/PicGridInput.h"
#include "pictureview/PicGridModel.h"
#include "platform/fundora/FileUtil.h"
#include "uikit/Color.h"
#include "uikit/Drawing.h"
#include "uikit/Geometry.h"
#include "uikit/Paths.h"

#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace browser {

ImageListView::ImageListView(QWidget* parent)
    : QWidget(parent)
    , _picView(std::make_unique<pictureview::PicGridModel>(m_noWindow))
    , m_entries(_picView.get())
{
    // The model works on the list inside m_entries and does not own it, so the destructor has to
    // take the pointer back.
    _picView->mSetListora(&m_entries.listora());
    resize(int(ImageListViewWidth(0, 0)), 100);
    adjustFrame();
    _updateTimer.setInterval(kFillIntervalMs);
    connect(&_updateTimer, &QTimer::timeout, this, &ImageListView::updateThumbnailIdle);
    _updateTimer.start();
    setAcceptDrops(true);
}

ImageListView::~ImageListView()
{
    _updateTimer.stop();
    // Members are destroyed in reverse order of declaration, so m_entries goes before _picView.
    // Without this the model would be left pointing at a destroyed list.
    _picView->mSetListora(nullptr);
}

ImageListView* ImageListView::sharedImageListView()
{
    ImageListAreaMgr* area = ImageListAreaMgr::sharedManager();
    return area ? area->currentListView() : nullptr;
}

QRectF ImageListView::cellFrame(int index) const
{
    return ImageListCellFrame(index, height());
}

ImageFile* ImageListView::imageAtPath(const QString& path) const
{
    const int index = m_entries.indexOfPath(path);
    return index < 0 ? nullptr : &m_entries.at(index);
}

QString ImageListView::selectedImagePath() const
{
    // Nothing hilited (-1) or an index past the end gives a null string instead of an access
    // outside the list.
    if (_hilitedIndex < 0 || _hilitedIndex >= imageCount())
        return {};
    return m_entries.at(_hilitedIndex).path();
}

void ImageListView::setEnabledClear(bool enabled)
{
    if (ImageListTool* tool = ImageListTool::sharedImageListTool())
        tool->setEnabledClear(enabled);
}

void ImageListView::setEnabledClearAll(bool enabled)
{
    if (ImageListTool* tool = ImageListTool::sharedImageListTool())
        tool->setEnabledClearAll(enabled);
}

void ImageListView::updateCell(int index)
{
    // Callers may pass -1 for "no cell", which is ignored. toAlignedRect rounds outwards, so cells
    // at fractional positions are repainted whole.
    if (index >= 0)
        update(uikit::flipRect(cellFrame(index), height()).toAlignedRect());
}

void ImageListView::setHilitedIndex(int index)
{
    // -1 is valid and clears the selection. With 3 pictures, -1 to 2 are taken and other values
    // leave the selection as it was.
    if (index < -1 || index >= imageCount())
        return;
    // The old cell is invalidated before the index changes, otherwise its selection frame would
    // stay on screen.
    updateCell(_hilitedIndex);
    _hilitedIndex = index;
    if (index == -1) {
        setEnabledClear(false);
        return;
    }
    updateCell(index);
    setEnabledClear(true);
    m_entries.at(index).select();
}

ImageFile* ImageListView::addImageFile(std::unique_ptr<ImageFile> entry, const platform::PicData& record)
{
    ImageFile* added = m_entries.insert(_dropDest, std::move(entry), record);
    if (!added)
        return nullptr;
    // Moving the index on keeps several dropped pictures in order: with _dropDest 2 the first goes
    // to 2 and the next to 3. A refused entry returned above, so it leaves the index alone. -1
    // stays -1 and keeps meaning the end.
    if (_dropDest != -1)
        ++_dropDest;
    adjustFrame();
    setEnabledClearAll(true);
    return added;
}

void ImageListView::removeImageFile(ImageFile& entry)
{
    const int index = m_entries.indexOf(entry);
    if (index < 0)
        return;
    // The entry belongs to m_entries, so the caller's reference must not be used after this.
    m_entries.removeAt(index);
    adjustFrame();
    if (imageCount() == 0) {
        setEnabledClear(false);
        setEnabledClearAll(false);
    }
}

void ImageListView::removeSelectedImages()
{
    if (_hilitedIndex < 0 || _hilitedIndex >= imageCount())
        return;
    removeImageFile(m_entries.at(_hilitedIndex));
    // Set directly rather than through setHilitedIndex, because adjustFrame in removeImageFile has
    // already asked for a full repaint.
    _hilitedIndex = -1;
    setEnabledClear(false);
}

void ImageListView::removeAllImages()
{
    m_entries.clear();
    setEnabledClear(false);
    setEnabledClearAll(false);
    adjustFrame();
}

void ImageListView::validateAllImages()
{
    // Runs from the end because removeAt shifts the later entries down. Going forward, the entry
    // after a removed one would be skipped.
    for (int i = imageCount() - 1; i >= 0; --i) {
        platform::FSSpec file;
        // A path that cannot be turned into a file spec, whatever the error, costs the entry its
        // place in the list.
        if (platform::mfp_File_MakeFSSpecFromPathNSStr(m_entries.at(i).path(), file) != platform::noErr)
            removeImageFile(m_entries.at(i));
    }
}

void ImageListView::updateImageFile(ImageFile& entry, const QImage& image)
{
    // The size tip is set only while the entry has none, so a later thumbnail does not replace an
    // existing tip.
    if (!entry.hasTips())
        entry.setTips(ImageListSizeTip(image.size()));
    entry.setThumb(image);
    adjustFrame();
}

void ImageListView::updatePicData(const QString& path, const platform::PicData& record)
{
    m_entries.updateRecord(path, record);
}

void ImageListView::setDropDest(int index, bool drawIndication)
{
    // Stored after clamping to the present number of pictures, because addImageFile and paintEvent
    // use the index as it stands.
    _dropDest = ImageListClampDropDest(index, imageCount());
    _drawDestIndication = drawIndication;
    update();
}

void ImageListView::updateThumbnailIdle()
{
    ImageListHost& host = ImageListHost::current();
    const int type = host.thumbnailAreaType();
    // For other area types the tick does nothing, and missing thumbnails wait until the type is 3
    // or 4 again.
    if (type != 3 && type != 4)
        return;
    for (int i = 0; i < imageCount(); ++i) {
        ImageFile& entry = m_entries.at(i);
        // Pictures the grid shows get their thumbnails from the grid's own loader.
        if (!entry.thumb().isNull() || host.hasImageInCurrentView(entry.path()))
            continue;
        // A result of 0 counts as loaded. Any other value drops the entry, so a picture that fails
        // is not tried again on each tick.
        if (host.setThumbnailToImageFile(entry.path(), entry) == 0) {
            update();
        } else {
            // This destroys what entry refers to and shifts the indexes after it, so the selection
            // is cleared and the loop must not go on.
            removeImageFile(entry);
            setHilitedIndex(-1);
            host.setNumSelectedText(imageCount());
        }
        // Ends the tick after one attempt, successful or not, to keep the user interface
        // responsive. If entry 0 has a thumbnail and the grid shows entry 1, this tick handles
        // entry 2.
        return;
    }
}

void ImageListView::adjustFrame()
{
    // The strip is as high as the view that shows it and scrolls sideways.
    const QWidget* super = parentWidget();
    // Without a parent the width is computed from 0 and the present height is kept.
    const int width = int(ImageListViewWidth(super ? super->width() : 0, imageCount()));
    const int height = super ? super->height() : this->height();
    if (width != this->width() || height != this->height())
        resize(width, height);
    update();
}

void ImageListView::resizeImageNotified()
{
    if (parentWidget())
        adjustFrame();
}

int ImageListView::indexByPos(const QPointF& stripPoint) const
{
    return ImageListIndexByPos(stripPoint, imageCount(), height());
}

Qt::DropAction ImageListView::draggingEntered(const QObject* source, const QMimeData* data) const
{
    return pictureview::PicGridInput::gridOfDrag(source, data) ? Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropAction ImageListView::draggingUpdated(const QObject* source, const QMimeData* data, const QPointF& point)
{
    if (!pictureview::PicGridInput::gridOfDrag(source, data))
        return Qt::IgnoreAction;
    // An empty strip has no gap to point at, so the index is -1: pictures are appended and no
    // insertion line is drawn.
    const int index = imageCount() == 0 ? -1 : ImageListInsertionIndex(point, imageCount(), height());
    // Move events arrive continuously, so a repaint is requested only when the insertion position
    // changes.
    if (index != _dropDest) {
        _dropDest = index;
        update();
    }
    return Qt::CopyAction;
}

void ImageListView::draggingExited()
{
    _dropDest = -1;
    update();
}

bool ImageListView::performDragOperation(const QObject* source, const QMimeData* data)
{
    pictureview::PicGridModel* grid = pictureview::PicGridInput::gridOfDrag(source, data);
    // The grid checks the dragged pictures and hands them to the browser,
    // which adds them here at the insertion index.
    if (grid)
        grid->draggedImagesToSelectedImageView(grid, pictureview::mDragItemIDs(data));
    // Must follow the hand-over, since addImageFile reads the index while the pictures come in.
    // Afterwards -1 sends later additions to the end.
    _dropDest = -1;
    update();
    // True means that the drag came from a grid, not that any picture was added.
    return grid != nullptr;
}

void ImageListView::dragEnterEvent(QDragEnterEvent* event)
{
    const Qt::DropAction action = draggingEntered(event->source(), event->mimeData());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void ImageListView::dragMoveEvent(QDragMoveEvent* event)
{
    const Qt::DropAction action = draggingUpdated(event->source(), event->mimeData(), toStrip(event->position()));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void ImageListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void ImageListView::dropEvent(QDropEvent* event)
{
    if (performDragOperation(event->source(), event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ImageListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = indexByPos(toStrip(event->position()));
    if (index >= 0)
        setHilitedIndex(index);
}

void ImageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = indexByPos(toStrip(event->position()));
    if (index < 0)
        return;
    setHilitedIndex(index);
    m_entries.at(index).edit();
}

bool ImageListView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = indexByPos(toStrip(help->pos()));
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The rectangle is in widget coordinates. Qt hides the tip once the mouse leaves it,
            // so each cell gets its own tip.
            QToolTip::showText(help->globalPos(), m_entries.at(index).tips(), this,
                uikit::flipRect(cellFrame(index), height()).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(event);
}

bool ImageListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resizeImageNotified();
    // The resize is only observed: the base class result is returned, so the parent still handles
    // its own event.
    return QWidget::eventFilter(watched, event);
}

void ImageListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    uikit::Canvas canvas(painter, false, height());
    // The event's rectangle has y running down, while the canvas and the cell geometry have it
    // running up.
    const QRectF dirty = uikit::flipRect(QRectF(event->rect()), height());
    const ImageListAreaMgr* listArea = ImageListAreaMgr::sharedManager();
    if (listArea && !listArea->isVisible()) {
        canvas.fillRect(dirty, uikit::colorWithHtml(u"FFFFFF"));
        return;
    }
    canvas.fillRect(dirty, QColor(Qt::gray));

    // Static, so the images are looked up on the first paint that gets here and then shared by all
    // strips.
    static const uikit::Image selectFrame = uikit::Image::named(QStringLiteral("SelectFrame_ListView.tif"));
    static const uikit::Image prepare = uikit::Image::named(QStringLiteral("prepare2"));
    static const uikit::Image badge = uikit::Image::named(QStringLiteral("PdfIcon0.tif"));
    const QColor frameColor = uikit::colorWithHtml(u"B0B0B0");
    // Limits drawing to the cells the dirty rectangle calls for. last is included, as the loop
    // condition shows.
    const auto [first, last] = ImageListCellsIn(dirty, imageCount(), height());
    for (int i = first; i <= last; ++i) {
        ImageFile& entry = m_entries.at(i);
        const QRectF cell = cellFrame(i);
        const QRectF area = ImageListPictureArea(cell);
        // Drawn before the thumbnail and 2 units larger on each side, so it shows as a border
        // around the picture.
        if (i == _hilitedIndex && !selectFrame.isNull())
            canvas.drawImage(selectFrame, area.adjusted(-2, -2, 2, 2));
        if (!entry.thumb().isNull()) {
            const QRectF target = ImageListFitPicture(entry.thumb().size(), area);
            // This call goes to the painter directly, past the canvas, so the target has to be
            // converted to painter coordinates first.
            painter.drawImage(canvas.toPainter(target), entry.thumb());
            if (!badge.isNull()) {
                for (const QRectF& r : ImageListPdfBadges(area, badge.size(), entry.pdfType()))
                    canvas.drawImage(badge, r);
            }
        } else if (!prepare.isNull()) {
            canvas.drawInCenter(prepare, cell, uikit::Operation::SourceOver);
        }
        canvas.strokePath(uikit::roundRect(area, 0), frameColor, 1.0);
    }
    // Comes after the cells so that the line lies on top of them. It needs both a set index and
    // the indication switched on.
    if (_dropDest >= 0 && _drawDestIndication) {
        const QLineF line = ImageListInsertionLine(ImageListDropDestRect(_dropDest, imageCount(), height()));
        canvas.drawLine(line.p1(), line.p2(), Qt::white, 4.0);
    }
}

} // namespace browser
