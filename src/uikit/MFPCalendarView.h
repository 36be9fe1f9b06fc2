#pragma once

#include "uikit/CalendarGeometry.h"

#include <QWidget>

class QToolButton;

namespace uikit {

inline constexpr const char* kCalendarViewSelectedDateNotification = "MFPCalendarViewSelectedDate";

// The month grid: title, weekday names, 6 x 7 days, the selected day
// filled. A click on a day selects it (the grid keeps its month) and posts
// "MFPCalendarViewSelectedDate" with the view as object. Two small buttons
// at the ends of the title step the shown month by a year.
class MFPCalendarView : public QWidget {
    Q_OBJECT
public:
    explicit MFPCalendarView(QWidget* parent = nullptr);

    void selectDate(const QDate& date, bool updateDisplayedDate);
    QDate selectedDate() const { return m_selectedDate; }
    QDate displayedDate() const { return m_displayedDate; }
    void addingMonthsToDisplayedDate(int months);
    void resetDisplayedDate();
    QString selectedDateTitle() const;
    QToolButton* previousYearButton() const { return m_previousYear; }
    QToolButton* nextYearButton() const { return m_nextYear; }
    // A click at `point` in the grid's own coordinates (y upward).
    void pickAt(const QPointF& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF toWidget(const QRectF& rect) const;
    void addYearButton(const char* symbol, const char* toolTipKey, int months, int x);

    QDate m_selectedDate;
    QDate m_displayedDate;
    QToolButton* m_previousYear = nullptr;
    QToolButton* m_nextYear = nullptr;
};

} // namespace uikit
