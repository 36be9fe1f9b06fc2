#pragma once

#include "browser/imagelist/ImageListEntries.h"
#include "pictureview/PicGridWithoutWindow.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QMimeData;

namespace pictureview {
class PicGridModel;
}

namespace browser {

// One image list strip: the row of picture cells under the thumbnails in
// which the user collects pictures for the tasks. Entries are kept in order
// by ImageListEntries; the strip selects, inserts at a drop position, fills
// missing thumbnails one per tick and draws. It takes drops from the
// program's own thumbnail grids only, and is no drag source itself.
class ImageListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFillIntervalMs = 500;

    explicit ImageListView(QWidget* parent = nullptr);
    ~ImageListView() override;

    // The strip of the current media family.
    static ImageListView* sharedImageListView();

    QRectF cellFrame(int index) const;
    bool hasImage(const QString& path) const { return m_entries.contains(path); }
    int indexAtPath(const QString& path) const { return m_entries.indexOfPath(path); }
    ImageFile* imageAtPath(const QString& path) const;
    ImageFile& imageAt(int index) const { return m_entries.at(index); }
    int imageCount() const { return m_entries.count(); }
    int hilitedIndex() const { return _hilitedIndex; }
    void setHilitedIndex(int index);
    QString selectedImagePath() const;

    // Adds at the insertion index while one is set (which then moves on), else
    // at the end. Null when the path is listed already.
    ImageFile* addImageFile(std::unique_ptr<ImageFile> entry, const platform::PicData& record);
    void removeImageFile(ImageFile& entry);
    void removeSelectedImages();
    void removeAllImages();
    void validateAllImages();
    void updateImageFile(ImageFile& entry, const QImage& image);
    void updatePicData(const QString& path, const platform::PicData& record);
    void setDropDest(int index, bool drawIndication);
    int dropDest() const { return _dropDest; }
    bool drawsDestIndication() const { return _drawDestIndication; }

    pictureview::PicGridModel* picView() const { return _picView.get(); }
    platform::Listora* listora() const { return &m_entries.listora(); }

    // The fill timer's tick: loads at most one missing thumbnail.
    void updateThumbnailIdle();
    QTimer& fillTimer() { return _updateTimer; }

    // Width by the entries and the enclosing view, tool tips, redraw.
    void adjustFrame();

    // The drag-and-drop answers, in strip coordinates (y up from the lower edge).
    Qt::DropAction draggingEntered(const QObject* source, const QMimeData* data) const;
    Qt::DropAction draggingUpdated(const QObject* source, const QMimeData* data, const QPointF& point);
    void draggingExited();
    bool performDragOperation(const QObject* source, const QMimeData* data);

    // A widget point in strip coordinates.
    QPointF toStrip(const QPointF& widgetPoint) const { return QPointF(widgetPoint.x(), height() - widgetPoint.y()); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setEnabledClear(bool enabled);
    void setEnabledClearAll(bool enabled);
    void updateCell(int index);
    void resizeImageNotified();
    int indexByPos(const QPointF& stripPoint) const;

    pictureview::PicGridWithoutWindow m_noWindow;
    std::unique_ptr<pictureview::PicGridModel> _picView; // owns no grid: only the strip's list
    mutable ImageListEntries m_entries;
    int _hilitedIndex = -1;
    QTimer _updateTimer;
    int _dropDest = -1;
    bool _drawDestIndication = true;
};

} // namespace browser
