#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QPushButton;

namespace uikit {

class MFPCalendarView;

// The one pop-up calendar: a month grid with previous, back-to-selection
// and next buttons, shown as a popup that closes on a pick, on Escape or on
// a click outside. Every closing sends the closing action, so a calendar
// closed without a pick gives back the date it was opened with. Typing while
// it is up closes it and hands the key to the typing action (the field).
class MFPCalendarWindow : public QWidget {
    Q_OBJECT
public:
    using ClosingAction = std::function<void(MFPCalendarWindow*)>;
    using TypingAction = std::function<void(QKeyEvent*)>;

    static MFPCalendarWindow& sahredCalendarWindow();

    void setTarget(ClosingAction action) { m_closingAction = std::move(action); }
    void setTypingTarget(TypingAction action) { m_typingAction = std::move(action); }
    // Does nothing while the calendar is up.
    void openWithDate(const QDate& date, const QPoint& screenOrigin);
    QDate selectedCalendarDate() const;
    void closeWindow();
    MFPCalendarView* calendarView() const { return oCalendarView; }

    void leftArrowButtonPressed();
    void middleArrowButtonPressed();
    void rightArrowButtonPressed();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MFPCalendarWindow();
    ~MFPCalendarWindow() override;

    MFPCalendarView* oCalendarView = nullptr;
    QPushButton* oLeftButton = nullptr;
    QPushButton* oMiddleButton = nullptr;
    QPushButton* oRightButton = nullptr;
    ClosingAction m_closingAction;
    TypingAction m_typingAction;
    platform::NotificationCenter::ObserverId m_pickObserver = 0;
};

} // namespace uikit
