/*
 * Turns picks, counts and stored numbers into list positions, groupings and control states,
 * keeping nothing between calls. Both jump functions walk a list in grid order and count entries
 * until one stops the walk; when none does, the result equals the list's length, so it has to be
 * checked before it is used to reach an entry. The slider functions take a whole state and return
 * a new one, which the caller has to store. FolderReadable is the one function here that asks the
 * system.
 */
#include "scanning/media/MediaJumps.h"

#include "pictureview/HistoryKeys.h"
#include "platform/setora/HistoryManager.h"

#include <QFile>
#include <QVariantMap>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace scanning::media {

namespace history = pictureview::history;

QString JumpDateText(const QDate& date)
{
    return date.toString(history::kDateFormat);
}

QDate ParseJumpDate(const QString& text)
{
    // Text that does not fit the format gives an invalid QDate, not an error, so
    // historyGroupMatches tests for it.
    return QDate::fromString(text, history::kDateFormat);
}

std::int32_t DateGrouping(std::int32_t month, std::int32_t day)
{
    // The month is tested first, so a day without a month (0, 15) still groups by year.
    if (month <= 0)
        return kGroupByYear;
    return day <= 0 ? kGroupByMonth : kGroupByDay;
}

namespace {

// Day 0 stands for the last day of the month before.
QDate dateAllowingDayZero(std::int32_t year, std::int32_t month, std::int32_t day)
{
    // Going through addMonths lets the month run past 12, which the QDate constructor would
    // reject. Year 2024, month 3, day 0 is 1 March less a day, 29 February; month 13, day 0 is 31
    // December 2024.
    if (day == 0)
        return QDate(year, 1, 1).addMonths(month - 1).addDays(-1);
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// Sort kind 0 aims at the first day of the picked period and kind 1 at its last, because that is
// the end of the period the grid reaches first in that order.
QDate jumpTarget(std::int32_t sortKind, std::int32_t year, std::int32_t month, std::int32_t day)
{
    switch (sortKind) {
    case 0:
        if (month <= 0)
            return QDate(year, 1, 1);
        return day <= 0 ? QDate(year, month, 1) : QDate(year, month, day);
    case 1:
        // January of the next year with day 0 is 31 December of the picked year.
        if (month <= 0)
            return dateAllowingDayZero(year + 1, 1, 0);
        return day <= 0 ? dateAllowingDayZero(year, month + 1, 0) : QDate(year, month, day);
    default: return QDate(year, std::max(month, 0), std::max(day, 0));
    }
}

} // namespace

std::int32_t DateJumpIndex(
    const QStringList& jumpDates, std::int32_t sortKind, std::int32_t year, std::int32_t month, std::int32_t day)
{
    const QDate target = jumpTarget(sortKind, year, month, day);
    std::int32_t index = 0;
    // Kind 1 steps past later dates and kind 0 past earlier ones. For March 2024 in kind 1 the
    // target is 2024/03/31, so in 2024/05/02, 2024/03/20, 2024/03/10 the walk passes the first
    // entry and stops at index 1.
    for (const QString& text : jumpDates) {
        const QDate date = ParseJumpDate(text);
        if (date == target)
            break;
        if (date > target) {
            if (sortKind != 1)
                break;
        } else if (sortKind != 0) {
            break;
        }
        ++index;
    }
    return index;
}

std::int32_t HistoryGrouping(const QString& source, const QString& date)
{
    // A date wins over a source, so a pick with both is matched down to the date.
    if (!date.isEmpty())
        return kGroupByHistoryDate;
    return source.isEmpty() ? kGroupByHistoryType : kGroupByHistorySource;
}

namespace {

bool historyGroupMatches(
    const QVariantMap& group, const QString& type, const QString& source, const QString& date, std::int32_t grouping)
{
    if (group.value(history::kTypeKey).toString() != type)
        return false;
    if (grouping == kGroupByHistoryType)
        return true;
    // Only the read history is told apart by source. Groups of other types never match a pick by
    // source, and in a pick by date their source is ignored.
    if (type == platform::HistoryManager::readHistoryKey) {
        if (group.value(history::kSourceKey).toString() != source)
            return false;
        if (grouping == kGroupByHistorySource)
            return true;
    } else if (grouping == kGroupByHistorySource) {
        return false;
    }
    if (date.isEmpty())
        return false;
    const QDate picked = ParseJumpDate(date);
    // Without the validity test, unreadable text would equal a group that has no date, since two
    // invalid dates compare equal.
    return picked.isValid() && picked == group.value(QStringLiteral("date")).toDate();
}

} // namespace

std::int32_t HistoryJumpIndex(
    const QVariantList& groups, const QString& type, const QString& source, const QString& date, std::int32_t grouping)
{
    std::int32_t index = 0;
    for (const QVariant& group : groups) {
        if (historyGroupMatches(group.toMap(), type, source, date, grouping))
            return index;
        ++index;
    }
    return index;
}

QVariantList CheckHistoryContainer(const QVariantList& container, std::int32_t memCardDeviceCount)
{
    if (memCardDeviceCount > 0)
        return container;
    QVariantList copy = container;
    // The loop ends at the first read-history group that has a list of children, whether or not a
    // card group is found in it. Entries of other shapes are passed over unchanged.
    for (QVariant& node : copy) {
        if (node.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap group = node.toMap();
        if (group.value(history::kTypeKey).toString() != platform::HistoryManager::readHistoryKey ||
            group.value(history::kChildrenKey).typeId() != QMetaType::QVariantList)
            continue;
        QVariantList children = group.value(history::kChildrenKey).toList();
        const auto card = std::find_if(children.begin(), children.end(), [](const QVariant& child) {
            return child.typeId() == QMetaType::QVariantMap &&
                child.toMap().value(history::kSourceKey).toString() == platform::HistoryManager::memcardHistoryKey;
        });
        if (card != children.end()) {
            // The map and its children were taken out as copies, so the shortened list goes back
            // into the map and the map into the node; otherwise the removal would be lost.
            children.erase(card);
            group.insert(history::kChildrenKey, children);
            node = group;
        }
        break;
    }
    return copy;
}

SliderState SliderMoved(std::int32_t value, std::int32_t pictures)
{
    value = std::clamp(value, kSliderMin, kSliderMax);
    // A value of 7 becomes 4 with zoom-in off. Without pictures both buttons are off, but the
    // value is kept.
    return {value, value != kSliderMin && pictures > 0, value != kSliderMax && pictures > 0};
}

SliderState ZoomIn(const SliderState& state, bool* changed)
{
    if (changed)
        *changed = state.value < kSliderMax;
    // At the end the state comes back whole, its button flags included.
    if (state.value >= kSliderMax)
        return state;
    SliderState next = state;
    if (state.value + 1 >= kSliderMax) {
        next.value = kSliderMax;
        next.zoomInEnabled = false;
    } else {
        next.value = state.value + 1;
    }
    // After a step up there is room to step down again. From 3 the step gives 4, with zoom-in off
    // and zoom-out on.
    next.zoomOutEnabled = true;
    return next;
}

SliderState ZoomOut(const SliderState& state, bool* changed)
{
    if (changed)
        *changed = state.value > kSliderMin;
    if (state.value <= kSliderMin)
        return state;
    SliderState next = state;
    // From 1 the step gives 0 with zoom-out off, the mirror of ZoomIn.
    if (state.value - 1 <= kSliderMin) {
        next.value = kSliderMin;
        next.zoomOutEnabled = false;
    } else {
        next.value = state.value - 1;
    }
    next.zoomInEnabled = true;
    return next;
}

SliderState SliderEnabled(std::int32_t value, bool enabled)
{
    if (!enabled)
        return {value, false, false};
    // The value is taken as it is, without the clamp of SliderMoved, so it must already lie in the
    // slider's range.
    return {value, value != kSliderMin, value != kSliderMax};
}

SelectButtons SelectButtonsFor(std::int32_t pictures, std::int32_t valid, std::int32_t checked)
{
    // With 10 pictures, 8 valid and 8 checked, Select All is off and Unselect All on. With none
    // valid, Select All is off whatever is checked.
    const bool all_invalid = pictures > 0 && valid == 0;
    return {pictures > 0 && valid != checked && !all_invalid, pictures > 0 && checked > 0};
}

StatusPathStep StatusPathAfterSelection(
    std::int32_t selected, std::int32_t index, std::int32_t focused, std::int32_t hilited)
{
    using Path = StatusPathStep::Path;
    // With none or several selected the focus is forgotten, so selecting the same picture alone
    // again shows its path anew. The path is cleared only if the image list has no highlighted
    // entry.
    if (selected != 1)
        return {-1, hilited == -1 ? Path::Clear : Path::Keep};
    if (index == -1 || index == focused)
        return {focused, Path::Keep};
    return {index, Path::Show};
}

std::int32_t StoredSortKind(std::int32_t stored)
{
    return stored >= 0 && stored <= 3 ? stored : 0;
}

std::int32_t StoredDateGrouping(std::int32_t stored)
{
    // A history grouping such as 5 falls outside this range and reads as by day.
    return stored >= kGroupByYear && stored <= kGroupByDay ? stored : kGroupByDay;
}

std::int32_t StoredHistoryGrouping(std::int32_t stored)
{
    return stored >= kGroupByHistoryType && stored <= kGroupByHistoryDate ? stored : kGroupByHistoryDate;
}

bool FolderReadable(const QString& path)
{
    if (path.isEmpty())
        return false;
    // AT_EACCESS makes the call test the effective ids in place of the real ones. A missing folder
    // also answers false.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
}

} // namespace scanning::media
