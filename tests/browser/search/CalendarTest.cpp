/*
 * Checks the calendar from its cell arithmetic up to the date field that opens it. Geometry
 * functions turn points into cells and cells into dates, the view uses them for a pick, and the
 * shared window hands the picked date back to the field.
 */
#include "browser/search/CalendarComboBox.h"
#include "browser/search/CalendarGeometry.h"
#include "browser/search/MFPCalendarView.h"
#include "browser/search/MFPCalendarWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace browser {
namespace {

QPointF middleOf(CalendarCell cell)
{
    // Cells are 24 wide and high, so 12 in both directions is the middle.
    return CalendarCellOrigin(cell) + QPointF(12, 12);
}

TEST(CalendarGeometryTest, CellsBandsAndDayNumbers)
{
    // Row 0 is the top row, and y grows upwards: x is 8 + 24 * column and y is 132 - 26 * row.
    // Column 6, row 5 gives 152 and 2.
    EXPECT_EQ(CalendarCellOrigin({0, 0}), QPointF(8, 132));
    EXPECT_EQ(CalendarCellOrigin({6, 5}), QPointF(152, 2));
    EXPECT_EQ(CalendarRowBand(2), QRectF(0, 80, 184, 24));
    EXPECT_EQ(CalendarPointToCell(middleOf({3, 4})), (CalendarCell {3, 4}));
    EXPECT_FALSE(CalendarPointToCell(QPointF(20, 131)).isValid()); // the gap between rows 0 and 1
    EXPECT_FALSE(CalendarPointToCell(QPointF(4, 140)).isValid()); // left of the grid
    // A one-digit day 7 wide runs from 20 to 27 and a two-digit day 14 wide from 13 to 27, so the
    // last digits line up. The weekday is centred: column 1 starts at 32, and (24 - 20) / 2 adds
    // 2.
    EXPECT_EQ(CalendarDayTextX(5, 8, 7), 20.0);
    EXPECT_EQ(CalendarDayTextX(25, 8, 14), 13.0);
    EXPECT_EQ(CalendarWeekdayX(1, 20), 34.0);
}

TEST(CalendarGeometryTest, AMonthStartingOnSaturdayPutsDay1AtRow0Column6)
{
    const QDate june(2024, 6, 17); // June 2024 starts on a Saturday
    EXPECT_EQ(CalendarSelectedCell(june, QDate(2024, 6, 1)), (CalendarCell {6, 0}));
    EXPECT_EQ(CalendarDateOfCell(june, {0, 0}), QDate(2024, 5, 26));
    EXPECT_EQ(CalendarMonthOffsetOfCell(june, {0, 0}), -1);
    EXPECT_EQ(CalendarDateOfCell(june, {6, 5}), QDate(2024, 7, 6)); // six rows
    EXPECT_EQ(CalendarMonthOffsetOfCell(june, {6, 5}), 1);
    // The grid ends with 6 July, its 42nd day, so the 7th has no cell.
    EXPECT_FALSE(CalendarSelectedCell(june, QDate(2024, 7, 7)).isValid());
}

TEST(CalendarGeometryTest, TextsOfTheTitleAndTheField)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(CalendarMonthTitle(QDate(2006, 3, 5), english), "March 2006");
    EXPECT_EQ(CalendarDateString(QDate(2006, 3, 5), true, english), "2006/03/05");
    EXPECT_EQ(CalendarDateString(QDate(2006, 3, 5), false, english), "3/5/06");
}

TEST(CalendarViewTest, AGreyDayAfterDecemberPicksJanuaryOfTheNextYearWhileDecemberStaysShown)
{
    MFPCalendarView view;
    view.selectDate(QDate(2006, 12, 15), true);
    // The first cell is 26 November, and the last is 41 days later, 6 January.
    view.pickAt(middleOf({6, 5}));
    EXPECT_EQ(view.selectedDate(), QDate(2007, 1, 6));
    EXPECT_EQ(view.displayedDate().month(), 12);
    EXPECT_EQ(view.displayedDate().year(), 2006);
}

class CalendarFieldTest : public ::testing::Test {
protected:
    CalendarFieldTest()
    {
        field.setDate(QDate(2006, 3, 5));
        field.show();
    }
    // The window is shared by the tests, so one left open would carry over into the next.
    ~CalendarFieldTest() override { calendar.hide(); }

    CalendarComboBox field;
    MFPCalendarWindow& calendar = MFPCalendarWindow::sahredCalendarWindow();
};

TEST_F(CalendarFieldTest, APickClosesTheCalendarAndSetsTheFieldsDate)
{
    field.setExifDateFormat(true);
    field.openCalendar();
    ASSERT_TRUE(calendar.isVisible());
    calendar.calendarView()->pickAt(QPointF(20, 131)); // a gap: nothing
    EXPECT_TRUE(calendar.isVisible());
    // March 2006 starts on a Wednesday: row 1, column 5 is the 10th.
    calendar.calendarView()->pickAt(middleOf({5, 1}));
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(field.currentDate(), QDate(2006, 3, 10));
    EXPECT_EQ(field.text(), "2006/03/10");
}

TEST_F(CalendarFieldTest, EscapeKeepsTheDateTheCalendarWasOpenedWith)
{
    field.openCalendar();
    ASSERT_TRUE(calendar.isVisible());
    // Paging changes the displayed month but not the field's date, so Escape has nothing to undo
    // there.
    calendar.rightArrowButtonPressed();
    EXPECT_EQ(calendar.calendarView()->displayedDate().month(), 4);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&calendar, &escape);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(field.currentDate(), QDate(2006, 3, 5));
}

TEST_F(CalendarFieldTest, ADisabledFieldOpensNothing)
{
    field.setEnabled(false);
    field.openCalendar();
    EXPECT_FALSE(calendar.isVisible());
}

} // namespace
} // namespace browser
