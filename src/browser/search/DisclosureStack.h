#pragma once

#include <vector>

namespace browser {

// A closed disclosure view is this high: its title strip.
inline constexpr double kClosedDisclosureHeight = 22.0;

// Where the views of a disclosure stack stand (top down, from y 1) and how
// high the container becomes, given each view's height.
struct DisclosureStackLayout {
    std::vector<double> y;
    double height = 1.0;
};

DisclosureStackLayout StackDisclosureViews(const std::vector<double>& heights);

} // namespace browser
