#pragma once

#include <QString>
#include <cstdint>

namespace scanning::modes {

// Feeder pass states of a run.
enum AdfPassState : std::int32_t { kPassNone = 0, kADFPassFront = 5, kADFPassBack = 6 };

// The counters of one scan run and where each arriving page goes. Fronts of
// a two-pass duplex run are appended; the backs of the turned stack arrive
// last page first and are inserted so that each front is followed by its own
// back. Plain logic: the grid and the strip apply the answers.
class DuplexPageOrder {
public:
    std::int32_t state = kPassNone;
    std::int32_t fronts = 0;
    std::int32_t backs = 0;
    std::int32_t lastNumFiles = 0; // grid items before this run's front pass
    std::int32_t sortOffset = 0;
    std::int32_t listSortOffset = 0;

    // The grid place of the next page given the grid's item count before it,
    // or -1 to append. Counts the page as a front or a back.
    std::int32_t placeInGrid(std::int32_t gridItems);
    // The strip place of a page counted by placeInGrid, or -1 to append;
    // `backsCounted` is `backs` just after its placeInGrid (later pages may
    // have been counted since: a page joins the strip once its thumbnail is read).
    std::int32_t placeInStrip(std::int32_t stripItems, std::int32_t backsCounted);

    // What ends a pass with pages of the run.
    enum class PassEnd {
        AskDuplexGuide, // the front pass ended: turn the stack over
        Accept, // the run's pages are kept
        AskPageCount, // fronts and backs differ: ask before keeping them
    };
    PassEnd passEnd(int code) const;

    // Ready for the next run (or the next pass of a continued run).
    void startPass(std::int32_t newState);
    void endRun(std::int32_t gridItems);
};

// The alert key a run's end code shows, empty for none.
QString RunEndAlertKey(int code, const std::int32_t* detail);

} // namespace scanning::modes
