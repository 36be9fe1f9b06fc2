/*
 * Places views below each other: heights 22 and 100 give y 1 and 23 and a container height of 123.
 */
#include "browser/search/DisclosureStack.h"

namespace browser {

DisclosureStackLayout StackDisclosureViews(const std::vector<double>& heights)
{
    DisclosureStackLayout layout;
    for (const double height : heights) {
        layout.y.push_back(layout.height);
        layout.height += height;
    }
    return layout;
}

} // namespace browser
