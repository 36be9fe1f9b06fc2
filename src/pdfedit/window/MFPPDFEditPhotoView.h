#pragma once

#include "pdfedit/window/PhotoZoom.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace pdfedit {

class QECImagePageTableView;

// The large view of the focused page in the preview: fitted into the view or
// at one of the zoom steps, the centre kept when the zoom changes. A page
// larger than the view is dragged with the hand cursor; a double click asks
// for the thumbnail grid.
class MFPPDFEditPhotoView : public QWidget {
    Q_OBJECT
public:
    // The view puts itself into `scroller`.
    explicit MFPPDFEditPhotoView(QScrollArea* scroller);

    void setTableView(QECImagePageTableView* table) { m_tableView = table; }
    // Shows the strip's focused page when it is another page, turn or path.
    void setFilePath(const QString& path);
    // One step larger / smaller; false when no further step that way exists.
    bool setZoomIn();
    bool setZoomOut();
    void setPhotoFit(bool fit);
    void setZoom(float zoom, bool needsDisplay);

    float zoom() const { return m_model.zoom(); }
    bool isGrabMode() const { return m_grabMode; }
    QString path() const { return m_path; }
    int page() const { return m_page; }
    float angle() const { return m_angle; }
    const QImage& photo() const { return m_photo; }
    // Where the page was drawn last.
    QRectF lastDrawRect() const { return m_lastDrawRect; }
    // Lays out and repaints now instead of at the next turn of the event loop.
    void redraw();

Q_SIGNALS:
    // A double click: the user wants the thumbnail grid back.
    void requireThumbnailMode();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRedraw();
    QRectF visibleRect() const;

    QScrollArea* m_scroller;
    QECImagePageTableView* m_tableView = nullptr; // the strip beside the view, which outlives it
    PhotoZoomModel m_model;
    QString m_path;
    QImage m_photo;
    int m_page = -1;
    float m_angle = 0;
    bool m_grabMode = false;
    bool m_redrawPending = false;
    QPointF m_dragStart;
    QRectF m_lastDrawRect;
};

} // namespace pdfedit
