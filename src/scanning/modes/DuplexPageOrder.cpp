/*
 * Works out where the back sides go when a stack is fed twice, fronts first and then backs in
 * reverse order. startPass sets the pass, placeInGrid counts pages and gives insert positions,
 * passEnd decides what to ask, and endRun clears the state. A position of -1 means no insertion.
 */
#include "scanning/modes/DuplexPageOrder.h"

namespace scanning::modes {

std::int32_t DuplexPageOrder::placeInGrid(std::int32_t gridItems)
{
    if (state == kADFPassFront) {
        ++fronts;
        return -1;
    }
    if (state != kADFPassBack)
        return -1;
    // Offset 0 means no back has been placed yet. With three fronts in a grid of 3, the backs go
    // in at 3, 2 and 1, giving F1 B1 F2 B2 F3 B3.
    sortOffset = sortOffset != 0 ? sortOffset - 1 : gridItems;
    const bool insert = backs < fronts;
    ++backs;
    return insert ? sortOffset : -1;
}

std::int32_t DuplexPageOrder::placeInStrip(std::int32_t stripItems, std::int32_t backsCounted)
{
    if (state != kADFPassBack)
        return -1;
    listSortOffset = listSortOffset != 0 ? listSortOffset - 1 : stripItems;
    // Agrees with placeInGrid's test when `backsCounted` already includes this page: for the third
    // of three backs, 3 >= 3 here and 2 < 3 there.
    return fronts >= backsCounted ? listSortOffset : -1;
}

DuplexPageOrder::PassEnd DuplexPageOrder::passEnd(int code) const
{
    if (state == kADFPassFront && code != 5)
        return PassEnd::AskDuplexGuide;
    if (code == 5 || state == kPassNone || fronts == backs)
        return PassEnd::Accept;
    return PassEnd::AskPageCount;
}

void DuplexPageOrder::startPass(std::int32_t newState)
{
    state = newState;
    // The front count must survive into the back pass, where it limits the insertions and is
    // compared in passEnd.
    if (newState != kADFPassBack) {
        fronts = 0;
        backs = 0;
    }
    sortOffset = 0;
    listSortOffset = 0;
}

void DuplexPageOrder::endRun(std::int32_t gridItems)
{
    state = kPassNone;
    sortOffset = 0;
    listSortOffset = 0;
    lastNumFiles = gridItems;
}

QString RunEndAlertKey(int code, const std::int32_t* detail)
{
    switch (code) {
    case 2: return QStringLiteral("IDS_ERROR12_MSG_2");
    case 3: return QStringLiteral("IDS_ERROR2_MSG_1");
    case 6:
        if (!detail)
            return {};
        switch (*detail) {
        case 7: return QStringLiteral("IDS_ERROR12_MSG_4");
        case 16: return QStringLiteral("IDS_ERROR12_MSG_5");
        case 17: return QStringLiteral("IDS_ERROR12_MSG_7");
        default: return {};
        }
    default: return {};
    }
}

} // namespace scanning::modes
