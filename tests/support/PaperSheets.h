// What each size code means to a user: the title read in the pop-ups and the
// sheet of paper it names, written down from the paper sizes themselves.
#pragma once

#include <map>

namespace orvello::test {

struct PaperSheet {
    const char* title;
    double widthMM; // 0 for the whole scan area
    double heightMM;
};

// Codes 0 to 21; a stitch size names the half that each of its two scans takes.
inline const std::map<int, PaperSheet>& PaperSheets()
{
    static const std::map<int, PaperSheet> sheets = {
        {0, {"Whole scan area", 0, 0}},
        {1, {"Automatic size", 0, 0}},
        {2, {"Photo 3.5 x 5 in", 88.9, 127}},
        {3, {"Photo 5 x 7 in", 127, 177.8}},
        {4, {"Postcard", 100, 148}},
        {5, {"Photo 4 x 6 in", 101.6, 152.4}},
        {6, {"Photo 8 x 10 in", 203.2, 254}},
        {7, {"A6", 105, 148}},
        {8, {"B6", 128, 182}},
        {9, {"B5", 182, 257}},
        {10, {"A5", 148, 210}},
        {11, {"Executive", 184.15, 266.7}},
        {12, {"A4", 210, 297}},
        {13, {"Letter", 215.9, 279.4}},
        {14, {"Business card", 55, 91}},
        {15, {"Disc label (120 x 120 mm)", 120, 120}},
        {16, {"Legal", 215.9, 355.6}},
        {17, {"A4 or Letter (216 x 297 mm)", 215.9, 297}},
        {18, {"A3 in two scans", 210, 297}},
        {19, {"B4 in two scans", 182, 257}},
        {20, {"Ledger in two scans", 215.9, 279.4}},
        {21, {"A3 or Ledger in two scans", 215.9, 297}},
    };
    return sheets;
}

} // namespace orvello::test
