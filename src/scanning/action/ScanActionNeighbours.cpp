/*
 * Keeps one lookup function in a function-local static, which SetProgramNeighbours replaces and
 * ProgramNeighbours calls afresh on each request, so its answers are not cached.
 */
#include "scanning/action/ScanActionNeighbours.h"

namespace scanning::action {

namespace {

std::function<ScanActionNeighbours()>& programLookup()
{
    static std::function<ScanActionNeighbours()> lookup;
    return lookup;
}

} // namespace

void SetProgramNeighbours(std::function<ScanActionNeighbours()> lookup)
{
    programLookup() = std::move(lookup);
}

ScanActionNeighbours ProgramNeighbours()
{
    const auto& lookup = programLookup();
    return lookup ? lookup() : ScanActionNeighbours {};
}

} // namespace scanning::action
