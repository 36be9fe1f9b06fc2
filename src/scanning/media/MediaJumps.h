#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

// The plain logic of the memory-card and disk modes, kept apart from their
// widgets: date and history jumps, the history filter, the size slider's
// steps, the select buttons and the stored sort kinds and groupings.
namespace scanning::media {

// Groupings of a grid.
inline constexpr std::int32_t kGroupByYear = 1;
inline constexpr std::int32_t kGroupByMonth = 2;
inline constexpr std::int32_t kGroupByDay = 3;
inline constexpr std::int32_t kGroupByHistoryType = 4;
inline constexpr std::int32_t kGroupByHistorySource = 5;
inline constexpr std::int32_t kGroupByHistoryDate = 6;

// The jump lists' date strings.
QString JumpDateText(const QDate& date);
QDate ParseJumpDate(const QString& text);

// The grouping a date pick asks for: by year without a month, by month
// without a day, else by day.
std::int32_t DateGrouping(std::int32_t month, std::int32_t day);

// The group to jump to for a date pick (`month` and `day` 0 or below: not
// given) in a jump list of "yyyy/MM/dd" strings in grid order. Descending
// grids (sort kind 1) jump to the first group on or before the last day of
// the period, ascending ones (0) to the first group on or after its first
// day; other kinds to the first group equal to the date.
std::int32_t DateJumpIndex(
    const QStringList& jumpDates, std::int32_t sortKind, std::int32_t year, std::int32_t month, std::int32_t day);

// The grouping a history pick asks for: by date with a date, by source with
// a source, else by type.
std::int32_t HistoryGrouping(const QString& source, const QString& date);

// The history group to jump to: the first entry of `groups` (as the grid's
// history list gives them) that matches, or the number of groups.
std::int32_t HistoryJumpIndex(
    const QVariantList& groups, const QString& type, const QString& source, const QString& date, std::int32_t grouping);

// The history container without the memory-card group under the read
// history when the printer has no card slots.
QVariantList CheckHistoryContainer(const QVariantList& container, std::int32_t memCardDeviceCount);

// The size slider, 0 to 4, and its two steps.
inline constexpr std::int32_t kSliderMin = 0;
inline constexpr std::int32_t kSliderMax = 4;
struct SliderState {
    std::int32_t value = 1;
    bool zoomOutEnabled = false;
    bool zoomInEnabled = false;
    friend bool operator==(const SliderState&, const SliderState&) = default;
};
// The slider moved to `value` over a grid of `pictures`.
SliderState SliderMoved(std::int32_t value, std::int32_t pictures);
// One step; a step at its end changes nothing (answers nullopt-like: same state, `changed` false).
SliderState ZoomIn(const SliderState& state, bool* changed = nullptr);
SliderState ZoomOut(const SliderState& state, bool* changed = nullptr);
// The whole slider enabled or not.
SliderState SliderEnabled(std::int32_t value, bool enabled);

// Select All and Unselect All over a grid of `pictures`, `valid` of them
// readable, with `checked` checked.
struct SelectButtons {
    bool selectAll = false;
    bool unselectAll = false;
    friend bool operator==(const SelectButtons&, const SelectButtons&) = default;
};
SelectButtons SelectButtonsFor(std::int32_t pictures, std::int32_t valid, std::int32_t checked);

// The status bar's file path after the selection of the current picture
// list changed: `selected` pictures are selected, the first at `index`; the
// path shown is that of `focused` (-1 none); `hilited` is the image list's
// highlighted entry (-1 none), whose path the status bar may show instead.
struct StatusPathStep {
    enum class Path { Keep, Clear, Show };
    std::int32_t focused = -1;
    Path path = Path::Keep;
    friend bool operator==(const StatusPathStep&, const StatusPathStep&) = default;
};
StatusPathStep StatusPathAfterSelection(
    std::int32_t selected, std::int32_t index, std::int32_t focused, std::int32_t hilited);

// Stored values read back: sort kinds outside 0 to 3 and groupings outside
// their range are the defaults.
std::int32_t StoredSortKind(std::int32_t stored);
std::int32_t StoredDateGrouping(std::int32_t stored);
std::int32_t StoredHistoryGrouping(std::int32_t stored);

// Whether this process may read the folder (effective ids, as the file
// system decides).
bool FolderReadable(const QString& path);

} // namespace scanning::media
