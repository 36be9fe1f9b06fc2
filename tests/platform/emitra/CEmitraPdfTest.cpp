/*
 * Writes real PDFs into a temporary folder through the static calls of CEmitra and reads them back
 * through the import classes. The first test follows one JPEG to a PDF, then to a rendering, a
 * size in points, a thumbnail and a copy. The second builds two PDFs from the same picture and
 * joins them.
 */
#include "platform/emitra/CEmitra.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/pdf/CPDFImport.h"

#include "support/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

TEST(CEmitraPdf, ConvertingToPdfWritesTheProgramsOwnPdfOrCopiesAPdf)
{
    orvello::test::TempDir dir;
    QImage page(200, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(3937); // 100 dpi
    page.setDotsPerMeterY(3937);
    ASSERT_TRUE(page.save(QString::fromStdString((dir / "scan.jpg").string()), "JPEG"));

    const FSSpec pdf = FileRef::fromPath(dir / "scan.pdf");
    ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(dir / "scan.jpg"), pdf), noErr);
    EXPECT_EQ(NSImageImporter::getPDFNumOfPages(pdf), 1);
    EXPECT_TRUE(CPDFImport::PDFQueryOriginal(pdf));
    QImage rendered;
    EXPECT_EQ(NSImageImporter::getNSImageFromPDFFSSpec(pdf, rendered, 1, 100), noErr);
    EXPECT_FALSE(rendered.isNull());

    PixelRect rect;
    ASSERT_EQ(CIngesta::GetFileInfoFromFSSpec(pdf, &rect, nullptr, nullptr), noErr);
    EXPECT_EQ(rect.right, 144) << "200 pixels at 100 dpi are 144 points wide";
    // The height follows the same rule as the width: 300 pixels × 72 / 100 dpi = 216 points.
    EXPECT_EQ(rect.bottom, 216);

    QImage thumbnail;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromFSSpec(pdf, thumbnail), noErr) << "a PDF shows its first page";
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), NSImageImporter::kThumbnailSide);

    const FSSpec copy = FileRef::fromPath(dir / "copy.pdf");
    ASSERT_EQ(CEmitra::ConvertFile(pdf, copy), noErr);
    // Equal bytes show that a PDF source is copied as it stands rather than rendered and written
    // again.
    EXPECT_EQ(orvello::test::readFile(copy.path()), orvello::test::readFile(pdf.path()));

    // A missing source must be reported before the destination is created, hence the check that
    // x.pdf doesn't exist.
    EXPECT_EQ(CEmitra::ConvertFile(FileRef::fromPath(dir / "missing.pdf"), FileRef::fromPath(dir / "x.pdf")), fnfErr);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

TEST(CEmitraPdf, PagesAreAppendedThroughTheExportLayer)
{
    orvello::test::TempDir dir;
    QImage page(120, 160, QImage::Format_RGB32);
    page.fill(Qt::gray);
    page.save(QString::fromStdString((dir / "a.png").string()), "PNG");
    const FSSpec first = FileRef::fromPath(dir / "first.pdf");
    const FSSpec more = FileRef::fromPath(dir / "more.pdf");
    ASSERT_EQ(CEmitra::ExportToPDF({FileRef::fromPath(dir / "a.png")}, first, false, 0), noErr);
    ASSERT_EQ(
        CEmitra::ExportToPDF({FileRef::fromPath(dir / "a.png"), FileRef::fromPath(dir / "a.png")}, more, false, 0),
        noErr);
    ASSERT_EQ(CEmitra::AddToPDF(first, more), noErr);
    // The pages are added to `first` itself: its own one plus the two of `more`.
    EXPECT_EQ(NSImageImporter::getPDFNumOfPages(first), 3);
}
