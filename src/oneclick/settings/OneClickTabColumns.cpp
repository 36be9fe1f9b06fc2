/*
 * Turns the list of offered task codes into a fixed row of columns, finds the column that carries
 * a given tab, and maps a click position to a column. The functions keep no state: the caller
 * holds the array that TabButtonColumns returns and passes it to ColumnOfTab.
 */
#include "oneclick/settings/OneClickTabColumns.h"

#include "oneclick/OneClickCodes.h"

#include <cmath>

namespace oneclick::settings {
namespace {

struct TabButton {
    int code;
    int tab;
    const char* icon;
    const char* label;
};

constexpr TabButton kTabButtons[] = {
    {kCodeSave, kKindSave, "oneClickSaveIcon", "IDS_ONECLICK_MSG_3"},
    {kCodePDF, kKindPDF, "oneClickPDFIcon", "IDS_ONECLICK_MSG_4"},
    {kCodeMail, kKindMail, "oneClickMailIcon", "IDS_ONECLICK_MSG_7"},
    {kCodeOCR, kKindOCR, "oneClickOCRIcon", "IDS_ONECLICK_MSG_5"},
    {kCodeFilm, kKindFilm, "oneClickFilmIcon", "IDS_ONECLICK_MSG_6"},
    {kCodeCustom, kKindCustom, "oneClickFavoriteIcon", "IDS_ONECLICK_MSG_8"},
};

} // namespace

std::array<TabColumn, kLegacyTabColumns> TabButtonColumns(const std::vector<int>& offeredCodes)
{
    std::array<TabColumn, kLegacyTabColumns> columns {};
    for (std::size_t i = 0; i < columns.size() && i < offeredCodes.size(); ++i) {
        for (const TabButton& button : kTabButtons) {
            // A code missing from the table leaves its column at the default tab of -1, so later
            // buttons keep their place in the row.
            if (button.code != offeredCodes[i])
                continue;
            const QString icon = QString::fromLatin1(button.icon);
            columns[i] = {button.tab, icon, icon + QStringLiteral("Sel"), QString::fromLatin1(button.label)};
        }
    }
    return columns;
}

std::optional<int> ColumnOfTab(const std::array<TabColumn, kLegacyTabColumns>& columns, int tab)
{
    for (int i = 0; i < kLegacyTabColumns; ++i) {
        // The enabled() test keeps a search for -1 from matching an empty column.
        if (columns[std::size_t(i)].enabled() && columns[std::size_t(i)].tab == tab)
            return i;
    }
    return std::nullopt;
}

std::optional<int> ColumnAt(double x, double cellWidth, double spacing, int columns)
{
    const double step = cellWidth + spacing;
    if (x < 0 || step <= 0)
        return std::nullopt;
    // With cells of 60 and a spacing of 4 the step is 64: x = 130 gives column 2, remainder 2, a
    // hit; x = 62 gives column 0, remainder 62, which lies in the spacing.
    const int column = int(x / step);
    const double remainder = x - column * step;
    if (column >= columns || remainder > cellWidth)
        return std::nullopt;
    return column;
}

} // namespace oneclick::settings
