/*
 * Shows one picture of a list at a time and lets the user step, zoom, check, colour-correct and
 * trim. The model holds the record, zoom and trim, while the window holds the decoded picture and
 * lends it to the canvas. Loading has two stages: loadFirstPicture puts up a thumbnail or reduced
 * decode, and a later idle() swaps in the full one. m_fullSize describes the full picture during
 * both, so the layout does not depend on which is showing. Trim frames leave the canvas as
 * fractions of the shown picture and are converted with m_orientation before they are stored.
 */
#include "platform/inspekta/DetailWindow.h"

#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>

namespace platform {

namespace {

// The first picture is decoded at least this large (JPEG DCT scaling makes
// that a fraction of the full decode); thumbnail-first starts smaller still.
constexpr int kFirstPictureSide = 1024;
constexpr int kThumbnailFirstSide = NSImageImporter::kThumbnailSide;
constexpr double kPdfPageSide = 2000;

QString Text(const char* key)
{
    return LocalizedString(QString::fromLatin1(key));
}

// The small picture a camera stores in the EXIF of its JPEGs, upright; null
// when there is none or it has not the shape of the picture (`shown`).
QImage EmbeddedThumbnail(const std::filesystem::path& path, int orientation, const QSize& shown)
{
    QImage thumbnail;
    try {
        const std::optional<Exiv2::ExifData> exif = ingesta::ReadExif(path);
        if (!exif)
            return {};
        const Exiv2::DataBuf bytes = Exiv2::ExifThumbC(*exif).copy();
        if (!bytes.pData_ || bytes.size_ <= 0)
            return {};
        ingesta::DecodeRequest request;
        // The thumbnail is turned below by the main picture's orientation; turning it in the
        // decoder as well could rotate it twice.
        request.upright = false;
        if (ingesta::DecodeImage(bytes.pData_, std::size_t(bytes.size_), thumbnail, request) != noErr)
            return {};
    } catch (const std::exception&) {
        // Unreadable metadata just means no thumbnail; loadFirstPicture then falls back to a
        // reduced decode.
        return {};
    }
    thumbnail = ingesta::ApplyExifOrientation(thumbnail, orientation);
    if (thumbnail.isNull() || shown.isEmpty())
        return {};
    // The canvas stretches the thumbnail over the full picture's area, so a different shape would
    // look distorted. For 4000 x 3000 the ratio is 1.333 and the tolerance 0.067: 160 x 120
    // passes, 160 x 107 (1.495) is dropped.
    const double ratio = double(shown.width()) / shown.height();
    const double thumbnailRatio = double(thumbnail.width()) / thumbnail.height();
    return std::abs(ratio - thumbnailRatio) <= 0.05 * ratio ? thumbnail : QImage();
}

} // namespace

// The picture at the window's zoom, with the trim frame on top; in trimming
// mode a drag draws a new frame.
class DetailCanvas : public QWidget {
public:
    explicit DetailCanvas(DetailWindow* window)
        : QWidget(nullptr)
        , m_window(window)
    {
        // Moves are reported while a button is held, which is all a drag needs.
        setMouseTracking(false);
    }

    // The pointer is borrowed, so the image has to outlive its use here. Changing the image does
    // not repaint the canvas; the caller has to trigger that.
    void setPicture(const QImage* picture) { m_picture = picture; }
    void setFrame(const QRectF& shownFraction, bool visible)
    {
        m_frame = shownFraction;
        m_frameVisible = visible;
        update();
    }
    void setTrimming(bool trimming) { m_trimming = trimming; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(48, 48, 48));
        if (!m_picture || m_picture->isNull())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretches whatever is loaded over the whole widget, so a thumbnail and the full decode
        // cover the same area.
        painter.drawImage(rect(), *m_picture);
        // During a drag the band is in widget pixels, and normalized() allows drawing in any
        // direction. Otherwise the stored fractions are scaled to the current size.
        const QRectF band = m_dragging ? QRectF(m_dragStart, m_dragNow).normalized() : toWidget(m_frame);
        if (m_dragging || m_frameVisible) {
            painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            // Pulled in by one pixel so that the right and bottom lines of a frame reaching the
            // edge stay inside the widget.
            painter.drawRect(band.adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!m_trimming || event->button() != Qt::LeftButton)
            return;
        m_dragging = true;
        m_dragStart = m_dragNow = event->position();
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        m_dragNow = event->position();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return;
        m_dragging = false;
        m_dragNow = event->position();
        const QRectF band = QRectF(m_dragStart, m_dragNow).normalized();
        update();
        // A click or a drag under 2 pixels either way keeps the old frame. On a 400 x 200 canvas,
        // a drag from (100, 50) to (300, 200) gives x 0.25, y 0.25, width 0.5 and height 0.75.
        if (width() > 0 && height() > 0 && band.width() >= 2 && band.height() >= 2)
            m_window->trimFrameDrawn(
                QRectF(band.x() / width(), band.y() / height(), band.width() / width(), band.height() / height()));
    }

private:
    QRectF toWidget(const QRectF& fraction) const
    {
        return QRectF(
            fraction.x() * width(), fraction.y() * height(), fraction.width() * width(), fraction.height() * height());
    }

    DetailWindow* m_window;
    const QImage* m_picture = nullptr;
    // Fractions of the shown picture, so the frame holds at any zoom.
    QRectF m_frame {0, 0, 1, 1};
    bool m_frameVisible = false;
    bool m_trimming = false;
    bool m_dragging = false;
    QPointF m_dragStart;
    QPointF m_dragNow;
};

DetailWindow::DetailWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(Text("IDS_DETAIL_TITLE"));
    resize(900, 700);

    m_prev = new QPushButton(Text("IDS_DETAIL_PREV"), this);
    m_next = new QPushButton(Text("IDS_DETAIL_NEXT"), this);
    m_zoomOut = new QPushButton(QStringLiteral("−"), this);
    m_zoomFit = new QPushButton(Text("IDS_DETAIL_FIT"), this);
    m_zoomIn = new QPushButton(QStringLiteral("+"), this);
    m_check = new QCheckBox(Text("IDS_DETAIL_CHECK"), this);
    m_correct = new QPushButton(Text("IDS_DETAIL_CORRECT"), this);
    m_status = new QLabel(this);

    m_canvas = new DetailCanvas(this);
    m_canvas->setPicture(&m_picture);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_canvas);
    // applyZoom sets the canvas size; a resizable widget would be stretched to the viewport
    // instead.
    m_scroll->setWidgetResizable(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_prev);
    bar->addWidget(m_next);
    bar->addSpacing(12);
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomFit);
    bar->addWidget(m_zoomIn);
    bar->addSpacing(12);
    bar->addWidget(m_check);
    bar->addStretch();
    bar->addWidget(m_correct);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    connect(m_prev, &QPushButton::clicked, this, [this] { stepTo(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { stepTo(true); });
    connect(m_zoomIn, &QPushButton::clicked, this, [this] {
        // The fitted zoom depends on the current viewport, so it is worked out at the click.
        m_model.zoomIn(fittedZoom());
        applyZoom();
    });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] {
        m_model.zoomOut(fittedZoom());
        applyZoom();
    });
    connect(m_zoomFit, &QPushButton::clicked, this, [this] {
        m_model.setZoom(DetailWindowModel::kFit);
        applyZoom();
    });
    // clicked is emitted for user actions and not for setChecked, so refresh() can set the box
    // without writing back to the model.
    connect(m_check, &QCheckBox::clicked, this, [this](bool checked) { m_model.setChecked(checked); });
    connect(m_correct, &QPushButton::clicked, this, [this] { m_model.colorCorrect(); });

    // The buttons and the scroll area would take the arrow keys to move the focus or scroll.
    const auto onKey = [this](Qt::Key key, auto act) {
        // A shortcut works throughout its window by default, whichever child has the focus.
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, act);
    };
    onKey(Qt::Key_Left, [this] { stepTo(false); });
    onKey(Qt::Key_Right, [this] { stepTo(true); });
    onKey(Qt::Key_Home, [this] { goToEnd(false); });
    onKey(Qt::Key_End, [this] { goToEnd(true); });
}

DetailWindow::~DetailWindow() = default;

bool DetailWindow::showRecord(Listora* list, std::int32_t index, bool trimmingMode, std::int32_t mediaMode,
    std::int32_t viewMode, bool thumbnailFirst)
{
    if (!m_model.show(list, index, trimmingMode, mediaMode, viewMode))
        return false;
    // Drawing a frame takes both trimming mode and view mode 0.
    m_canvas->setTrimming(trimmingMode && viewMode == 0);
    // Loaded before show() so that the first paint already has the picture; a resize on showing
    // fits the zoom again.
    loadFirstPicture(thumbnailFirst);
    show();
    raise();
    activateWindow();
    return true;
}

void DetailWindow::ending()
{
    close();
}

void DetailWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // m_closing keeps a close event that arrives during m_model.close() from running this block a
    // second time.
    if (m_model.isOpen() && !m_closing) {
        m_closing = true;
        m_picture = QImage();
        m_model.close();
        m_closing = false;
    }
}

void DetailWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The zoom keys click the buttons and so share their handlers.
    case Qt::Key_Plus:
    case Qt::Key_Equal: m_zoomIn->click(); break;
    case Qt::Key_Minus: m_zoomOut->click(); break;
    case Qt::Key_0: m_zoomFit->click(); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void DetailWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fitted picture follows the new viewport; a fixed zoom gives the same canvas size as
    // before.
    applyZoom();
}

void DetailWindow::loadFirstPicture(bool thumbnailFirst)
{
    // Per-picture state is reset first, so that the rotation or failure of the previous record
    // does not carry over.
    m_picture = QImage();
    m_fullSize = QSize();
    m_orientation = 1;
    m_fullLoaded = false;
    m_failed = false;

    const QString path = m_model.path();
    const FSSpec file = FileRef::fromPath(path);
    if (path.isEmpty()) {
        m_failed = true;
    } else if (CIngesta::GetFileTypeStatic(file) == FourCharCode("PDF ")) {
        // Page 1 is rendered once, at most 2000 pixels on its larger side, and counts as the full
        // picture, so idle() leaves it alone.
        m_failed = NSImageImporter::getNSImageFromPDFFSSpec(file, m_picture, 1, kPdfPageSide) != noErr;
        m_fullSize = m_picture.size();
        m_fullLoaded = true;
    } else {
        // The camera's own small picture shows at once; without one a
        // reduced decode (JPEG DCT scaling) serves. idle() loads the rest.
        ingesta::ImageInfo info;
        m_failed = ingesta::ReadImageInfo(file.path(), info) != noErr;
        if (!m_failed) {
            m_orientation = info.orientation;
            m_fullSize = QSize(int(info.shownWidth()), int(info.shownHeight()));
            m_picture = EmbeddedThumbnail(file.path(), m_orientation, m_fullSize);
        }
        if (!m_failed && m_picture.isNull()) {
            ingesta::DecodeRequest request;
            request.atLeast = thumbnailFirst ? kThumbnailFirstSide : kFirstPictureSide;
            m_failed = ingesta::DecodeImage(file.path(), m_picture, request, &info) != noErr;
        }
        // A small picture may already be at full size here, which spares idle() a second decode.
        if (!m_failed)
            m_fullLoaded = m_picture.size() == m_fullSize;
    }
    if (m_failed) {
        m_picture = QImage();
        m_status->setText(Text("IDS_DETAIL_UNREADABLE"));
    } else {
        m_status->setText(path);
    }
    refresh();
    // The model is told last, when the window already shows the failure.
    if (m_failed)
        m_model.invalidImage();
}

// Makes at most one full-size attempt per loaded record, and the decode runs on the calling
// thread.
void DetailWindow::idle()
{
    if (!m_model.isOpen() || m_fullLoaded || m_failed)
        return;
    QImage full;
    ingesta::DecodeRequest request;
    // Decoding into a local image leaves the reduced picture untouched on failure.
    if (ingesta::DecodeImage(FileRef::fromPath(m_model.path()).path(), full, request) == noErr) {
        m_picture = std::move(full);
        m_fullSize = m_picture.size();
    }
    // A failed full-size load keeps the reduced picture rather than trying every tick.
    m_fullLoaded = true;
    applyZoom();
}

void DetailWindow::stepTo(bool forward)
{
    // Reloads when the model reports a move; otherwise the current picture stays as it is.
    if (forward ? m_model.next() : m_model.prev())
        loadFirstPicture(false);
}

void DetailWindow::goToEnd(bool last)
{
    if (last ? m_model.last() : m_model.first())
        loadFirstPicture(false);
}

void DetailWindow::trimFrameDrawn(const QRectF& shownFraction)
{
    // The drag was made on the upright picture, so the orientation is taken out before storing;
    // refresh() applies it again for display.
    m_model.setTrim(StoredTrimFromShown(shownFraction, m_orientation));
    refresh();
}

void DetailWindow::refresh()
{
    m_prev->setEnabled(m_model.canGoPrev());
    m_next->setEnabled(m_model.canGoNext());
    m_check->setChecked(m_model.isChecked());
    m_check->setEnabled(m_model.isOpen() && !m_failed);
    m_correct->setEnabled(m_model.isOpen() && !m_failed);
    const TrimRatio trim = m_model.trim();
    // A full trim cuts nothing off, so no frame is drawn for it.
    m_canvas->setFrame(ShownFromStoredTrim(trim, m_orientation), !trim.isFull());
    applyZoom();
}

double DetailWindow::fittedZoom() const
{
    // Without a known size there is nothing to fit, and the divisions below would have a zero or
    // negative divisor.
    if (!m_fullSize.isValid() || m_fullSize.isEmpty())
        return 1;
    const QSize area = m_scroll->viewport()->size();
    // The tighter side decides, and 1 is the ceiling so that small pictures are not enlarged. A
    // 4000 x 3000 picture in an 880 x 600 viewport gives 0.22 and 0.2, hence 0.2.
    return std::min(
        1.0, std::min(double(area.width()) / m_fullSize.width(), double(area.height()) / m_fullSize.height()));
}

void DetailWindow::applyZoom()
{
    if (!m_canvas)
        return;
    // With no picture the canvas just fills the viewport with its dark background.
    if (m_picture.isNull() || !m_fullSize.isValid()) {
        m_canvas->resize(m_scroll->viewport()->size());
        m_canvas->update();
        return;
    }
    // kFit is a marker rather than a factor, so the real zoom is worked out from the viewport each
    // time.
    const double zoom = m_model.zoom() == DetailWindowModel::kFit ? fittedZoom() : m_model.zoom();
    // Uses the full size, not that of the loaded image: at zoom 0.5 a 4000 x 3000 picture gets a
    // 2000 x 1500 canvas even while its thumbnail shows. The floor of 1 keeps a very thin picture
    // from vanishing.
    m_canvas->resize(std::max(1, int(m_fullSize.width() * zoom)), std::max(1, int(m_fullSize.height() * zoom)));
    // Needed when the size stays the same, as after idle() swaps the image, because such a resize
    // does not repaint.
    m_canvas->update();
}

} // namespace platform
