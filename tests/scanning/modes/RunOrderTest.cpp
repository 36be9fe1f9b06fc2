/*
 * Checks the page order of two-pass duplex scanning and the decisions taken when a pass ends,
 * without a scanner or windows. runTwoPass plays the controller: it starts each pass, asks
 * DuplexPageOrder for a position for each page, and inserts the page's name into plain lists that
 * stand for grid and strip. The grid is asked first for each page, since the strip's position uses
 * the count of backs at that moment. The remaining tests compare tables of pass states and end
 * codes with the expected question or alert key.
 */
#include "scanning/modes/DuplexPageOrder.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using scanning::modes::DuplexPageOrder;

// The page names of both views from left to right: X for earlier pages, F for fronts and R for
// backs, each numbered in order of arrival.
struct Placed {
    std::vector<std::string> grid;
    std::vector<std::string> strip;
};

// Earlier pages, a front pass and the back pass of the turned stack (last
// page first), placed as the controller places them. With `stripLater` the
// back pass's pages are all in the grid before the first joins the strip
// (their thumbnails came late).
Placed runTwoPass(int earlier, int fronts, int backs, bool stripLater = false)
{
    Placed placed;
    DuplexPageOrder order;
    for (int i = 1; i <= earlier; ++i) {
        placed.grid.push_back("X" + std::to_string(i));
        placed.strip.push_back("X" + std::to_string(i));
    }
    // Pages from before this run stay in front. With one earlier page, the first front belongs at
    // index 1 and not at 0.
    order.lastNumFiles = earlier;
    // A negative position means append; any other is the index the page takes, pushing later pages
    // back.
    auto put = [](std::vector<std::string>& list, int at, const std::string& page) {
        if (at < 0)
            list.push_back(page);
        else
            list.insert(list.begin() + at, page);
    };
    order.startPass(scanning::modes::kADFPassFront);
    for (int i = 1; i <= fronts; ++i) {
        const std::string page = "F" + std::to_string(i);
        put(placed.grid, order.placeInGrid(int(placed.grid.size())), page);
        put(placed.strip, order.placeInStrip(int(placed.strip.size()), order.backs), page);
    }
    order.startPass(scanning::modes::kADFPassBack);
    // Each back keeps the count that held when it entered the grid. When the strip is filled late,
    // order.backs already belongs to the last page and would give the earlier ones a wrong place.
    std::vector<std::pair<std::string, int>> waiting; // page, backs counted
    for (int i = 1; i <= backs; ++i) {
        const std::string page = "R" + std::to_string(i);
        put(placed.grid, order.placeInGrid(int(placed.grid.size())), page);
        waiting.emplace_back(page, order.backs);
        if (!stripLater) {
            for (const auto& [name, counted] : waiting)
                put(placed.strip, order.placeInStrip(int(placed.strip.size()), counted), name);
            waiting.clear();
        }
    }
    for (const auto& [name, counted] : waiting)
        put(placed.strip, order.placeInStrip(int(placed.strip.size()), counted), name);
    return placed;
}

struct TwoPassCase {
    int earlier, fronts, backs;
    std::vector<std::string> expected;
};

TEST(DuplexPageOrder, EachFrontIsFollowedByItsOwnBackInGridAndStrip)
{
    // The turned stack delivers the last sheet's back first. With three fronts, R1 goes behind F3,
    // R2 is inserted at index 2 before F3, and R3 at index 1 before F2. With two backs F1 stays
    // without one, and with three backs for two fronts the surplus R3 goes to the end.
    const std::vector<TwoPassCase> cases = {
        {0, 3, 3, {"F1", "R3", "F2", "R2", "F3", "R1"}},
        {0, 3, 2, {"F1", "F2", "R2", "F3", "R1"}},
        {0, 2, 3, {"F1", "R2", "F2", "R1", "R3"}},
        {1, 2, 2, {"X1", "F1", "R2", "F2", "R1"}},
        {0, 1, 0, {"F1"}},
    };
    for (const TwoPassCase& c : cases) {
        // Late thumbnails must not change the result, so both timings are compared with the same
        // list.
        for (const bool stripLater : {false, true}) {
            const Placed placed = runTwoPass(c.earlier, c.fronts, c.backs, stripLater);
            EXPECT_EQ(placed.grid, c.expected) << c.fronts << " fronts, " << c.backs << " backs, " << stripLater;
            EXPECT_EQ(placed.strip, c.expected) << c.fronts << " fronts, " << c.backs << " backs, " << stripLater;
        }
    }
}

TEST(DuplexPageOrder, PassEndDecisions)
{
    using End = DuplexPageOrder::PassEnd;
    struct Case {
        int state, fronts, backs, code;
        End expected;
    };
    // Code 5 is accepted in either pass, even with 3 fronts and 2 backs. Otherwise a front pass
    // leads to the duplex guide, also after code 6, and a back pass asks about the page count if
    // the two counts differ.
    const std::vector<Case> cases = {
        {scanning::modes::kADFPassFront, 3, 0, 0, End::AskDuplexGuide},
        {scanning::modes::kADFPassFront, 3, 0, 6, End::AskDuplexGuide},
        {scanning::modes::kADFPassFront, 3, 0, 5, End::Accept},
        {scanning::modes::kADFPassBack, 3, 3, 0, End::Accept},
        {scanning::modes::kADFPassBack, 3, 2, 0, End::AskPageCount},
        {scanning::modes::kADFPassBack, 3, 2, 5, End::Accept},
        {scanning::modes::kPassNone, 0, 0, 0, End::Accept},
    };
    for (const Case& c : cases) {
        // The fields are set directly, so the decision is tested without placing pages first.
        DuplexPageOrder order;
        order.state = c.state;
        order.fronts = c.fronts;
        order.backs = c.backs;
        EXPECT_EQ(order.passEnd(c.code), c.expected) << "state " << c.state << " code " << c.code;
    }
}

TEST(DuplexPageOrder, AlertOfEachEndCode)
{
    const std::int32_t jam = 7, cover = 16, held = 17, other = 3, diskFull = -34;
    struct Case {
        int code;
        const std::int32_t* detail;
        const char* key;
    };
    // The detail selects the key for code 6. A detail without a text of its own, or a null
    // pointer, must give an empty key, as must a code that is not in use, such as 9.
    const std::vector<Case> cases = {
        {0, nullptr, ""},
        {1, nullptr, ""},
        {2, nullptr, "IDS_ERROR12_MSG_2"},
        {3, nullptr, "IDS_ERROR2_MSG_1"},
        {5, nullptr, ""},
        {6, &jam, "IDS_ERROR12_MSG_4"},
        {6, &cover, "IDS_ERROR12_MSG_5"},
        {6, &held, "IDS_ERROR12_MSG_7"},
        {6, &other, ""},
        {6, &diskFull, ""}, // a page not written: the file-system message instead
        {6, nullptr, ""},
        {9, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanning::modes::RunEndAlertKey(c.code, c.detail), QString::fromLatin1(c.key)) << c.code;
}

} // namespace
