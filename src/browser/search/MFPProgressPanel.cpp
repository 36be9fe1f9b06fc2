/*
 * Shows one shared progress panel with a message and an optional Cancel button, either as a sheet
 * on the main window or as a separate window on top. openProgressSheet picks the mode and
 * closeProgressSheet takes the panel down the same way. Both modes end in sheetDidEnd, which runs
 * the cancel action if buttonAction had set m_canceled.
 */
#include "browser/search/MFPProgressPanel.h"

#include "core/alerts/MainWindow.h"
#include "core/alerts/Sheet.h"
#include "platform/foundation/StringTable.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace browser {

namespace {

constexpr Qt::WindowFlags kPanelFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// A fully transparent window counts as unable to carry a sheet, even if Qt calls it visible.
bool takesSheets(const QWidget* window)
{
    return window && window->isVisible() && window->windowOpacity() > 0.0;
}

} // namespace

MFPProgressPanel& MFPProgressPanel::sharedProgressPanel()
{
    // Created on first use and never deleted, so its widgets are not destroyed after the
    // application object at exit.
    static auto* panel = new MFPProgressPanel;
    return *panel;
}

MFPProgressPanel::MFPProgressPanel()
    : QDialog(nullptr, kPanelFlags)
{
    oImage = new QLabel(this);
    oMessage = new QLabel(this);
    oMessage->setWordWrap(true);
    oProgressIcn = new QProgressBar(this);
    // An empty range makes Qt show a busy indicator instead of a percentage.
    oProgressIcn->setRange(0, 0);
    oProgressIcn->setTextVisible(false);
    oCancelBtn = new QPushButton(platform::LocalizedString(QStringLiteral("IDS_READ1_MSG_42")), this);
    connect(oCancelBtn, &QPushButton::clicked, this, [this] { buttonAction(); });

    auto* text = new QVBoxLayout;
    text->addWidget(oMessage);
    text->addWidget(oProgressIcn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(oCancelBtn);
    text->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(oImage, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    setMinimumWidth(360);

    setIconImage();
    setWindowTitle(QString());
}

void MFPProgressPanel::setIconImage()
{
    oImage->setPixmap(QApplication::windowIcon().pixmap(48, 48));
}

void MFPProgressPanel::openProgressSheet(const QString& message, CancelAction didCancel)
{
    // A second request while the panel is up is dropped: the first message and cancel action stay
    // in force.
    if (m_isProgressSheetOpen)
        return;
    m_didCancel = std::move(didCancel);
    m_canceled = false;
    oMessage->setText(message);
    oProgressIcn->setRange(0, 0);
    // Without a cancel action there is no button, and reject() then ignores Escape too.
    oCancelBtn->setVisible(static_cast<bool>(m_didCancel));

    QWidget* window = core::MFPMainWindow::currentActiveWindow();
    // Remembered before the panel is shown, since showing it changes the active window.
    m_activeBefore = QApplication::activeWindow() ? QApplication::activeWindow() : window;
    m_isSheetMode = takesSheets(window);
    m_isProgressSheetOpen = true;
    if (m_isSheetMode) {
        core::BeginSheet(this, window, [this] { sheetDidEnd(); });
        return;
    }
    // Changing the window flags through setParent hides a widget, so show() has to come later.
    setParent(nullptr, kPanelFlags | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::NonModal);
    adjustSize();
    show();
    // Centred once shown, when the frame has its final size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    raise();
    activateWindow();
}

void MFPProgressPanel::closeProgressSheet()
{
    if (!m_isProgressSheetOpen)
        return;
    // Cleared first, so a nested call to close returns at once and a cancel action finds the panel
    // free to open again.
    m_isProgressSheetOpen = false;
    oProgressIcn->setRange(0, 1);
    if (m_isSheetMode) {
        // Here sheetDidEnd is not called directly: it was handed to BeginSheet as the end
        // callback.
        core::EndSheet(this);
    } else {
        hide();
        // Drops the stay-on-top flag again, leaving the panel as it was constructed.
        setParent(nullptr, kPanelFlags);
        sheetDidEnd();
    }
    if (m_activeBefore && m_activeBefore->isVisible())
        m_activeBefore->activateWindow();
}

void MFPProgressPanel::buttonAction()
{
    // Has to be set before closing, because sheetDidEnd reads it on the way.
    m_canceled = true;
    closeProgressSheet();
}

// The target hears about a cancel once the panel is down, in both modes.
void MFPProgressPanel::sheetDidEnd()
{
    // Moved out before it runs, so an action that opens the panel again can store a new one
    // without replacing the function being executed.
    CancelAction didCancel = std::move(m_didCancel);
    m_didCancel = nullptr;
    if (m_canceled && didCancel)
        didCancel();
}

// Escape is Cancel while Cancel is offered; it never just hides the panel.
void MFPProgressPanel::reject()
{
    if (m_isProgressSheetOpen && showsCancelButton())
        buttonAction();
}

bool MFPProgressPanel::showsCancelButton() const
{
    // isHidden looks at the button's own state. isVisible would also be false whenever the panel
    // itself is not on screen.
    return !oCancelBtn->isHidden();
}

QString MFPProgressPanel::message() const
{
    return oMessage->text();
}

} // namespace browser
