// Photo print from folder mode: the print dialog over the browser, a file
// unticked, Print with the print panel answered, and the job arriving at a
// print queue of the test's own.
#include "JourneySupport.h"

#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintImageListView.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "support/PrivateCupsd.h"

#include <QPrintDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace journey {
namespace {

class PrintJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (!m_cupsd.start())
            GTEST_SKIP() << "no print server: " << m_cupsd.error();
    }

    orvello::test::PrivateCupsd m_cupsd;
};

// Three pictures checked in a folder, the print task's photo print, the
// second file unticked in the print dialog, Print and the panel's Print: the
// queue receives two pages.
TEST_F(PrintJourney, TwoOfThreeCheckedPicturesReachThePrintQueue)
{
    const fs::path folder = home() / "Holiday";
    fs::create_directories(folder);
    writePictures(folder, 3);
    int panels = 0;
    answerModals([&](QWidget* window) {
        auto* panel = qobject_cast<QPrintDialog*>(window);
        if (!panel)
            return false;
        ++panels;
        panel->accept();
        return true;
    });
    run(
        [&] {
            pictureview::mfpPicView* grid = waitForDrawnGrid(3);
            ASSERT_NE(grid, nullptr) << "the folder's pictures are shown";
            checkAll(*grid);
            chooseTask(QStringLiteral("TaskPrint"), 11);
            ASSERT_TRUE(waitUntil(
                [] {
                    return pdfedit::MFPPrintDialog::sharedDialog() &&
                        pdfedit::MFPPrintDialog::sharedDialog()->isVisible();
                },
                10000))
                << "the print dialog opens: " << m_modals.join(' ').toStdString();
            pdfedit::MFPPrintDialog& dialog = *pdfedit::MFPPrintDialog::sharedDialog();
            EXPECT_FALSE(dialog.saveShown());
            pdfedit::MFPPrintImageListView& row = dialog.listView();
            ASSERT_EQ(row.count(), 3);
            userClick(&row, row.cellRect(1).center());
            ASSERT_EQ(row.selectedFiles().size(), 2);
            userClick(dialog.button(pdfedit::MFPPrintDialog::kPrint));
            EXPECT_EQ(panels, 1) << "the print panel was answered";
            ASSERT_TRUE(m_cupsd.waitForPrinted()) << "the job reached the queue";
            userClick(dialog.button(pdfedit::MFPPrintDialog::kEnd));
            EXPECT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }, 5000));
        },
        {"orvello", "orvfolder:" + folder.string()});
    EXPECT_EQ(m_cupsd.printedPages(), 2);
    EXPECT_EQ(m_cupsd.printedTitle(), QStringLiteral("Orvello"));
}

} // namespace
} // namespace journey
