#pragma once

#include "pdfedit/grid/QECTableCell.h"

#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace pdfedit {

// Notifications of the editor's one undo step. "UndoReset" carries "value" 1
// when a step was stored and 0 when it was dropped; the other two carry the
// step under "record".
inline const QString kMFPPDFEditUndoReset = QStringLiteral("MFPPDFEditUndoReset");
inline const QString kMFPPDFEditDoUndo = QStringLiteral("MFPPDFEditDoUndo");
inline const QString kMFPPDFEditDidUndo = QStringLiteral("MFPPDFEditDidUndo");
inline const QString kPDFUndoSorting = QStringLiteral("PDFUndoSorting");
inline const QString kPDFUndoRotation = QStringLiteral("PDFUndoRotation");

// One undo step. The cell arrays are shared between the stored step and the
// copies handed to the grids, so a grid can empty one for the others.
struct PDFUndoRecord {
    using Cells = std::vector<std::shared_ptr<QECTableCell>>;
    QString name;
    // Sorting: every cell before the change. Rotation: the turned cells.
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();
    // Sorting: the focused index. Rotation: 1 to turn right, 0 to turn left.
    int number = 0;
    // Sorting: the cells selected before the change.
    std::shared_ptr<Cells> selected = std::make_shared<Cells>();
};

// Keeps the PDF editor's single undo step and announces its changes; it knows
// nothing of what the cells show. GUI thread.
class ORVPDFUndoManager {
public:
    static ORVPDFUndoManager& sharedManager();

    bool hasUndoInfo() const { return m_undoInfo.has_value(); }
    const std::optional<PDFUndoRecord>& undoInfo() const { return m_undoInfo; }
    void resetUndo();
    void setUndo(const PDFUndoRecord::Cells& cells, int number, const QString& kind);
    // Stores the order before a change of the page list; an empty list stores nothing.
    void setUndoForSorting(const PDFUndoRecord::Cells& cells, int focusedIndex);
    void doUndo();

private:
    void store(PDFUndoRecord record);

    std::optional<PDFUndoRecord> m_undoInfo;
};

} // namespace pdfedit

Q_DECLARE_METATYPE(pdfedit::PDFUndoRecord)
