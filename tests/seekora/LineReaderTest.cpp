/*
 * Checks the low layers of the PDF reader on small inputs held in memory: cutting lines, searching
 * keywords backwards, parsing objects from a stream, token lists, hex strings and growing buffers.
 * The results are compared with offsets and counts worked out by hand. Where reading goes in
 * 1024-byte pieces, the texts are padded so that a token or a line end falls on the border;
 * TextStream supplies the stream for these.
 */
#include "pdf/Buffers.h"
#include "pdf/LineText.h"
#include "pdf/PDFSection.h"
#include "stream/IOStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace seekora;

namespace {

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A memory stream over a copy of `text`, open for reading.
struct TextStream {
    explicit TextStream(const std::string& text)
        : bytes(text)
    {
        // The stream is attached to the member copy, since the argument may be a temporary. bytes
        // is declared before stream, so it is destroyed after it.
        stream.Attach(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<long>(bytes.size()));
        stream.Open(kStreamRead);
    }
    std::string bytes;
    CMemStream stream;
};

std::string LineText(const std::string& line)
{
    unsigned long offset = 0;
    unsigned long size = 0;
    GetLineInfo(Bytes(line), line.size(), &offset, &size);
    return line.substr(offset, size);
}

} // namespace

TEST(LineText, CutsCommentsButKeepsDoubledPercentSigns)
{
    // The result starts at offset 2 and has 12 bytes: the indent, the blank before the comment and
    // the second line are left out.
    EXPECT_EQ(LineText("  word %% next %comment\nsecond"), "word %% next");
    EXPECT_EQ(LineText("\t50%"), "50%");
    EXPECT_EQ(LineText("% TAMIX_PFINF_TYPE1"), "");
    EXPECT_EQ(LineText("%%EOF\r\n"), "%%EOF");
}

TEST(LineText, IteratesLinesBothWays)
{
    const std::string text = "one\r\ntwo\rthree\n";
    std::vector<unsigned long> forward;
    std::vector<unsigned long> backward;
    LineIterator* it = FindLine(Bytes(text), text.size());
    for (unsigned long at = 0; FindNextLine(it, &at);)
        forward.push_back(at);
    FindLineClose(&it);
    EXPECT_EQ(it, nullptr);
    it = RevFindLine(Bytes(text), text.size());
    for (unsigned long at = 0; FindNextLine(it, &at);)
        backward.push_back(at);
    FindLineClose(&it);
    // "one" with CR LF takes 5 bytes and "two" with its lone CR takes 4, so lines begin at 0, 5
    // and 9. The final line feed opens no empty line at 15.
    EXPECT_EQ(forward, (std::vector<unsigned long> {0, 5, 9}));
    EXPECT_EQ(backward, (std::vector<unsigned long> {9, 5, 0}));
}

TEST(LineText, FindsTheLastKeywordTokenOutsideComments)
{
    struct Case {
        std::string text;
        long hit; // offset of the hit, -1 for none
    };
    const Case cases[] = {
        {"trailer\nxref\ntrailer <<\n", 13},
        {"a\ntrailer % the end\n", 2},
        {"a\nmytrailer\n", -1},
        {"trailer\n% trailer\n", 0},
        {"x\ftrailer\n", 2},
        {"nothing here", -1},
    };
    for (const Case& c : cases) {
        const unsigned char* hit = nullptr;
        // The call succeeds even without a hit; only the null pointer tells. A hit must be a whole
        // token, and a form feed counts as a separator.
        EXPECT_TRUE(FindKeyWordRev(Bytes(c.text), c.text.size(), Bytes("trailer"), &hit));
        EXPECT_EQ(hit ? hit - Bytes(c.text) : -1, c.hit) << c.text;
    }
}

TEST(LineText, StreamSearchSeesKeywordsAcrossWindowBorders)
{
    // The keyword sits at every position around the 1024-byte window borders.
    for (size_t pad = 1000; pad < 1040; ++pad) {
        const std::string text = std::string(pad, 'x') + "\ntrailer\n" + std::string(2000, 'y') + "\n";
        TextStream source(text);
        // Neither an offset nor the -1 of a miss, so an output that was not written shows up.
        long at = -2;
        ASSERT_TRUE(CPDFSection::FindKeyWordRev(&source.stream, source.stream.GetSize(), Bytes("trailer"), &at));
        EXPECT_EQ(at, static_cast<long>(pad + 1)) << pad;
    }
    // A token that only ends in the keyword is no hit, wherever the border cuts it.
    for (size_t pad = 1000; pad < 1040; ++pad) {
        const std::string text = std::string(pad, ' ') + "xtrailer" + std::string(1017 - 7, ' ');
        TextStream source(text);
        long at = -2;
        ASSERT_TRUE(CPDFSection::FindKeyWordRev(&source.stream, source.stream.GetSize(), Bytes("trailer"), &at));
        EXPECT_EQ(at, -1) << pad;
    }
    TextStream small("%PDF-1.4\ntrailer\n");
    long at = -2;
    ASSERT_TRUE(CPDFSection::FindKeyWordRev(&small.stream, small.stream.GetSize(), Bytes("trailer"), &at));
    EXPECT_EQ(at, 9);
}

TEST(LineReader, RejoinsATokenSplitAcrossPieces)
{
    // "/Pages" is cut after its third character by the 1024-byte piece border,
    // and in a second file its reference follows on the next line.
    for (const char* layout : {"/Pages 7 0 R", "/Pages\n7 0 R"}) {
        std::string text = "1 0 obj\n<< /Type /Catalog\n";
        // The text so far has 26 bytes, so 995 blanks bring it to 1021; the slash, P and a then
        // fill the piece and "ges" begins the next.
        text += std::string(1024 - 3 - text.size(), ' ');
        text += layout;
        text += " >>\nendobj\n";
        ASSERT_EQ(text.substr(1021, 3), "/Pa");
        TextStream source(text);
        CPDFCatalog catalog;
        ASSERT_TRUE(catalog.Parse(&source.stream));
        tagOBJECTRECORD pages;
        ASSERT_TRUE(catalog.GetPagesInfo(&pages)) << layout;
        EXPECT_EQ(pages.number, 7);
        EXPECT_EQ(pages.type, 'R');
    }
}

TEST(LineReader, LongLinesAndCrLfAcrossPieces)
{
    std::string text = "1 0 obj\r";
    // Pads to 1023 bytes, so the CR is the last byte of the first piece and its LF the first of
    // the second.
    text += std::string(1023 - text.size(), ' ');
    text += "\r\n/Pages 9 0 R\r\nendobj";
    TextStream source(text);
    CPDFCatalog catalog;
    ASSERT_TRUE(catalog.Parse(&source.stream));
    tagOBJECTRECORD pages;
    ASSERT_TRUE(catalog.GetPagesInfo(&pages));
    EXPECT_EQ(pages.number, 9);
}

TEST(TokenLists, ObjectListsReadReferencesInThrees)
{
    struct Case {
        const char* line;
        bool ok;
        int count;
        int32_t firstNumber; // of the first reference, when there is one
    };
    // Brackets may be missing, but an incomplete triple is refused and leaves the list empty. A
    // number too large for 32 bits keeps its reference and reads as -1.
    const Case cases[] = {
        {"[ 3 0 R 4 0 R ]", true, 2, 3},
        {"3 0 R", true, 1, 3},
        {"3 0", false, 0, 0},
        {"[ 99999999999999999999 0 R ]", true, 1, -1},
    };
    for (const Case& c : cases) {
        CParamArray tokens;
        tokens.Parse(c.line, std::strlen(c.line));
        CObjectList list;
        EXPECT_EQ(list.Parse(&tokens), c.ok) << c.line;
        ASSERT_EQ(list.GetCount(), c.count) << c.line;
        if (c.count > 0) {
            EXPECT_EQ(list.GetObject(0)->number, c.firstNumber) << c.line;
        }
        EXPECT_EQ(list.GetObject(c.count), nullptr) << c.line;
    }
}

TEST(TokenLists, EditsAndArrayLengths)
{
    CParamArray tokens;
    ASSERT_TRUE(tokens.Parse("a [ b [ c ] ] d", 15));
    // The tokens are a, [, b, [, c, ], ], d. The bracket at 1 is closed at 6, so the length is 6
    // with both brackets counted; a start that is no bracket gives 0.
    EXPECT_EQ(GetArrayLength(&tokens, 1), 6u);
    EXPECT_EQ(GetArrayLength(&tokens, 0), 0u);
    EXPECT_EQ(tokens.FindParam("d", 0), 7);
    EXPECT_TRUE(tokens.InsertParam(8, "e"));
    // After the append at index 8 there are 9 tokens, so 9 is the last index allowed for an insert
    // and 10 is refused. The delete count of 100 is cut to what is there.
    EXPECT_FALSE(tokens.InsertParam(10, "f"));
    EXPECT_TRUE(tokens.DeleteParam(0, 100));
    EXPECT_EQ(tokens.GetCount(), 0u);
    EXPECT_FALSE(tokens.DeleteParam(1, 1));
    EXPECT_EQ(tokens.GetParam(0), nullptr);

    const char object[] = "junk\n1 0 obj << /A 1 >>\n/B 2\n>> endobj trailing\nmore";
    ASSERT_TRUE(tokens.ParseObject(object, sizeof object - 1, "obj", "endobj"));
    EXPECT_EQ(tokens.GetCount(), 9u);
    EXPECT_STREQ(tokens.GetParam(0), "obj");
    EXPECT_STREQ(tokens.GetParam(8), "endobj");
    CParamArray copy;
    EXPECT_TRUE(copy.CopyParam(&tokens, 7, -1));
    EXPECT_EQ(copy.GetCount(), 2u);
}

TEST(TokenLists, HexStringsDecodeBoundedByTheirBuffer)
{
    unsigned long size = 0;
    const auto* token = reinterpret_cast<const unsigned char*>("<4 1 4>");
    // Without a buffer the call reports the room needed: two bytes and a closing zero. With one,
    // size goes in as the capacity and comes back as the decoded length without the zero. The odd
    // third digit is completed with 0, giving 0x41 and 0x40.
    ASSERT_TRUE(ConvertStringObjectToString(token, nullptr, &size));
    EXPECT_EQ(size, 3u);
    unsigned char out[3] = {1, 1, 1};
    ASSERT_TRUE(ConvertStringObjectToString(token, out, &size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(out[0], 0x41);
    EXPECT_EQ(out[1], 0x40);
    EXPECT_EQ(out[2], 0);

    unsigned char small[2] = {9, 9};
    size = sizeof small;
    // Room for two holds one decoded byte and the zero; the rest is dropped and the call still
    // succeeds.
    ASSERT_TRUE(ConvertStringObjectToString(reinterpret_cast<const unsigned char*>("<414243>"), small, &size));
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(small[1], 0);
    EXPECT_FALSE(ConvertStringObjectToString(reinterpret_cast<const unsigned char*>("(ABC)"), small, &size));
    EXPECT_FALSE(ConvertStringObjectToString(reinterpret_cast<const unsigned char*>("<"), small, &size));
}

TEST(Buffers, ResizeAndStringBuffers)
{
    CResizeBuffer buffer(16);
    EXPECT_EQ(buffer.GetData(), nullptr);
    ASSERT_TRUE(buffer.AddData("hello", 5));
    ASSERT_TRUE(buffer.InsertData(0, ">", 1));
    EXPECT_FALSE(buffer.InsertData(7, "x", 1));
    EXPECT_EQ(std::string(buffer.GetData(), buffer.GetDataSize()), ">hello");
    EXPECT_EQ(buffer.GetCapacity(), 16u);
    ASSERT_TRUE(buffer.AddData(std::string(20, 'x').c_str(), 20));
    EXPECT_EQ(buffer.GetCapacity(), 32u);

    CStringBuffer text;
    EXPECT_EQ(static_cast<const char*>(text), nullptr);
    text += "ab";
    text += "cd";
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(text.GetLength(), 4u);
    text.SetString("xyz", 2);
    EXPECT_STREQ(text, "xy");
}
