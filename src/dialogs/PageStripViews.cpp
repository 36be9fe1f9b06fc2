/*
 * Draws the page strip and turns mouse and drag events into calls on the controller and its rows,
 * and shows a picture enlarged in a modal dialog. The strip keeps no pages itself: it paints from
 * the controller's view, matrices and labels, so sync must run after these change to resize and
 * repaint it. A press in the preview row arms a drag, the next move starts it, and the drop is
 * handled while that move event is still running. Points are in widget coordinates until previewX
 * or an offset makes them relative to a row.
 */
#include "dialogs/PageStripViews.h"

#include "dialogs/PageStripGeometry.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {
namespace {

uikit::Image Artwork(const char* name)
{
    return uikit::Image::named(QString::fromLatin1(name));
}

// A named picture as pixels of its own size.
QImage ArtworkImage(const char* name, const char* fallback)
{
    // The fallback name is tried when the first picture is not found; if both fail the result is
    // null and the cell shows just its frame.
    uikit::Image image = Artwork(name);
    if (image.isNull())
        image = Artwork(fallback);
    return image.isNull() ? QImage() : image.rendered(1.0);
}

// A picture centred in `area`, offsets rounded.
void DrawCentred(QPainter& painter, const QRectF& area, const QImage& image)
{
    const double x = std::round(area.x() + (area.width() - image.width()) / 2);
    const double y = std::round(area.y() + (area.height() - image.height()) / 2);
    painter.drawImage(QPointF(x, y), image);
}

QRectF CellRect(double rowX, int column, double height)
{
    return {rowX + column * strip::kCellWidth, 0, strip::kCellWidth, height};
}

void DrawLabels(QPainter& painter, double labelX, const QStringList& labels, double top)
{
    // This changes the painter's font and leaves it changed, so a caller drawing a second row must
    // reset it first. A font sized in pixels reports a point size of -1 and ends up at the minimum
    // of 6.
    QFont font = painter.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 2));
    painter.setFont(font);
    for (int i = 0; i < labels.size(); ++i) {
        // Label width and spacing add up to 88, the width of a thumbnail cell, which keeps label i
        // under thumbnail i.
        const QRectF cell(labelX + i * (strip::kLabelWidth + strip::kLabelSpacing), top, strip::kLabelWidth,
            mfpSavePDFScrollDocumentView::kLabelHeight);
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(labels[i], Qt::ElideMiddle, int(strip::kLabelWidth)));
    }
}

// A QPointer turns null by itself when the dialog is destroyed, so zoomController() does not
// return a dangling pointer.
QPointer<mfpSavePDFZoomController> gZoomController;

} // namespace

// Paints from back to front: the frame, then the picture, then the selection border. The
// placeholder is tested before the invalid mark, and both hide the cell's own image.
void DrawThumbnailCell(QPainter& painter, const QRectF& cell, const mfpSavePDFThumbnailCell& thumbnail)
{
    const QRectF frame = strip::CellFrameRect(cell);
    Artwork("Detail_Thumbnail_Back").draw(painter, frame);
    QImage picture;
    if (thumbnail.isPrepare())
        picture = ArtworkImage("prepare2", "prepare");
    else if (thumbnail.isInvalid())
        picture = ArtworkImage("InvalidPic2", "InvalidPic");
    else
        picture = thumbnail.image();
    if (!picture.isNull()) {
        const QRectF area = strip::ImageFrameRect(cell);
        // Shrinks a picture larger than the 72 × 88 area but never enlarges a smaller one, which
        // is centred at its own size.
        if (picture.width() > area.width() || picture.height() > area.height())
            picture = picture.scaled(area.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        DrawCentred(painter, area, picture);
    }
    if (thumbnail.isSelected() && !thumbnail.isInvalid()) {
        Artwork("Detail_Thumbnail_BackFrame").draw(painter, frame);
    }
}

// ---- Document view --------------------------------------------------------------

mfpSavePDFScrollDocumentView::mfpSavePDFScrollDocumentView(mfpSavePDFPreviewController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("pageStrip"));
    setAcceptDrops(true);
    setToolTip(platform::LocalizedString(QStringLiteral("IDS_SAVEPDF2_MSG_2")));
    // Reads the controller's view and preview row at once, so both must be ready before the strip
    // is constructed.
    sync();
}

void mfpSavePDFScrollDocumentView::sync()
{
    const auto& view = m_controller.view;
    // The widest of three wins: the laid-out document, the visible area, and the end of the
    // preview row plus a margin. The strip thus fills its view and does not cut off the last page.
    const int width = int(std::max({view.documentWidth, view.contentWidth,
        view.previewRowX + m_controller.previewImageMatrix().width() + strip::kStripX}));
    setFixedSize(width, kRowHeight + kLabelHeight + 6);
    update();
}

void mfpSavePDFScrollDocumentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto& view = m_controller.view;
    if (view.greyBorder > 0) {
        painter.fillRect(QRectF(0, 0, view.greyBorder, height()), QColor(0xD8, 0xD8, 0xD8));
        painter.fillRect(QRectF(view.greyBorder, 0, width() - view.greyBorder, height()), palette().window());
    }
    if (view.addRowShown) {
        const auto& add = m_controller.addImageMatrix();
        for (int i = 0; i < add.numberOfColumns(); ++i)
            DrawThumbnailCell(painter, CellRect(strip::kStripX, i, kRowHeight), add.cells[std::size_t(i)]);
        DrawLabels(painter, strip::kLabelX, m_controller.addTextMatrix(), kRowHeight);
    }
    auto& matrix = m_controller.previewImageMatrix();
    for (int i = 0; i < matrix.numberOfColumns(); ++i)
        DrawThumbnailCell(painter, CellRect(view.previewRowX, i, kRowHeight), matrix.cells[std::size_t(i)]);
    // DrawLabels has made the font smaller if the PDF's row was drawn; without this reset the
    // second row of labels would shrink again.
    painter.setFont(font());
    DrawLabels(
        painter, view.previewRowX + strip::kLabelX - strip::kStripX, m_controller.previewTextMatrix(), kRowHeight);
    if (matrix.isDrawLine()) {
        // The line's x is relative to the preview row, so the bar is shifted by the row's offset
        // into widget coordinates.
        const QRectF bar = strip::InsertionLineRect(matrix.lineX(), kRowHeight).translated(view.previewRowX, 0);
        painter.fillRect(bar, QColor::fromRgbF(125 / 255.0, 90 / 255.0, 1.0));
    }
}

mfpSavePDFScrollDocumentView::Row mfpSavePDFScrollDocumentView::rowAt(QPointF point) const
{
    const auto& view = m_controller.view;
    // The preview row has no right limit here: a point past its last cell still counts as Preview,
    // and the row's own hit test decides whether a cell was met. It is tested first because such a
    // point would also pass the test for the PDF's row.
    if (point.x() >= view.previewRowX)
        return Row::Preview;
    if (view.addRowShown && point.x() >= strip::kStripX)
        return Row::Add;
    return Row::None;
}

double mfpSavePDFScrollDocumentView::previewX(QPointF point) const
{
    return point.x() - m_controller.view.previewRowX;
}

void mfpSavePDFScrollDocumentView::clicked(QPointF point, bool doubleClick)
{
    // Cleared before the hit test, so a press beside a cell or in the PDF's row cannot start a
    // drag left armed by an earlier one.
    m_pressedInPreview = false;
    switch (rowAt(point)) {
    case Row::Preview:
        // mouseDown stores the column in the row before selectThumbnail runs, so the controller
        // can read the new selection there.
        if (m_controller.previewImageMatrix().mouseDown(previewX(point)) >= 0) {
            m_pressedInPreview = true;
            m_controller.selectThumbnail(doubleClick);
        }
        break;
    case Row::Add: {
        // A single click here sets the row's selectedColumn and nothing more; the controller is
        // called for a double click on a cell.
        const int column = m_controller.addImageMatrix().mouseDown(point.x() - strip::kStripX);
        if (column >= 0 && doubleClick)
            m_controller.addImageDoubleAction(column);
        break;
    }
    case Row::None: break;
    }
    update();
}

void mfpSavePDFScrollDocumentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clicked(event->position(), false);
}

void mfpSavePDFScrollDocumentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the first click of a double click as a normal press, so clicked has already run
    // once with false for it.
    if (event->button() == Qt::LeftButton)
        clicked(event->position(), true);
}

void mfpSavePDFScrollDocumentView::mouseMoveEvent(QMouseEvent* event)
{
    auto& matrix = m_controller.previewImageMatrix();
    if (!(event->buttons() & Qt::LeftButton) || !m_pressedInPreview || matrix.isDragging())
        return;
    // Disarmed before the attempt, so each press gets one try: a placeholder or invalid cell is
    // not asked again on every further move.
    m_pressedInPreview = false;
    if (!matrix.mouseDragged())
        return;
    // mouseDragged has just checked this column, so the cell exists. The pointer should not be
    // used after exec(), since a drop may make the controller change the cells.
    const mfpSavePDFThumbnailCell* cell = matrix.cellAt(matrix.draggedColumn());
    QPixmap image(cell->image().size());
    // A new pixmap has undefined content, so it is cleared before the half-transparent picture is
    // painted on it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&image);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, cell->image());
    }
    auto* data = new QMimeData;
    data->setText(QString::fromLatin1(kThumbnailDragMarker));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself once it is
    // finished.
    drag->setMimeData(data);
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    // Blocks until the drag ends; dragMoveEvent and dropEvent of this widget run inside this call.
    drag->exec(Qt::MoveAction);
    // Needed for a drag that was cancelled or dropped elsewhere, where concludeDragOperation has
    // not reset the row. Otherwise isDragging would stay true and mouseMoveEvent would refuse
    // every later drag.
    matrix.draggingExited();
    update();
}

bool mfpSavePDFScrollDocumentView::ours(const QDropEvent* event) const
{
    // source() is null for a drag from another application, and another strip in this one is a
    // different widget. The marker also rules out other drags that start from this widget.
    return event->source() == this && event->mimeData()->text() == QLatin1String(kThumbnailDragMarker);
}

void mfpSavePDFScrollDocumentView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a page of this strip dragged within it; text from anywhere else is refused.
    if (ours(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void mfpSavePDFScrollDocumentView::dragMoveEvent(QDragMoveEvent* event)
{
    auto& matrix = m_controller.previewImageMatrix();
    const QPointF point = event->position();
    // The pages of the chosen PDF take no drop: the forbidden cursor shows there.
    const int operation = rowAt(point) == Row::Preview
        ? matrix.draggingUpdated(previewX(point), matrix.width(), ours(event), ours(event))
        : (matrix.clearLine(), 0);
    // A row's answer of 0 means no gap or a foreign drag. The event is judged on each move, so the
    // cursor changes as the mouse passes between the rows.
    if (operation != 0)
        event->acceptProposedAction();
    else
        event->ignore();
    update();
}

void mfpSavePDFScrollDocumentView::dragLeaveEvent(QDragLeaveEvent*)
{
    // Clears the line but not the dragging flag: the mouse may come back while exec() is still
    // running, and mouseMoveEvent resets the flag at the end.
    m_controller.previewImageMatrix().clearLine();
    update();
}

void mfpSavePDFScrollDocumentView::dropEvent(QDropEvent* event)
{
    auto& matrix = m_controller.previewImageMatrix();
    if (rowAt(event->position()) != Row::Preview || !ours(event)) {
        event->ignore();
        return;
    }
    // Both flags can be true because ours() has already checked the source and the marker.
    matrix.concludeDragOperation(previewX(event->position()), true, true);
    event->acceptProposedAction();
    update();
}

// ---- Zoom panel ------------------------------------------------------------------

mfpSavePDFZoomController::mfpSavePDFZoomController(QWidget* parent)
    : QDialog(parent)
    , m_imageView(new QLabel)
    , m_closeButton(new QPushButton(platform::LocalizedString(QStringLiteral("IDS_FULL1_MSG_2"))))
{
    // The most recently created dialog replaces an earlier one as the shared controller.
    gZoomController = this;
    m_imageView->setAlignment(Qt::AlignCenter);
    m_imageView->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_imageView->setMinimumSize(200, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_imageView, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_closeButton);
    layout->addLayout(row);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
}

mfpSavePDFZoomController* mfpSavePDFZoomController::zoomController()
{
    // Null before a dialog has been created and after it is destroyed, so callers must check.
    return gZoomController;
}

void mfpSavePDFZoomController::showZoomWindow(const QImage& image)
{
    if (image.isNull())
        return;
    m_image = image;
    // Sized for the picture plus room for the margins and the button row, with the picture part
    // capped at 900 × 700: a 1200 × 600 image gives a window of 940 × 640.
    resize(std::min(image.width(), 900) + 40, std::min(image.height(), 700) + 80);
    showImage();
    setWindowModality(Qt::ApplicationModal);
    // Returns once the dialog is closed, so the caller waits here.
    exec();
}

void mfpSavePDFZoomController::close()
{
    // Ends the event loop that exec() runs in showZoomWindow.
    done(0);
    hide();
}

void mfpSavePDFZoomController::resizeEvent(QResizeEvent* event)
{
    // The picture is fitted again at every new size, including the first one when the dialog is
    // shown.
    QDialog::resizeEvent(event);
    showImage();
}

void mfpSavePDFZoomController::showImage()
{
    if (m_image.isNull())
        return;
    // Scaled to the view keeping its proportions, a small picture enlarged.
    const QSize area = m_imageView->contentsRect().size();
    // Scales from the stored full-size image each time, so repeated resizing does not add up
    // losses. While the label has no area yet, the picture is set unscaled.
    m_imageView->setPixmap(QPixmap::fromImage(
        area.isEmpty() ? m_image : m_image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace dialogs
