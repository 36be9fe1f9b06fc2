/*
 * Draws a month grid and turns clicks into a selected date. Two dates carry the state: the
 * displayed one decides which month the cells stand for, the selected one which cell is filled,
 * and they part when the user pages through months or picks a day of a neighbouring one. Cell
 * positions and dates come from the calendar geometry functions, whose y grows upward, so clicks
 * are flipped before the lookup and rectangles before painting. A pick is announced through the
 * notification center.
 */
#include "uikit/MFPCalendarView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Paths.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace uikit {

namespace {

const QColor kBandGrey = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
const QColor kSelectedBlue = QColor::fromRgbF(0.4f, 0.6f, 0.9f);
constexpr int kYearButtonWidth = 20;
constexpr int kYearButtonHeight = 16;

// Sizes in the grid's own units (one point a pixel), so that the text fits its 24-point cells at any resolution.
QFont boldFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(true);
    return font;
}

} // namespace

MFPCalendarView::MFPCalendarView(QWidget* parent)
    : QWidget(parent)
{
    // The size has to be fixed before the buttons are made, since the right one is placed from
    // width().
    setFixedSize(static_cast<int>(kCalendarViewWidth), static_cast<int>(kCalendarViewHeight));
    addYearButton("\u00AB", "IDS_CALENDAR_PREVIOUS_YEAR", -12, 2);
    addYearButton("\u00BB", "IDS_CALENDAR_NEXT_YEAR", 12, width() - 2 - kYearButtonWidth);
    selectDate(QDate::currentDate(), true);
}

// The sign of `months` also decides which member keeps the button: negative for the previous year,
// otherwise the next. The view is the button's parent and deletes it.
void MFPCalendarView::addYearButton(const char* symbol, const char* toolTipKey, int months, int x)
{
    auto* button = new QToolButton(this);
    button->setText(QString::fromUtf8(symbol));
    button->setToolTip(platform::LocalizedString(toolTipKey));
    button->setAutoRaise(true);
    // Without focus, a click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // The title's row: its middle lies at the title's line.
    const int titleMiddle = static_cast<int>(kCalendarViewHeight - kCalendarTitleY) - 8;
    // `titleMiddle` is already measured from the top; taking off half the button's height, 8,
    // centres the button on it.
    button->setGeometry(x, titleMiddle - kYearButtonHeight / 2, kYearButtonWidth, kYearButtonHeight);
    connect(button, &QToolButton::clicked, this, [this, months] { addingMonthsToDisplayedDate(months); });
    (months < 0 ? m_previousYear : m_nextYear) = button;
}

void MFPCalendarView::selectDate(const QDate& date, bool updateDisplayedDate)
{
    m_selectedDate = date;
    // When this is skipped, the grid stays on its month even if the new date lies in another.
    if (updateDisplayedDate)
        m_displayedDate = date;
    update();
}

void MFPCalendarView::addingMonthsToDisplayedDate(int months)
{
    // QDate shortens the day where the month demands it: 31 March plus one month is 30 April, and
    // one back from there is 30 March. The drift does no harm to the selection, which is kept
    // apart.
    m_displayedDate = m_displayedDate.addMonths(months);
    update();
}

void MFPCalendarView::resetDisplayedDate()
{
    m_displayedDate = m_selectedDate;
    update();
}

QString MFPCalendarView::selectedDateTitle() const
{
    // Despite the method's name, the title follows the month on show, not the selected day.
    return CalendarMonthTitle(m_displayedDate);
}

void MFPCalendarView::pickAt(const QPointF& point)
{
    const CalendarCell cell = CalendarPointToCell(point);
    // A point that hits no cell selects nothing and posts nothing.
    if (cell.isValid()) {
        selectDate(CalendarDateOfCell(m_displayedDate, cell), false);
        // Posted after the selection is stored, so an observer that reads selectedDate() gets the
        // new day.
        platform::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kCalendarViewSelectedDateNotification), static_cast<const QObject*>(this));
    }
    update();
}

void MFPCalendarView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // In a view 200 high, a click 30 below the top becomes y = 170.
    pickAt(QPointF(at.x(), height() - at.y()));
}

// The grid's coordinates grow upward; the widget's downward.
QRectF MFPCalendarView::toWidget(const QRectF& rect) const
{
    // The rectangle's upper edge in the grid becomes its y here: in a view 200 high, y = 50 with
    // height 24 gives 200 - 50 - 24 = 126.
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

void MFPCalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::black);
    painter.setFont(boldFont(12));
    const QString title = selectedDateTitle();
    const QFontMetricsF titleMetrics(painter.font());
    const qreal titleWidth = titleMetrics.horizontalAdvance(title);
    painter.drawText(toWidget(QRectF((width() - titleWidth) / 2, kCalendarTitleY, titleWidth, titleMetrics.height())),
        Qt::AlignLeft | Qt::AlignVCenter, title);

    // The weekday names still use the black pen set for the title. The day loop changes the pen,
    // so they must be drawn before it.
    painter.setFont(boldFont(11));
    const QFontMetricsF metrics(painter.font());
    for (int column = 0; column < kCalendarColumns; ++column) {
        // Shortened before it is measured, so that the name is centred by the width actually
        // drawn.
        const QString name = metrics.elidedText(CalendarWeekdayName(column), Qt::ElideRight, kCalendarCellSize - 2);
        const qreal nameWidth = metrics.horizontalAdvance(name);
        painter.drawText(
            toWidget(QRectF(CalendarWeekdayX(column, nameWidth), kCalendarWeekdayY, nameWidth, metrics.height())),
            Qt::AlignLeft | Qt::AlignVCenter, name);
    }

    const CalendarCell selected = CalendarSelectedCell(m_displayedDate, m_selectedDate);
    for (int row = 0; row < kCalendarRows; ++row) {
        // The band goes down before the row's cells, or it would cover the selection and the
        // numbers.
        painter.fillPath(uikit::roundRect(toWidget(CalendarRowBand(row)), kCalendarBandCorner), kBandGrey);
        for (int column = 0; column < kCalendarColumns; ++column) {
            const CalendarCell cell {column, row};
            const QPointF origin = CalendarCellOrigin(cell);
            const int day = CalendarDateOfCell(m_displayedDate, cell).day();
            // Days of neighbouring months are light grey; white on the selected cell overrides
            // either colour.
            QColor textColor = CalendarMonthOffsetOfCell(m_displayedDate, cell) == 0 ? Qt::black : Qt::lightGray;
            if (cell == selected) {
                painter.fillRect(toWidget(QRectF(origin, QSizeF(kCalendarCellSize, kCalendarCellSize))), kSelectedBlue);
                textColor = Qt::white;
            }
            const QString text = QString::number(day);
            const qreal textWidth = metrics.horizontalAdvance(text);
            // Centres the line in the cell: with a text height of 14 in a 24-point cell, it starts
            // 5 above the cell's lower edge.
            const qreal y = origin.y() + (kCalendarCellSize - metrics.height()) / 2;
            painter.setPen(textColor);
            painter.drawText(
                toWidget(QRectF(CalendarDayTextX(day, origin.x(), textWidth), y, textWidth + 1, metrics.height())),
                Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
}

} // namespace uikit
