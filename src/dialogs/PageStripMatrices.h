#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The rows of a page strip as plain objects: the thumbnail cells with their
// states, the row of new pages that the user reorders by drag and drop, and
// the row of the chosen PDF's pages, which refuses drops. The widgets of
// PageStripViews draw them and hand them the mouse.
namespace dialogs {

// The marker a page strip puts on the drag pasteboard.
inline constexpr const char* kThumbnailDragMarker = "MFPThumbnailDragPboard";

// A cell's loading state.
enum ThumbnailLoading : int { kLoadIdle = 0, kLoadWaiting = 1, kLoading = 2, kLoadDone = 3 };

class mfpSavePDFThumbnailCell {
public:
    // The picture; clears the placeholder and the invalid mark.
    void setImage(const QImage& image)
    {
        m_image = image;
        _isPrepare = false;
        _isInvalid = false;
    }
    const QImage& image() const { return m_image; }
    // An invalid cell cannot be selected.
    void setSelected(bool selected)
    {
        if (!_isInvalid)
            _isSelected = selected;
    }
    void setForceSelected(bool selected) { _isSelected = selected; }
    bool isSelected() const { return _isSelected; }
    // The placeholder; clears the invalid mark.
    void setPrepare(bool prepare)
    {
        _isPrepare = prepare;
        _isInvalid = false;
    }
    bool isPrepare() const { return _isPrepare; }
    // The invalid mark; clears the placeholder and the selection.
    void setInvalid(bool invalid)
    {
        _isInvalid = invalid;
        _isPrepare = false;
        if (invalid)
            _isSelected = false;
    }
    bool isInvalid() const { return _isInvalid; }
    void setLoadingState(int state) { _loadingState = state; }
    int loadingState() const { return _loadingState; }
    void setItemID(int item, int page)
    {
        _item = item;
        _page = page;
    }
    bool getItemID(int* item, int* page) const
    {
        if (item)
            *item = _item;
        if (page)
            *page = _page;
        return true;
    }
    int item() const { return _item; }
    int page() const { return _page; }

private:
    QImage m_image;
    bool _isSelected = false;
    bool _isPrepare = false;
    bool _isInvalid = false;
    int _loadingState = kLoadIdle;
    int _item = -1;
    int _page = 0;
};

// One row of thumbnails.
class ThumbnailRow {
public:
    virtual ~ThumbnailRow() = default;

    std::vector<mfpSavePDFThumbnailCell> cells;
    int selectedColumn = -1; // the row's selected cell, -1 none

    int numberOfColumns() const { return int(cells.size()); }
    double width() const;
    mfpSavePDFThumbnailCell* cellAt(int column)
    {
        return column >= 0 && column < numberOfColumns() ? &cells[std::size_t(column)] : nullptr;
    }
    void removeAllColumns()
    {
        cells.clear();
        selectedColumn = -1;
    }
    // Clicking: the column under `x` (on a cell, not in the spacing) is
    // selected and answered; -1 otherwise.
    int mouseDown(double x);
};

// The row of new pages. A drag counts only when it comes from this same row
// and carries the marker: text dragged in from anywhere else is refused.
class mfpSavePDFImageMatrix : public ThumbnailRow {
public:
    explicit mfpSavePDFImageMatrix(QString arrangedNotification = QStringLiteral("MFPThumbnailArranged"))
        : m_arranged(std::move(arrangedNotification))
    {
    }

    // The name of the signal a drop posts, with this row as its object and
    // {"oldPosition", "newPosition"} as user info.
    const QString& arrangedNotification() const { return m_arranged; }

    // Starting a drag of the selected cell: refused without one, and for a
    // placeholder or invalid cell.
    bool mouseDragged();
    // 8 (a private move) with the insertion line at the gap under `x`, or 0.
    int draggingUpdated(double x, double boundsWidth, bool fromThisRow, bool hasMarker);
    // A drop at `x`: posts the signal when it falls into a gap.
    void concludeDragOperation(double x, bool fromThisRow, bool hasMarker);
    void draggingExited();
    void drawLine(double x)
    {
        _isDrawLine = true;
        _lineX = x;
    }
    void clearLine() { _isDrawLine = false; }
    bool isDrawLine() const { return _isDrawLine; }
    double lineX() const { return _lineX; }
    void setDragging(bool dragging) { _isDragging = dragging; }
    bool isDragging() const { return _isDragging; }
    int draggedColumn() const { return _selectedColumn; }

private:
    QString m_arranged;
    int _selectedColumn = -1;
    bool _isDrawLine = false;
    double _lineX = 0;
    bool _isDragging = false;
};

// The one-click strip's row: the same, with its own signal.
class MFPSaveImageMatrix final : public mfpSavePDFImageMatrix {
public:
    MFPSaveImageMatrix()
        : mfpSavePDFImageMatrix(QStringLiteral("MFPThumbnailArrangedEX"))
    {
    }
};

// The row of the chosen PDF's pages: every drop is refused.
class mfpSavePDFAddImageMatrix final : public ThumbnailRow {
public:
    int draggingEntered() const { return 0; }
    bool performDragOperation() const { return false; }
};

} // namespace dialogs
