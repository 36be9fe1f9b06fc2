#pragma once

#include "pdfedit/print/MFPPrintImage.h"

#include <QStringList>
#include <QWidget>
#include <vector>

namespace pdfedit {

// The print dialog's row of files: one card per file with its thumbnail, tick
// and list number, laid out in one line inside a scroll area. A click on a
// card flips its tick; a double click shows the picture in the zoom window.
class MFPPrintImageListView : public QWidget {
    Q_OBJECT
public:
    // The cells are as high as `height` and four fifths as wide.
    explicit MFPPrintImageListView(int height, QWidget* parent = nullptr);

    QSizeF cellSize() const { return m_cellSize; }
    // One ticked entry per path, then the width is adjusted.
    void setFiles(const QStringList& paths);
    // The ticked paths, in list order.
    QStringList selectedFiles() const;
    int count() const { return static_cast<int>(m_images.size()); }
    MFPPrintImage& image(int index) { return m_images.at(static_cast<std::size_t>(index)); }
    QRectF cellRect(int index) const;
    // Width: the entries' cells, but at least the visible width of the
    // surrounding scroll area minus 2.
    void adjustSize();

Q_SIGNALS:
    // A double click on the card of entry `index`.
    void zoomRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int entryAt(const QPointF& point) const;

    QSizeF m_cellSize;
    std::vector<MFPPrintImage> m_images;
};

} // namespace pdfedit
