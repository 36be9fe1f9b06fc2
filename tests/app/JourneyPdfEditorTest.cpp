// Folder mode's "Save as PDF": the checked files open in the PDF editor's
// page list, where the user reorders pages with the mouse.
#include "JourneySupport.h"

#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageCell.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foliamend/FoliaUtility.h"
#include "uikit/Color.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace journey {
namespace {

QWidget* editorWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "MFPPDFEditWindow" && window->isVisible())
            return window;
    return nullptr;
}

// "1 2 3 -1": the page numbers in the grid's order (-1 a picture file).
std::string pageNumbers(pdfedit::QECImagePageTableView& grid)
{
    std::string numbers;
    for (const auto& page : grid.imagePages())
        numbers += (numbers.empty() ? "" : " ") + std::to_string(page->pageNo());
    return numbers;
}

TEST_F(Journey, SaveAsPdfInFolderModeOpensThePagesForReordering)
{
    const fs::path folder = home() / "Elsewhere" / "Letters";
    fs::create_directories(folder);
    QVariantList pages;
    for (int i = 0; i < 3; ++i) {
        QImage page(300, 420, QImage::Format_RGB32);
        page.fill(QColor::fromHsv(i * 100, 160, 230));
        const QString path = QString::fromStdString((home() / ("scan" + std::to_string(i) + ".jpg")).string());
        ASSERT_TRUE(page.save(path, "JPEG"));
        pages.push_back(QVariantMap {{"path", path}, {"page", -1}, {"rotate", 0}});
    }
    ASSERT_TRUE(platform::FoliaUtility::SavePDF(
        QString::fromStdString((folder / "Letter.pdf").string()), pages, 0, 0, false, 0));
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString((folder / "Photo.jpg").string()), "JPEG"));

    run(
        [&] {
            pictureview::mfpPicView* list = waitForDrawnGrid(2);
            ASSERT_NE(list, nullptr) << "the folder's PDF and picture are shown";
            checkAll(*list);
            chooseTask(QStringLiteral("TaskSave"), 2);
            ASSERT_TRUE(waitUntil([] { return editorWindow() != nullptr; }, 10000)) << "the editor opens";
            auto* widget = editorWindow()->findChild<pdfedit::QECImagePageTableWidget*>("pageGrid");
            ASSERT_NE(widget, nullptr);
            pdfedit::QECImagePageTableView& grid = widget->grid();
            EXPECT_EQ(pageNumbers(grid), "1 2 3 -1");
            EXPECT_TRUE(grid.imagePages().back()->path().endsWith("Photo.jpg"));
            ASSERT_TRUE(waitUntil(
                [&] {
                    for (const auto& page : grid.imagePages())
                        if (!page->hasThumbnail())
                            return false;
                    return true;
                },
                15000))
                << "every page's thumbnail arrives";

            // Page 3 dragged before page 1.
            auto middle = [&](int index, qreal dx) {
                const QRectF card = pdfedit::QECImagePageCell::frameArea(grid.cellFrameAtCell(grid.index2cell(index)));
                return widget->toViewport(card.center() + QPointF(dx, 0)).toPoint();
            };
            QWidget* surface = widget->viewport();
            // A click on page 3 makes it the only page selected, then the drag.
            QTest::mouseClick(surface, Qt::LeftButton, {}, middle(2, 0));
            QTest::mousePress(surface, Qt::LeftButton, {}, middle(2, 0));
            QTest::mouseMove(surface, middle(2, 0) + QPoint(0, 80));
            QTest::mouseMove(surface, middle(1, 0));
            QTest::mouseMove(surface, middle(0, -20));
            EXPECT_TRUE(widget->isDragging());
            EXPECT_EQ(grid.dropDest(), 0) << "the insertion mark shows before page 1";
            const QImage whileDragging = surface->grab().toImage();
            const QRectF mark = grid.dropDestRect(0, 2);
            const QPoint onMark = widget->toViewport(mark.center()).toPoint();
            EXPECT_EQ(
                whileDragging.pixelColor(onMark * surface->devicePixelRatioF()).rgb(), uikit::pdfInsertColor().rgb());
            QTest::mouseRelease(surface, Qt::LeftButton, {}, middle(0, -20));
            EXPECT_EQ(pageNumbers(grid), "3 1 2 -1");
            EXPECT_EQ(grid.dropDest(), -1);

            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(grid.selectedImagePages().size(), 4u);
            editorWindow()->close();
            EXPECT_EQ(editorWindow(), nullptr);
        },
        {"orvello", "orvfolder:" + folder.string()});
}

} // namespace
} // namespace journey
