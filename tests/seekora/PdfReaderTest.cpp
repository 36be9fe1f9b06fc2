/*
 * Runs complete PDFs through CPDFFile::Open and FindText. PdfBuilder and PagesPdf make each
 * document as a string, the fixture writes it to a file of its own, and find opens that file and
 * searches it in one step. Many tests start from kHello and replace a piece of its text, so they
 * depend on the builder's exact spelling and object numbers.
 */
#include "PdfBuilder.h"
#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace seekora;
using namespace seekora::test;

namespace {

class PdfReader : public ::testing::Test {
protected:
    std::string write(const std::string& bytes)
    {
        return m_dir.write("file" + std::to_string(m_count++) + ".pdf", bytes).string();
    }

    // Opens the file and looks for the keyword; false when either step fails.
    bool find(const std::string& bytes, const char* keyword, int distinct = 0,
        unsigned long encoding = kSearchEncodingMacRoman)
    {
        // A false answer does not tell a refused file from a missing keyword, so a test of just
        // one of the two has to call Open itself.
        CPDFFile file;
        return file.Open(write(bytes).c_str()) && file.FindText(keyword, distinct, encoding);
    }

    orvello::test::TempDir m_dir;
    int m_count = 0;
};

// The objects are 1 catalog, 2 page tree, 3 marker stream, 4 text and 5 page, hence /Size 6 in the
// trailer. "Hello" stands in it as <48656C6C6F>.
const std::string kHello = PagesPdf({{TextLayer({"Hello"})}});

} // namespace

TEST_F(PdfReader, FindsPageTextWithCaseAsAsked)
{
    EXPECT_TRUE(find(kHello, "hello"));
    EXPECT_TRUE(find(kHello, "ELL"));
    EXPECT_FALSE(find(kHello, "hello", 1));
    EXPECT_TRUE(find(kHello, "Hello", 1));
    EXPECT_FALSE(find(kHello, "world"));
}

TEST_F(PdfReader, SearchesEveryPageAndJoinsPieces)
{
    // On the second page a stream without text comes before the one whose two strings join to
    // "second", and the third page has no streams.
    const std::string pdf = PagesPdf({{TextLayer({"first"})}, {"q Q", TextLayer({"sec", "ond"})}, {}});
    EXPECT_TRUE(find(pdf, "second"));
    EXPECT_TRUE(find(pdf, "first"));
    EXPECT_FALSE(find(pdf, "third"));
}

TEST_F(PdfReader, ReadsOnlyTheTextLayoutItKnows)
{
    struct Case {
        const char* name;
        std::string pdf;
        bool found;
    };
    // "Hello" is object 4, used by page object 5, which is the second kid; /Count 1 ends the
    // reading at the first kid, page object 3.
    PdfBuilder twoKidsCountOne;
    twoKidsCountOne.add("<< /Type /Catalog /Pages 2 0 R >>");
    twoKidsCountOne.add("<< /Type /Pages /Count 1 /Kids [ 3 0 R 5 0 R ] >>");
    twoKidsCountOne.add("<< /Type /Page /Contents 6 0 R >>");
    twoKidsCountOne.add(StreamObject(TextLayer({"Hello"})));
    twoKidsCountOne.add("<< /Type /Page /Contents 4 0 R >>");
    twoKidsCountOne.add(StreamObject(TextLayer({"one"})));

    std::string gluedTrailer = kHello;
    // Has to equal the builder's output, since replace throws when find has no match. The trailer
    // stands behind the cross-reference table, so a new length leaves the startxref offset right.
    const std::string trailer = "trailer <<\n/Size 6 /Root 1 0 R\n>>";
    gluedTrailer.replace(gluedTrailer.find(trailer), trailer.size(), "trailer\n<</Size 6 /Root 1 0 R>>");

    PdfBuilder nested;
    nested.add("<< /Type /Catalog /Pages 2 0 R >>");
    nested.add("<< /Type /Pages /Count 1 /Kids [ 3 0 R ] >>");
    nested.add("<< /Type /Pages /Count 1 /Kids [ 4 0 R ] >>");
    nested.add("<< /Type /Page /Contents 5 0 R >>");
    nested.add(StreamObject(TextLayer({"Hello"})));

    const Case cases[] = {
        {"literal string", PagesPdf({{"BT\n(Hello) Tj\nET"}}), false},
        {"first token not BT", PagesPdf({{"q 1 0 0 1 0 0 cm\nBT\n<48656C6C6F> Tj\nET"}}), false},
        {"operand split from Tj", PagesPdf({{"BT\n<48656C6C6F>\nTj\nET"}}), false},
        {"only first /Count kids", twoKidsCountOne.build(), false},
        {"keys glued to the trailer", gluedTrailer, false},
        {"nested page tree", nested.build(), false},
        {"text split over pieces", PagesPdf({{TextLayer({"Hel", "lo"})}}), true},
        {"font and matrix operators", PagesPdf({{"BT\n/F1 12 Tf\n1 0 0 1 72 700 Tm\n<48656C6C6F> Tj\nET"}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.pdf, "hello"), c.found) << c.name;
}

TEST_F(PdfReader, TrailerOnOneLineStillOpens)
{
    PdfBuilder b;
    b.add("<< /Type /Catalog /Pages 2 0 R >>");
    b.add("<< /Type /Pages /Count 1 /Kids [ 3 0 R ] >>");
    b.add("<< /Type /Page /Contents 4 0 R >>");
    b.add(StreamObject(TextLayer({"Hello"})));
    b.trailerOnOneLine = true;
    EXPECT_TRUE(find(b.build(), "hello"));
}

TEST_F(PdfReader, MultiLineArraysAreJoined)
{
    PdfBuilder b;
    // The keyword is on the second page, so the split /Pages reference and both multi-line arrays
    // must be read to reach it.
    b.add("<< /Type /Catalog\n/Pages\n2 0 R >>");
    b.add("<< /Type /Pages /Count 2 /Kids [\n3 0 R\n5 0 R\n] >>");
    b.add("<< /Type /Page /Contents 4 0 R >>");
    b.add(StreamObject(TextLayer({"one"})));
    b.add("<< /Type /Page /Contents [\n6 0 R\n] >>");
    b.add(StreamObject(TextLayer({"Hello"})));
    EXPECT_TRUE(find(b.build(), "hello"));
}

TEST_F(PdfReader, DecodesThePageTextEncoding)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* keyword;
        unsigned long encoding;
    };
    const Case cases[] = {
        {"Latin 1", "Caf\xE9", "CAFÉ", kSearchEncodingISOLatin1},
        {"Mac Roman", "Caf\x8E", "café", kSearchEncodingMacRoman},
        {"Mac Japanese", "\x93\xFA\x96\x7B\x8C\xEA", "日本語", kSearchEncodingMacJapanese},
        {"Shift_JIS X 0213 fallback", "\x88\x9F\x85\x9F", "亜Ą", kSearchEncodingMacJapanese},
        {"full-width letters ignore case", "\x82\x60\x82\x61", "ａｂ", kSearchEncodingMacJapanese},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(find(PagesPdf({{TextLayer({c.bytes})}}), c.keyword, 0, c.encoding)) << c.name;
    // In Mac Roman the byte E9 is È, so the same page text no longer holds é.
    EXPECT_FALSE(find(PagesPdf({{TextLayer({"Caf\xE9"})}}), "café", 0, kSearchEncodingMacRoman));
}

TEST_F(PdfReader, TellsTheProductFamilysOwnPdfs)
{
    CPDFFile file;
    ASSERT_TRUE(file.Open(write(kHello).c_str()));
    EXPECT_TRUE(file.IsTamixPDF());
    // The same object is opened again, so nothing of the first document may remain in the answer.
    ASSERT_TRUE(file.Open(write(PagesPdf({{TextLayer({"Hello"})}}, false)).c_str()));
    EXPECT_FALSE(file.IsTamixPDF());
    // The marker counts only inside a comment; here the line feed ends the comment before it.
    const std::string loneComment = PagesPdf({{"%\nTAMIX_PFINF_TYPE1"}}, false);
    ASSERT_TRUE(file.Open(write(loneComment).c_str()));
    EXPECT_FALSE(file.IsTamixPDF());
}

TEST_F(PdfReader, HostileStructuresEndAsNotFound)
{
    // A piece that is not there fails the test, so a changed builder cannot turn a case into the
    // plain, readable document unnoticed.
    auto replace = [](std::string pdf, const std::string& from, const std::string& to) {
        const size_t at = pdf.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? pdf : pdf.replace(at, from.size(), to);
    };
    const std::string startxref = kHello.substr(kHello.rfind("startxref"));
    struct Case {
        const char* name;
        std::string pdf;
    };
    const Case cases[] = {
        {"no header", replace(kHello, "%PDF-", "%PDX-")},
        {"no trailer", replace(kHello, "trailer <<", "trailor <<")},
        {"size 2^31", replace(kHello, "/Size 6", "/Size 2147483648")},
        {"size beyond any number", replace(kHello, "/Size 6", "/Size 99999999999999999999999999999999")},
        {"startxref beyond the file", replace(kHello, startxref, "startxref\n99999999999999999999\n%%EOF\n")},
        {"startxref negative", replace(kHello, startxref, "startxref\n-5\n%%EOF\n")},
        {"text in an unclosed hex string", replace(kHello, "<48656C6C6F> Tj", "<48656C6C6F Tj")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(find(c.pdf, "hello")) << c.name;
}

TEST_F(PdfReader, CyclicTableChainEnds)
{
    // Two sections whose trailers point at each other, before the last trailer.
    std::string pdf = kHello;
    const std::string loop = "xref\n0 1\n0000000000 65535 f \ntrailer <<\n/Size 6\n>>\nstartxref\n";
    const size_t first = pdf.size();
    // A section is the loop text plus ten digits and a line feed, so the fixed-width number lets
    // the second offset be known before it is written. The chain runs from the last trailer to the
    // first section, the second, and the first again. Both tables list only object 0, so the
    // catalog is not found.
    const size_t second = first + loop.size() + 10 + 1;
    char tail[64];
    std::snprintf(tail, sizeof tail, "%010zu\n", second);
    pdf += loop + tail;
    std::snprintf(tail, sizeof tail, "%010zu\n", first);
    pdf += loop + tail;
    pdf += "trailer <<\n/Size 6 /Root 1 0 R\n>>\nstartxref\n" + std::to_string(first) + "\n%%EOF\n";
    EXPECT_FALSE(find(pdf, "hello"));
}

TEST_F(PdfReader, HugePageCountIsBoundedByTheKids)
{
    std::string pdf = kHello;
    pdf.replace(pdf.find("/Count 1"), 8, "/Count 2147483647");
    EXPECT_TRUE(find(pdf, "hello"));
    // A miss makes the reader go through the whole page list, where a loop led by /Count alone
    // would run more than two thousand million times.
    EXPECT_FALSE(find(pdf, "absent"));
}

TEST_F(PdfReader, EveryTruncationEndsQuietly)
{
    // Cuts the file at every seventh byte. No answer is checked: the test asks only that Open and
    // FindText return on each cut file.
    for (size_t size = 0; size < kHello.size(); size += 7) {
        CPDFFile file;
        if (file.Open(write(kHello.substr(0, size)).c_str()))
            file.FindText("hello", 0, kSearchEncodingMacRoman);
    }
    CPDFFile file;
    EXPECT_FALSE(file.Open((m_dir / "missing.pdf").c_str()));
    EXPECT_FALSE(file.Open(nullptr));
    EXPECT_FALSE(file.FindText("hello", 0, kSearchEncodingMacRoman));
}
