/*
 * Exercises the one-step undo of a shared manager: what a record holds, which notifications
 * storing and undoing post, and which step an undo takes back. The manager is a singleton, so the
 * fixture resets it before a test starts. The notification tests create an observer that writes
 * down names in order and compare the whole list. The last test goes through a real page grid,
 * whose edits store the records themselves.
 */
#include "PageFixtures.h"

#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/grid/QECImagePageTableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFileInfo>

using namespace pdfedit;
using namespace pdfedit::test;

namespace {

// Notes the undo notifications in the order they come: "DoUndo", "UndoReset 1", …
class UndoNotes {
public:
    UndoNotes()
    {
        // The callbacks hold `this`, so the destructor has to unregister them before `notes` is
        // gone.
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name : {kMFPPDFEditUndoReset, kMFPPDFEditDoUndo, kMFPPDFEditDidUndo})
            center.addObserver(this, name, nullptr, [this](const platform::Notification& note) {
                QString entry = note.name.mid(QString("MFPPDFEdit").size());
                if (note.name == kMFPPDFEditUndoReset)
                    entry += " " + note.userInfo.value("value").toString();
                notes.push_back(entry);
            });
    }
    ~UndoNotes() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList notes;
};

class UndoManagerTest : public ::testing::Test {
protected:
    // Runs before a test creates its UndoNotes, so nothing this reset posts can show up in the
    // notes.
    void SetUp() override { ORVPDFUndoManager::sharedManager().resetUndo(); }
    ORVPDFUndoManager& manager() { return ORVPDFUndoManager::sharedManager(); }
};

TEST_F(UndoManagerTest, UndoAnnouncesInOrderAndOnlyOnce)
{
    const PDFUndoRecord::Cells cells {std::make_shared<QECTableCell>()};
    UndoNotes undo;
    manager().setUndoForSorting(cells, 0);
    manager().doUndo();
    manager().doUndo();
    // Storing gives "UndoReset 1", the first undo gives the other three, and the second undo finds
    // no record and adds nothing.
    EXPECT_EQ(undo.notes, (QStringList {"UndoReset 1", "DoUndo", "UndoReset 0", "DidUndo"}));
    EXPECT_FALSE(manager().hasUndoInfo());
}

TEST_F(UndoManagerTest, AnEmptySortingRecordIsNeitherStoredNorAnnounced)
{
    const PDFUndoRecord::Cells cells {std::make_shared<QECTableCell>()};
    // A record is in place beforehand, so the test can tell "left alone" from "cleared".
    manager().setUndo(cells, 1, kPDFUndoRotation);
    UndoNotes undo;
    manager().setUndoForSorting({}, 0);
    EXPECT_TRUE(undo.notes.isEmpty());
    ASSERT_TRUE(manager().hasUndoInfo());
    EXPECT_EQ(manager().undoInfo()->name, kPDFUndoRotation);
}

TEST_F(UndoManagerTest, TheSortingRecordKeepsTheSelectedCells)
{
    PDFUndoRecord::Cells cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(std::make_shared<QECTableCell>());
    cells[1]->setSelected(true);
    cells[3]->setSelected(true);
    manager().setUndoForSorting(cells, 3);
    const PDFUndoRecord& record = *manager().undoInfo();
    EXPECT_EQ(record.name, kPDFUndoSorting);
    // The vectors compare shared pointers, so the record must hold the same cell objects, not
    // equal copies.
    EXPECT_EQ(*record.cells, cells);
    EXPECT_EQ(record.number, 3);
    EXPECT_EQ(*record.selected, (PDFUndoRecord::Cells {cells[1], cells[3]}));
}

TEST_F(UndoManagerTest, OnlyTheLastStepIsUndone)
{
    orvello::test::TempDir dir;
    QStringList paths;
    for (const char* name : {"A", "B", "C"})
        paths.push_back(writeJpeg(dir, std::string(name) + ".jpg", 40, 20));
    QECImagePageTableView grid(false);
    grid.setCellSize(QSizeF(102, 144), 6);
    grid.setVisibleRect(QRectF(0, 0, 600, 400));
    grid.setFiles(paths);
    grid.cellClicked({0, 2});
    // The move and the rotation each store a record. The undo takes the angle back to 0 but leaves
    // C in front, as the move's record was replaced.
    grid.insertSelectedCellsTo(0); // C A B
    grid.setSelectedCellRotate(true);
    manager().doUndo();
    QString order;
    for (const auto& page : grid.imagePages())
        order += QFileInfo(page->path()).completeBaseName();
    EXPECT_EQ(order, "CAB");
    EXPECT_EQ(grid.imagePages().front()->angle(), 0);
    EXPECT_FALSE(manager().hasUndoInfo());
}

} // namespace
