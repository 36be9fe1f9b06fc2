#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace pdfedit {

// One file of the print dialog's row: its path, its thumbnail and whether it
// is ticked for printing.
class MFPPrintImage {
public:
    enum FrameType { kCard = 0, kThumbnail = 1, kCheckBox = 2, kNumber = 3 };
    static constexpr QSizeF kCheckBoxSize {14, 16};
    static constexpr QSizeF kNumBoxSize {10, 16};
    static constexpr int kThumbnailLimit = 120;

    // A ticked entry.
    static MFPPrintImage imageAtPath(const QString& path);

    // The parts of an entry in its cell (y grows downward). The tick box and
    // number rectangles carry their origin and box size.
    static QRectF frameInCell(const QRectF& cell, int type);

    const QString& path() const { return m_path; }
    void setPath(const QString& path);
    bool isEnabled() const { return m_selected; }
    // Sets the tick; a change is announced ("MFPKelvaneImageSelectChenged").
    void setEnabled(bool selected);
    // Flips the tick.
    void clicked() { setEnabled(!m_selected); }

    // The picture with its longer side at most 120 pixels, decoded on first
    // use and kept until the path changes; null when it cannot be read.
    const QImage& thumbnail();
    // The white card, the thumbnail, the tick and the list number `index` + 1.
    void drawInFrame(QPainter& painter, const QRectF& cell, int index);

private:
    QString m_path;
    QImage m_thumbnail;
    bool m_loaded = false;
    bool m_selected = true;
};

} // namespace pdfedit
