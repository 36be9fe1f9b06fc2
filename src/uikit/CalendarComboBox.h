#pragma once

#include <QDate>
#include <QLineEdit>

namespace uikit {

class MFPCalendarWindow;

// A date field: shows its date (the locale's short form, or "%Y/%m/%d" in
// EXIF form) and, clicked while enabled, opens the pop-up calendar beside
// itself; the calendar's closing gives the field its date back. A date can
// also be typed: it is taken on Return or when the field loses the focus,
// and a text that is no date beeps and gives the previous date back.
class CalendarComboBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CalendarComboBox(QWidget* parent = nullptr);

    QDate currentDate() const { return m_currentDate; }
    void setDate(const QDate& date);
    void setExifDateFormat(bool exif);
    QString dateString(const QDate& date) const;
    void calendarDidClose(MFPCalendarWindow* window);
    void openCalendar();
    // Takes the typed text as the date; false (and the previous date back) when it is none.
    bool commitTypedDate();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QDate m_currentDate;
    bool m_isExifDateFormat = false;
};

} // namespace uikit
