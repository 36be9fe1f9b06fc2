#pragma once

#include "dialogs/PageStripMatrices.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The page strip's widgets, thin over the rows of PageStripMatrices: the
// document view that paints the chosen PDF's pages on grey, both thumbnail
// rows with their labels and the insertion line, and hands them the mouse
// and the drags; and the zoom panel that shows one picture large.
namespace dialogs {

class mfpSavePDFPreviewController;

// Paints a thumbnail cell into `cell`: the frame behind it, the picture (or
// the placeholder or the invalid mark) centred in the frame, and the
// selection frame over a selected cell.
void DrawThumbnailCell(QPainter& painter, const QRectF& cell, const mfpSavePDFThumbnailCell& thumbnail);

class mfpSavePDFScrollDocumentView final : public QWidget {
public:
    static constexpr int kRowHeight = 122; // the thumbnail rows
    static constexpr int kLabelHeight = 20;

    explicit mfpSavePDFScrollDocumentView(mfpSavePDFPreviewController& controller, QWidget* parent = nullptr);
    // The controller's state changed: size and redraw.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Row { None, Preview, Add };
    Row rowAt(QPointF point) const;
    double previewX(QPointF point) const;
    bool ours(const QDropEvent* event) const;
    void clicked(QPointF point, bool doubleClick);

    mfpSavePDFPreviewController& m_controller;
    bool m_pressedInPreview = false;
};

// The zoom panel: one picture, scaled to the panel keeping its proportions
// (small pictures enlarged), run application-modally until Close.
class mfpSavePDFZoomController : public QDialog {
public:
    explicit mfpSavePDFZoomController(QWidget* parent = nullptr);
    // The panel whose interface woke last.
    static mfpSavePDFZoomController* zoomController();
    void showZoomWindow(const QImage& image);
    void close();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showImage();

    QLabel* m_imageView;
    QPushButton* m_closeButton;
    QImage m_image;
};

// The one-click save dialog's zoom panel.
class MFPSaveZoomController final : public mfpSavePDFZoomController {
public:
    using mfpSavePDFZoomController::mfpSavePDFZoomController;
};

} // namespace dialogs
