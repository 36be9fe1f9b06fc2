/*
 * Hosts the calendar grid and three paging buttons in one shared popup, and reports back through
 * two callbacks. Opening sets the date and shows the window; a picked day comes back as a
 * notification that hides it. Hiding is the common exit, where the closing action runs, while a
 * typed key can first hide the window and then go to the typing action. Both actions are cleared
 * on hiding, so each serves one showing at most.
 */
#include "uikit/MFPCalendarWindow.h"

#include "uikit/MFPCalendarView.h"
#include "uikit/Image.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace uikit {

namespace {

QPushButton* arrowButton(const QString& imageName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(20, 16);
    const uikit::Image image = uikit::Image::named(imageName);
    // With no picture the button stays in its place, blank but clickable.
    if (!image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(image.rendered(uikit::Image::rasterScale()))));
        button->setIconSize(QSize(16, 12));
    }
    return button;
}

} // namespace

MFPCalendarWindow& MFPCalendarWindow::sahredCalendarWindow()
{
    // Created at first use and held by a plain pointer, so static destruction at exit does not
    // delete a widget after the application object has gone.
    static auto* window = new MFPCalendarWindow;
    return *window;
}

MFPCalendarWindow::MFPCalendarWindow()
    : QWidget(nullptr, Qt::Popup)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgbF(0.95f, 0.95f, 0.95f));
    setPalette(background);
    // Without this, Qt would not fill the window with the palette colour set above.
    setAutoFillBackground(true);

    oCalendarView = new MFPCalendarView(this);
    oLeftButton = arrowButton(QStringLiteral("downArrow"), this);
    oMiddleButton = arrowButton(QStringLiteral("squareArrow"), this);
    oRightButton = arrowButton(QStringLiteral("upArrow"), this);
    connect(oLeftButton, &QPushButton::clicked, this, [this] { leftArrowButtonPressed(); });
    connect(oMiddleButton, &QPushButton::clicked, this, [this] { middleArrowButtonPressed(); });
    connect(oRightButton, &QPushButton::clicked, this, [this] { rightArrowButtonPressed(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(oLeftButton);
    buttons->addStretch();
    buttons->addWidget(oMiddleButton);
    buttons->addStretch();
    buttons->addWidget(oRightButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(oCalendarView);
    layout->addLayout(buttons);

    // Registered with this window's own grid as the object, so the grid must be created first. The
    // cast to QObject matches the one the view makes when it posts.
    m_pickObserver = platform::NotificationCenter::defaultCenter().addObserver(this,
        QString::fromLatin1(kCalendarViewSelectedDateNotification), static_cast<const QObject*>(oCalendarView),
        [this](const platform::Notification&) { closeWindow(); });
}

MFPCalendarWindow::~MFPCalendarWindow()
{
    // The handler captures `this`, so its registration must not outlast the window.
    platform::NotificationCenter::defaultCenter().removeObserver(m_pickObserver);
}

void MFPCalendarWindow::openWithDate(const QDate& date, const QPoint& screenOrigin)
{
    // A second call while the popup is up changes neither its date nor its position.
    if (isVisible())
        return;
    // The date is set before showing, so the first paint already has the right month.
    oCalendarView->selectDate(date, true);
    move(screenOrigin);
    show();
    activateWindow();
}

QDate MFPCalendarWindow::selectedCalendarDate() const
{
    return oCalendarView->selectedDate();
}

void MFPCalendarWindow::closeWindow()
{
    hide();
}

// Picks, Escape and clicks outside all end here.
void MFPCalendarWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_typingAction = nullptr;
    // The action is taken out and the member cleared before the call, so it cannot run twice for
    // one showing, and a new action set from within it is not wiped afterwards. The explicit null
    // is needed because a moved-from member is not sure to be empty.
    if (ClosingAction action = std::move(m_closingAction)) {
        m_closingAction = nullptr;
        action(this);
    }
}

// A date typed while the calendar is up goes into the field it belongs to.
void MFPCalendarWindow::keyPressEvent(QKeyEvent* event)
{
    // Backspace and Delete carry no printable text, so they are recognised by key. Whatever is not
    // forwarded, Escape and Ctrl or Alt combinations included, goes to QWidget, which closes a
    // popup on Escape.
    const bool edits = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool types = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (!m_typingAction || (!edits && !types) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    // hide() runs hideEvent, which clears the member, so the action has to be moved to a local
    // first. The closing action therefore runs before the key is delivered.
    const TypingAction typing = std::move(m_typingAction);
    hide();
    typing(event);
}

void MFPCalendarWindow::leftArrowButtonPressed()
{
    oCalendarView->addingMonthsToDisplayedDate(-1);
}

void MFPCalendarWindow::middleArrowButtonPressed()
{
    // Paging leaves the selection alone, so this can bring back the month of the selected day.
    oCalendarView->resetDisplayedDate();
}

void MFPCalendarWindow::rightArrowButtonPressed()
{
    oCalendarView->addingMonthsToDisplayedDate(1);
}

} // namespace uikit
