/*
 * Checks the scan info panel in two steps: MakeScanInfoRows turns scan settings into optional row
 * texts, and LayoutScanInfo derives the panel height, its offset and the row positions from the
 * rows that have a text. The parameterised cases vary which rows appear, a second test checks the
 * texts themselves, and the last one takes the real panel window through setting, opening, hiding
 * and closing.
 */
#include "oneclick/run/ScanInfoPanelController.h"
#include "oneclick/run/ScanInfoPanelRules.h"
#include "platform/foundation/StringTable.h"

#include <gtest/gtest.h>

namespace orvello::test {
namespace {

using namespace oneclick::run;

struct PanelCase {
    const char* name;
    int sheetType;
    int size;
    int saveType;
    const char* fileName;
    const char* folder;
    bool customRect;
    // One flag per row, in row order. A false one means the row has no value and takes up no
    // space.
    std::array<bool, kRowCount> shown;
    // Each row shown adds 25 to a base of 32: three rows give 107, five give 157 and six give 182.
    int height;
    int belowCentre;
};

class ScanInfoLayoutTest : public ::testing::TestWithParam<PanelCase> { };

TEST_P(ScanInfoLayoutTest, RowsShownDecideHeightAndPlace)
{
    const PanelCase& c = GetParam();
    const std::optional<platform::Rect> rect =
        c.customRect ? std::optional(platform::Rect {0, 0, 2000, 1500}) : std::nullopt;
    const ScanInfoRows rows = MakeScanInfoRows(
        c.sheetType, 300, c.size, c.saveType, QString::fromUtf8(c.fileName), QString::fromUtf8(c.folder), rect, 0);
    for (int row = 0; row < kRowCount; ++row)
        EXPECT_EQ(rows.values[std::size_t(row)].has_value(), c.shown[std::size_t(row)]) << "row " << row;
    const ScanInfoLayout layout = LayoutScanInfo(rows);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.belowCentre, c.belowCentre);
    // The first row 37 points below the top, the others 25 points apart.
    int expectedY = c.height - 37;
    // Positions count upwards from the bottom edge. With three rows in a height of 107 they are
    // 70, 45 and 20; a hidden row is skipped without lowering expectedY, so the next one closes
    // the gap.
    for (int row = 0; row < kRowCount; ++row) {
        if (!c.shown[std::size_t(row)])
            continue;
        EXPECT_EQ(layout.rowY[std::size_t(row)], expectedY) << "row " << row;
        expectedY -= 25;
    }
}

// Save types -1 and 3 give no fourth row, empty texts drop the last two rows, and sheet type 9
// drops the first. Size 22 has a size row only when a rectangle comes with it.
INSTANTIATE_TEST_SUITE_P(ScanInfoPanel, ScanInfoLayoutTest,
    ::testing::Values(
        PanelCase {"AskingTask", 1, 12, -1, "", "", false, {true, true, true, false, false, false}, 107, 143},
        PanelCase {"AutoSaveCustomSize", 1, 22, 1, "Scan", "/home/u/Docs", true, {true, true, true, true, true, true},
            182, 185},
        PanelCase {"CustomSizeWithoutRectangle", 1, 22, 1, "Scan", "/home/u/Docs", false,
            {true, true, false, true, true, true}, 157, 143},
        PanelCase {
            "SaveTypeThree", 1, 12, 3, "Scan", "/home/u/Docs", false, {true, true, true, false, true, true}, 157, 143},
        PanelCase {"UnknownDocumentType", 9, 12, 0, "", "", false, {false, true, true, true, false, false}, 107, 143}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanInfoPanel, RowsShowTheirTextsAndTheFoldersLastPart)
{
    const ScanInfoRows rows =
        MakeScanInfoRows(0, 150, 0, 2, QStringLiteral("Scan"), QStringLiteral("/home/u/Documents"), std::nullopt, 0);
    EXPECT_EQ(rows.values[kRowMode], platform::LocalizedString("IDS_ONECLICK_DLG_MSG_15"));
    // The number is searched for inside the text, because the wording around it is not part of
    // this check.
    EXPECT_TRUE(rows.values[kRowResolution]->contains(QStringLiteral("150")));
    EXPECT_EQ(rows.values[kRowSize], platform::LocalizedString("IDS_READ1_MSG_26"));
    EXPECT_EQ(rows.values[kRowSaveType], platform::LocalizedString("IDS_KEEP1_MSG_110"));
    EXPECT_EQ(rows.values[kRowFolder], QStringLiteral("Documents"));
}

TEST(ScanInfoPanel, ThePanelWindowTakesTheLayoutsHeight)
{
    ScanInfoPanelController panel;
    EXPECT_EQ(ScanInfoPanelController::getCurrentObject(), &panel);
    // These are the values of the AskingTask case, so three rows show and the window must be 107
    // high.
    panel.setInfo(1, 300, 12, -1, {}, {});
    panel.open();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.window()->height(), 107);
    panel.orderOut();
    EXPECT_FALSE(panel.isVisible());
    // The panel is brought back first, so that close has a visible window to hide.
    panel.orderFront();
    panel.close();
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
} // namespace orvello::test
