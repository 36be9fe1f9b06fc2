/*
 * Writes PDFs by four routes (export in one call, export page by page, appending to a finished
 * file, and saving from the page editor) and searches each with the seekora reader. The files
 * build on one another: the first export is appended to a second PDF and supplies a page to the
 * edited one. Searches decode with the encoding the writer currently reports, so writer and reader
 * are checked as a pair.
 */
#include "platform/emitra/pdf/PdfExport.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"
#include "platform/foliamend/FoliaUtility.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::TempDir;

namespace {

FileRef ref(const std::filesystem::path& path)
{
    return FileRef::fromPath(path);
}

// Page numbers of a PDF count from 1; -1 marks a picture file, which has no pages to choose from.
QVariantMap entry(const std::filesystem::path& path, int page, double rotate)
{
    return {{"path", QString::fromStdString(path.string())}, {"page", page}, {"rotate", rotate}};
}

// The reader decodes page text in the encoding our writer used.
unsigned long readerEncoding()
{
    switch (pdf::CurrentSearchTextEncoding()) {
    case pdf::SearchTextEncoding::MacJapanese: return seekora::kSearchEncodingMacJapanese;
    case pdf::SearchTextEncoding::MacRoman: return seekora::kSearchEncodingMacRoman;
    case pdf::SearchTextEncoding::Latin1: return seekora::kSearchEncodingISOLatin1;
    }
    // The switch has no default label, so a compiler can warn when an enumerator is added; this
    // return covers a value outside the three.
    return seekora::kSearchEncodingMacRoman;
}

} // namespace

TEST(SeekoraReader, FindsTheWordsOfEveryKindOfPdfWeWrite)
{
    TempDir dir;
    const auto letter =
        writePicture(dir / "letter.png", textPage({"ORVELLO SCANNER", "QUARTERLY REPORT"}, 300), "png", 300);
    const auto photo = writeJpeg(dir / "photo.jpg", 200, 100, 300);

    const auto single = dir / "single.pdf";
    ASSERT_EQ(pdf::ExportToPDF({ref(letter), ref(photo)}, ref(single), true, 0), noErr);

    // The target and options are given only at the open call and kept until the close, so the
    // order must be open, bodies, close. The photo goes first here, which puts the words on page
    // 2.
    const auto multi = dir / "multi.pdf";
    ASSERT_EQ(pdf::ExportToMultiPDFOpen(ref(multi), true, 0), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(photo)), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFBody(ref(letter)), noErr);
    ASSERT_EQ(pdf::ExportToMultiPDFClose(), noErr);

    // Started from the photo alone with the third argument false, so the words searched for have
    // to arrive with the pages appended from single.
    const auto appended = dir / "appended.pdf";
    ASSERT_EQ(pdf::ExportToPDF({ref(photo)}, ref(appended), false, 0), noErr);
    ASSERT_EQ(pdf::AddToPDF(ref(appended), ref(single)), noErr);
    ASSERT_EQ(pdf::AddToPDF(ref(appended), ref(shippedPdfs().front())), noErr);

    const auto edited = dir / "edited.pdf";
    ASSERT_TRUE(FoliaUtility::SavePDF(QString::fromStdString(edited.string()),
        {entry(shippedPdfs().front(), 1, 0), entry(single, 1, 90), entry(letter, -1, -90)}, 0, 0, true, 0));

    for (const auto& written : {single, multi, appended, edited}) {
        SCOPED_TRACE(written.string());
        {
            seekora::CPDFFile reader;
            ASSERT_TRUE(reader.Open(written.c_str()));
            EXPECT_TRUE(reader.IsTamixPDF());
        }
        // The lower-case word must match printed capitals, and "SCANNER QUARTERLY" joins the end
        // of the first printed line to the start of the second. Each query opens its own reader,
        // so none depends on where an earlier search stopped.
        for (const char* word : {"ORVELLO", "quarterly", "SCANNER QUARTERLY"}) {
            seekora::CPDFFile reader;
            ASSERT_TRUE(reader.Open(written.c_str()));
            EXPECT_TRUE(reader.FindText(word, 0, readerEncoding())) << word;
        }
        seekora::CPDFFile reader;
        ASSERT_TRUE(reader.Open(written.c_str()));
        EXPECT_FALSE(reader.FindText("ZEBRAXYZ", 0, readerEncoding()));
    }
}
