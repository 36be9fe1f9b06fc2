#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace seekora::test {

// Hexadecimal string operand of the bytes of `text`.
inline std::string Hex(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "<";
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex + ">";
}

// A content stream object body holding `data`.
inline std::string StreamObject(const std::string& data)
{
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A text layer the way our writer puts it: one "<hex> Tj" per line inside BT ... ET.
inline std::string TextLayer(const std::vector<std::string>& words)
{
    std::string data = "BT\n3 Tr\n";
    for (const std::string& word : words)
        data += Hex(word) + " Tj\n";
    return data + "ET";
}

// Writes a PDF in the layout the reader reads: numbered objects, a classic
// cross-reference table, and a trailer that begins with the line "trailer <<".
struct PdfBuilder {
    std::vector<std::string> objects; // bodies of objects 1..n
    std::string trailerExtra; // more trailer keys
    bool trailerOnOneLine = false;

    int add(const std::string& body)
    {
        objects.push_back(body);
        return static_cast<int>(objects.size());
    }

    std::string build(int root = 1) const
    {
        std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            pdf += entry;
        }
        const std::string keys =
            "/Size " + std::to_string(objects.size() + 1) + " /Root " + std::to_string(root) + " 0 R" + trailerExtra;
        pdf += trailerOnOneLine ? "trailer << " + keys + " >>\n" : "trailer <<\n" + keys + "\n>>\n";
        pdf += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return pdf;
    }
};

// A PDF with one content stream per entry of each page, the first page led by
// the product family's marker stream when `marked`.
inline std::string PagesPdf(const std::vector<std::vector<std::string>>& pages, bool marked = true)
{
    PdfBuilder b;
    b.add("<< /Type /Catalog /Pages 2 0 R >>");
    b.add("");
    std::string kids;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<int> contents;
        if (p == 0 && marked)
            contents.push_back(b.add(StreamObject("% TAMIX_PFINF_TYPE1\nq 612 0 0 792 0 0 cm /Im0 Do Q")));
        for (const std::string& data : pages[p])
            contents.push_back(b.add(StreamObject(data)));
        std::string refs;
        for (int c : contents)
            refs += std::to_string(c) + " 0 R ";
        const int page = b.add("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Contents [ " + refs + "] >>");
        kids += std::to_string(page) + " 0 R ";
    }
    b.objects[1] = "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [ " + kids + "] >>";
    return b.build();
}

} // namespace seekora::test
