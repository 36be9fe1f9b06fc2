#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The rules of the older one-click preferences dialog that need no window:
// its row of ten tab buttons, the tasks it shows, and where a click on the
// row lands.
namespace oneclick::settings {

inline constexpr int kLegacyTabColumns = 10;
inline constexpr int kLegacyTabs = 10; // one per task kind 0-9

// A column of the tab-button row: the tab (task kind) it selects, or none.
struct TabColumn {
    int tab = -1;
    QString icon;
    QString selectedIcon;
    QString labelKey;
    bool enabled() const { return tab >= 0; }
};

// The columns for the task buttons the model offers, in order: 31 Save,
// 32 PDF, 33 Mail, 35 OCR, 34 Film and 36 Custom get their tab; other codes
// and places past the offered ones stay empty and disabled.
std::array<TabColumn, kLegacyTabColumns> TabButtonColumns(const std::vector<int>& offeredCodes);

// The column that shows `tab`, if any.
std::optional<int> ColumnOfTab(const std::array<TabColumn, kLegacyTabColumns>& columns, int tab);

// The column a click at `x` in the row hits: x divided by the cell width
// plus the spacing; none in the spacing after a cell or past the last column.
std::optional<int> ColumnAt(double x, double cellWidth, double spacing, int columns = kLegacyTabColumns);

} // namespace oneclick::settings
