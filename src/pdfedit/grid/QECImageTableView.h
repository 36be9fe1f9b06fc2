#pragma once

#include "pdfedit/grid/QECTableView.h"

#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QImage>
#include <QStringList>

namespace pdfedit {

class QECImageFile;
class QECImageFileCell;

// Drag data of the picture grids: the identities of the dragged objects, as texts.
inline const QString kQECImageFilePasteboardType = QStringLiteral("QECImageFilePasteboardType");
// Posted by a grid that received a drop; every picture grid then selects nothing.
inline const QString kQECMovedImageFiles = QStringLiteral("QECMovedImageFiles");

// What a grid asks its widget to drag: the objects' identities and the image
// that follows the pointer, with the pointer at its middle.
struct QECDragRequest {
    QStringList identities;
    QImage image;
};

// The middle layer: a grid of picture-file cells. Toggling selection with a
// separate focus, keys that move the focus past pictures still loading,
// removal with a successor, select all and none, redraws when thumbnails
// arrive, and dragging the selected pictures out.
class QECImageTableView : public QECTableView {
    Q_OBJECT
public:
    explicit QECImageTableView(bool singleRow, QObject* parent = nullptr);
    ~QECImageTableView() override;

    void removeSelectedImage();
    void removeCellAtImageFile(const QECImageFile* file);
    void removeAllImages();
    void selectCell(CellPos pos);
    void cellClicked(CellPos pos) override;
    virtual void selectAll();
    virtual void unselectAll();
    std::shared_ptr<QECImageFile> focusedImageFile() const;
    void setSupportDragAndDrop(bool on) { m_supportDragAndDrop = on; }

    // Fills the grid with the folder's picture files, in the order the file
    // system lists them; other entries get no cell. The same path again
    // changes nothing; an empty one leaves the grid empty.
    void setFolderPath(const QString& path);
    const QString& folderPath() const { return m_folderPath; }

    // A drag from another grid may be dropped here (a copy); one from this grid may not.
    bool acceptsDragFrom(const QECImageTableView* source) const { return source != this; }
    // Drops the pictures `identities` names, dragged from `source`: a
    // single-row grid takes copies of them, and a single-row source gives
    // them up; "QECMovedImageFiles" follows. Unknown identities are ignored.
    bool performDragOperation(QECImageTableView* source, const QStringList& identities);
    void changeCellSizeAtValue(int value) { changeCellSize(value); }

    bool becomeFirstResponder() override;
    void resignFirstResponder() override;

    // A key for the grid: true when the grid used it.
    virtual bool keyDown(int key, Qt::KeyboardModifiers modifiers);

    // `image` with the count painted into a circle near its lower right corner.
    static QImage paintCountBadge(const QImage& image, int count, const QColor& fill);

Q_SIGNALS:
    void dragRequested(const QECDragRequest& request);

protected:
    void setCellSelected(CellPos pos) override;
    bool dragCell(CellPos pos, const QPointF& point) override;
    QECImageFileCell* imageCellAt(int index) const;
    // The index an arrow key moves the focus to, -1 when the key does nothing.
    int arrowTarget(int key) const;
    void moveFocusTo(int index);
    virtual QColor badgeColor() const;
    // The identity of what a dragged cell carries.
    virtual QString dragIdentity(const QECTableCell& cell) const;

    bool m_supportDragAndDrop = true;
    QString m_folderPath;
    // Notifications this grid and its subclasses hear; removed when the grid goes.
    std::vector<platform::NotificationCenter::ObserverId> m_observers;
};

} // namespace pdfedit
