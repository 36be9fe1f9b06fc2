/*
 * Checks the calendar from its cell arithmetic up to picking and typing dates in a field. The
 * geometry functions are tested with plain numbers and fixed locales, without a window. The field
 * tests open the one calendar window that all fields share, act on it, and look at what reaches
 * the field's date and text. Cells are given as column and row, with row 0 at the top although y
 * grows upwards.
 */
#include "uikit/CalendarComboBox.h"
#include "uikit/CalendarGeometry.h"
#include "uikit/MFPCalendarView.h"
#include "uikit/MFPCalendarWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace uikit {
namespace {

// Half of the 24 by 24 cell in both directions, a point that belongs to the cell beyond doubt.
QPointF middleOf(CalendarCell cell)
{
    return CalendarCellOrigin(cell) + QPointF(12, 12);
}

TEST(CalendarGeometryTest, CellsBandsAndDayNumbers)
{
    // Columns are 24 apart and rows 26, downwards from 132: column 6 starts at 8 + 6 * 24 = 152,
    // row 5 at 132 - 5 * 26 = 2.
    EXPECT_EQ(CalendarCellOrigin({0, 0}), QPointF(8, 132));
    EXPECT_EQ(CalendarCellOrigin({6, 5}), QPointF(152, 2));
    EXPECT_EQ(CalendarRowBand(2), QRectF(0, 80, 184, 24));
    EXPECT_EQ(CalendarPointToCell(middleOf({3, 4})), (CalendarCell {3, 4}));
    // Row 1 covers y from 106 to 130 and row 0 starts at 132, so 131 belongs to neither.
    EXPECT_FALSE(CalendarPointToCell(QPointF(20, 131)).isValid()); // the gap between rows 0 and 1
    EXPECT_FALSE(CalendarPointToCell(QPointF(4, 140)).isValid()); // left of the grid
    // With digits 7 wide, 25 starts at 13 and 5 at 20 = 13 + 7, so the last digits stand in one
    // column.
    EXPECT_EQ(CalendarDayTextX(5, 8, 7), 20.0);
    EXPECT_EQ(CalendarDayTextX(25, 8, 14), 13.0);
    // Column 1 starts at 32; a name 20 wide is centred in its 24, which gives 32 + 2.
    EXPECT_EQ(CalendarWeekdayX(1, 20), 34.0);
}

TEST(CalendarGeometryTest, AMonthStartingOnSaturdayPutsDay1AtRow0Column6)
{
    const QDate june(2024, 6, 17); // June 2024 starts on a Saturday
    // Row 0 holds only one day of June, so the grid starts six days earlier, on May 26, and June
    // runs into the last row.
    EXPECT_EQ(CalendarSelectedCell(june, QDate(2024, 6, 1)), (CalendarCell {6, 0}));
    EXPECT_EQ(CalendarDateOfCell(june, {0, 0}), QDate(2024, 5, 26));
    EXPECT_EQ(CalendarMonthOffsetOfCell(june, {0, 0}), -1);
    // The last cell is 5 * 7 + 6 = 41 days after May 26. July 7 would be day 42 and has no cell.
    EXPECT_EQ(CalendarDateOfCell(june, {6, 5}), QDate(2024, 7, 6)); // six rows
    EXPECT_EQ(CalendarMonthOffsetOfCell(june, {6, 5}), 1);
    EXPECT_FALSE(CalendarSelectedCell(june, QDate(2024, 7, 7)).isValid());
}

TEST(CalendarGeometryTest, TextsOfTheTitleAndTheField)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(CalendarMonthTitle(QDate(2006, 3, 5), english), "March 2006");
    EXPECT_EQ(CalendarDateString(QDate(2006, 3, 5), true, english), "2006/03/05");
    EXPECT_EQ(CalendarDateString(QDate(2006, 3, 5), false, english), "3/5/06");
}

TEST(CalendarGeometryTest, TypedDatesInTheLocalesShortFormAndTheFieldsOwn)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // A fixed day, because the century of a two-digit year depends on it: 45 is read as 1945 since
    // December 2045 is more than 20 years ahead, while 44 still becomes 2044.
    const QDate today(2025, 6, 1);
    struct Case {
        const char* text;
        const QLocale* locale;
        QDate date; // invalid: not taken
    };
    // The year-first form is taken in each locale tried, with slashes or hyphens. A month 13 is
    // refused, not read as a day.
    const Case cases[] = {
        {"3/5/23", &english, QDate(2023, 3, 5)},
        {"03/05/2023", &english, QDate(2023, 3, 5)},
        {" 3/5/2023 ", &english, QDate(2023, 3, 5)},
        {"12/31/45", &english, QDate(1945, 12, 31)}, // 80 years before
        {"1/1/44", &english, QDate(2044, 1, 1)}, // 20 years after
        {"2023/03/05", &english, QDate(2023, 3, 5)},
        {"2023-3-5", &english, QDate(2023, 3, 5)},
        {"5.3.23", &german, QDate(2023, 3, 5)},
        {"05.03.2023", &german, QDate(2023, 3, 5)},
        {"2023/03/05", &japanese, QDate(2023, 3, 5)},
        {"13/5/23", &english, QDate()},
        {"2/30/23", &english, QDate()},
        {"March", &english, QDate()},
        {"", &english, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarDateFromString(QString::fromUtf8(c.text), *c.locale, today), c.date)
            << c.text << " in " << c.locale->name().toStdString();
    // What the field shows is read back as the same day.
    for (const QLocale* locale : {&english, &german, &japanese}) {
        // In English the field shows 3/5/06, so the year has to survive being cut to two digits.
        const QDate day(2006, 3, 5);
        EXPECT_EQ(CalendarDateFromString(CalendarDateString(day, false, *locale), *locale, today), day)
            << locale->name().toStdString();
    }
}

TEST(CalendarGeometryTest, WeekdayNamesFitTheirColumns)
{
    // Column 0 is Sunday, and each name is a single letter.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList names;
    for (int column = 0; column < kCalendarColumns; ++column)
        names << CalendarWeekdayName(column, english);
    EXPECT_EQ(names.join(' '), "S M T W T F S");
}

TEST(CalendarGeometryTest, ThePopUpGoesBesideTheFieldAndStaysOnTheScreen)
{
    const QSize popup(188, 212);
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        const char* what;
        QRect field;
        QPoint origin;
    };
    // The pop-up keeps 4 pixels from the field: 100 + 120 + 4 = 224 on the right, 1100 - 4 - 188 =
    // 908 on the left. At the edges it is pushed inside: 800 - 212 = 588 and 1280 - 188 = 1092.
    const Case cases[] = {
        {"right of the field, tops level", QRect(100, 300, 120, 24), QPoint(224, 300)},
        {"no room on the right: left of it", QRect(1100, 300, 120, 24), QPoint(908, 300)},
        {"near the bottom: lifted onto the screen", QRect(100, 700, 120, 24), QPoint(224, 588)},
        {"room on neither side: inside the screen's right edge", QRect(100, 300, 1100, 24), QPoint(1092, 300)},
    };
    for (const Case& c : cases) {
        const QPoint origin = CalendarPopupOrigin(c.field, popup, screen);
        EXPECT_EQ(origin, c.origin) << c.what;
        // Only the 1100-wide field may be covered, as neither side has room for the pop-up.
        EXPECT_FALSE(QRect(origin, popup).intersects(c.field) && c.field.width() < 1000) << c.what;
    }
}

TEST(CalendarViewTest, AGreyDayAfterDecemberPicksJanuaryOfTheNextYearWhileDecemberStaysShown)
{
    MFPCalendarView view;
    view.selectDate(QDate(2006, 12, 15), true);
    // December 2006 starts on a Friday, so the grid begins on November 26 and its last cell is 41
    // days later, January 6.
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
    // The calendar window outlives the fixture, so it is closed here for the next test to find it
    // hidden.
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
    // The pick alone closes the window and passes the date on; there is no separate confirmation.
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(field.currentDate(), QDate(2006, 3, 10));
    EXPECT_EQ(field.text(), "2006/03/10");
}

TEST_F(CalendarFieldTest, EscapeKeepsTheDateTheCalendarWasOpenedWith)
{
    field.openCalendar();
    ASSERT_TRUE(calendar.isVisible());
    // Paging changes only the month on display, so Escape has no new date to undo.
    calendar.rightArrowButtonPressed();
    EXPECT_EQ(calendar.calendarView()->displayedDate().month(), 4);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&calendar, &escape);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(field.currentDate(), QDate(2006, 3, 5));
}

// March 2023 from June 2025: two steps by a year and three by a month.
TEST_F(CalendarFieldTest, TheTitlesButtonsStepByAYearAndKeepTheSelectedDay)
{
    field.setDate(QDate(2025, 6, 10));
    field.openCalendar();
    MFPCalendarView& view = *calendar.calendarView();
    ASSERT_NE(view.previousYearButton(), nullptr);
    EXPECT_FALSE(view.previousYearButton()->toolTip().isEmpty());
    view.previousYearButton()->click();
    view.previousYearButton()->click();
    for (int month = 0; month < 3; ++month)
        calendar.leftArrowButtonPressed();
    EXPECT_EQ(view.displayedDate().year(), 2023);
    EXPECT_EQ(view.displayedDate().month(), 3);
    view.nextYearButton()->click();
    EXPECT_EQ(view.displayedDate().year(), 2024);
    // Neither kind of step touches the selection, although its month is no longer shown.
    EXPECT_EQ(view.selectedDate(), QDate(2025, 6, 10));
}

// Typing while the calendar is up goes into the field; Return takes the
// date, and a text that is no date gives the previous one back.
TEST_F(CalendarFieldTest, ATypedDateIsTakenOnReturn)
{
    // Set before the date, so that the field's text is made in the month/day/year form the typed
    // dates use.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    field.setDate(QDate(2006, 3, 5));
    field.openCalendar();
    ASSERT_TRUE(calendar.isVisible());
    // The key goes to the calendar, which closes and hands it to the field. There it replaces the
    // old text, so the keys that follow complete 12/24/2023.
    QTest::keyClick(&calendar, Qt::Key_1);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(field.text(), "1");
    QTest::keyClicks(&field, "2/24/2023");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.currentDate(), QDate(2023, 12, 24));
    EXPECT_EQ(field.text(), "12/24/23");

    // Selected, so that the typing replaces the date and does not add to it.
    field.selectAll();
    QTest::keyClicks(&field, "soon");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.currentDate(), QDate(2023, 12, 24));
    EXPECT_EQ(field.text(), "12/24/23");
    // The default locale belongs to the whole process, so other tests would see the change.
    QLocale::setDefault(QLocale::system());
}

TEST_F(CalendarFieldTest, ADisabledFieldOpensNothing)
{
    field.setEnabled(false);
    // Called directly, so the refusal has to come from openCalendar() itself and not from a
    // disabled widget getting no clicks.
    field.openCalendar();
    EXPECT_FALSE(calendar.isVisible());
}

} // namespace
} // namespace uikit
