/*
 * Runs the modeless print panel: openPanelWithFiles fills the list and shows it, the buttons go
 * through buttonAction to the print manager or the scan run, and endAction or close takes it down.
 * One object can be opened repeatedly, so close undoes what opening set up. Tick changes come back
 * as a notification that enables or disables Print and Save. While a parent window is set, an
 * application-wide event filter swallows left clicks meant for it.
 */
#include "pdfedit/print/MFPPrintDialog.h"

#include "core/alerts/Alerts.h"
#include "dialogs/PageStripViews.h"
#include "pdfedit/print/MFPPrintDialogLayout.h"
#include "pdfedit/print/MFPPrintImageListView.h"
#include "pdfedit/print/MFPPrintManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "scanning/action/LaunchAndPrint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

namespace pdfedit {

namespace {

// Set by the constructor and cleared by the destructor; the dialog isn't owned through this
// pointer.
MFPPrintDialog* gSharedPrintDialog = nullptr;

constexpr int kPanelWidth = 540;
constexpr int kRowHeight = 160;
constexpr int kMargin = 20;

QString Text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// The tag property is what buttonAction and button() identify a button by. Auto-default is off so
// that focus on another button doesn't take the Enter key away from Print, the default button.
QPushButton* MakeButton(const char* key, int tag, QWidget* parent)
{
    auto* button = new QPushButton(Text(key), parent);
    button->setProperty("tag", tag);
    button->setAutoDefault(false);
    return button;
}

// The type is tested before the cast, since only these events are certain to be QMouseEvent
// objects here.
bool IsLeftClick(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    default: return false;
    }
}

} // namespace

MFPPrintDialog::MFPPrintDialog(MFPPrintManager& manager)
    : m_manager(manager)
    , m_scroll(new QScrollArea(this))
    , m_paperSettingButton(MakeButton("IDS_ONECLICK_DLG_MSG_85", kPageSetup, this))
    , m_printSettingButton(MakeButton("IDS_ONECLICK_DLG_MSG_84", kPrintSettings, this))
    , m_saveButton(MakeButton("IDS_ONECLICK_DLG_MSG_75", kSave, this))
    , m_printButton(MakeButton("IDS_ONECLICK_DLG_MSG_76", kPrint, this))
    , m_endButton(MakeButton("IDS_ONECLICK_DLG_MSG_77", kEnd, this))
{
    gSharedPrintDialog = this;
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(Text("IDS_PRINT_PHOTO_DLG_MSG_1"));
    setModal(false);

    m_scroll->setObjectName(QStringLiteral("PrintImageRow"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setToolTip(Text("IDS_SAVEPDF2_MSG_2"));
    m_listView = new MFPPrintImageListView(kRowHeight);
    m_scroll->setWidget(m_listView);
    m_paperSettingButton->setToolTip(Text("IDS_ORVEX_MSG_100"));
    m_printSettingButton->setToolTip(Text("IDS_ORVEX_MSG_102"));
    m_printButton->setDefault(true);
    layoutPanel();

    // One handler serves the five buttons; it reads the tag at click time, so a button's action
    // depends on its property alone.
    for (QPushButton* b : {m_paperSettingButton, m_printSettingButton, m_saveButton, m_printButton, m_endButton})
        connect(b, &QPushButton::clicked, this, [this, b] { buttonAction(b->property("tag").toInt()); });
    // An existing zoom controller is reused, otherwise one is made with this dialog as parent. The
    // file is read afresh because the list keeps only a small thumbnail; a failed read passes on a
    // null image.
    connect(m_listView, &MFPPrintImageListView::zoomRequested, this, [this](int index) {
        dialogs::mfpSavePDFZoomController* zoom = dialogs::mfpSavePDFZoomController::zoomController();
        if (!zoom)
            zoom = new dialogs::mfpSavePDFZoomController(this);
        QImageReader reader(m_listView->image(index).path());
        reader.setAutoTransform(true);
        zoom->setWindowTitle(Text("IDS_FULL1_MSG_1"));
        zoom->showZoomWindow(reader.read());
    });
    // MFPPrintImage::setEnabled posts this name after a tick changes, which keeps Print and Save
    // in step with the list.
    platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("MFPKelvaneImageSelectChenged"),
        nullptr, [this](const platform::Notification&) { imageSelectChenged(); });
}

MFPPrintDialog::~MFPPrintDialog()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The filter is still installed only if the dialog is destroyed while open, as close() removes
    // it.
    if (m_filtering)
        qApp->removeEventFilter(this);
    // A dialog made later may have taken the pointer over, and then it must stay.
    if (gSharedPrintDialog == this)
        gSharedPrintDialog = nullptr;
}

MFPPrintDialog* MFPPrintDialog::sharedDialog()
{
    return gSharedPrintDialog;
}

void MFPPrintDialog::layoutPanel()
{
    // The vertical scroll bar is switched off, so the area must hold the full row plus the
    // horizontal bar and both frame edges, or the cards would be cut off.
    const int scrollHeight =
        kRowHeight + m_scroll->horizontalScrollBar()->sizeHint().height() + 2 * m_scroll->frameWidth();
    m_scroll->setGeometry(kMargin, kMargin, kPanelWidth - 2 * kMargin, scrollHeight);

    const int gap = 8;
    int y = m_scroll->geometry().bottom() + 16;
    // Only the y of the last rectangle counts; x, width and height come from the helper.
    const QRect page = PrintSettingsButtonFrame(
        kPanelWidth, m_paperSettingButton->sizeHint(), m_printSettingButton->sizeHint(), QRect(0, y, 0, 0));
    m_paperSettingButton->setGeometry(page);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap.
    y = page.bottom() + 1 + gap;
    m_printSettingButton->setGeometry(page.translated(0, y - page.y()));

    y = m_printSettingButton->geometry().bottom() + 1 + 24;
    // Places a button with its right edge at `right` and returns the right edge for the next one
    // to its left. With 96 wide buttons End spans 424 to 520 and Print 320 to 416.
    const auto place = [&](QPushButton* button, int right) {
        const QSize hint = button->sizeHint().expandedTo(QSize(96, 0));
        button->setGeometry(right - hint.width(), y, hint.width(), hint.height());
        return right - hint.width() - gap;
    };
    const int left = place(m_printButton, place(m_endButton, kPanelWidth - kMargin));
    Q_UNUSED(left);
    const QSize saveHint = m_saveButton->sizeHint().expandedTo(QSize(96, 0));
    m_saveButton->setGeometry(kMargin, y, saveHint.width(), saveHint.height());
    setFixedSize(kPanelWidth, m_endButton->geometry().bottom() + 1 + kMargin);
}

QPushButton* MFPPrintDialog::button(int tag) const
{
    for (QPushButton* b : {m_paperSettingButton, m_printSettingButton, m_saveButton, m_printButton, m_endButton}) {
        if (b->property("tag").toInt() == tag)
            return b;
    }
    return nullptr;
}

// Asks for the button's own hidden flag, not isVisible(), which would also be false while the
// dialog itself is hidden.
bool MFPPrintDialog::saveShown() const
{
    return !m_saveButton->isHidden();
}

void MFPPrintDialog::openPanelWithFiles(
    const QStringList& paths, bool photo, QWidget* parent, scanning::action::PrintedRun* run)
{
    m_run = run;
    m_listView->setFiles(paths);
    // Set for photo print too, where it has no effect because endAction asks only when Save is
    // shown.
    m_hasNoSaveImage = true;
    // New entries start ticked without posting a notification, so the buttons are refreshed by
    // hand.
    imageSelectChenged();

    setWindowTitle(Text(photo ? "IDS_PRINT_PHOTO_DLG_MSG_1" : "IDS_ONECLICK_DLG_MSG_83"));
    m_saveButton->setHidden(photo);
    m_manager.setPhotoFlag(photo);

    m_parentWindow = parent ? parent->window() : nullptr;
    // The panel may be opened again while it is up; the flag keeps installation and removal
    // paired.
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }

    QWidget* around = m_parentWindow;
    const QRect area =
        around ? around->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, width(), height()));
    move(area.center() - rect().center());
    // Creates the native window now, so that windowHandle() exists and the transient parent is set
    // before the dialog is shown.
    winId();
    if (windowHandle())
        windowHandle()->setTransientParent(m_parentWindow ? m_parentWindow->windowHandle() : nullptr);
    show();
    // The row's width depends on the viewport, which may not have had its final size when setFiles
    // ran on a hidden dialog.
    m_listView->adjustSize();
    raise();
    activateWindow();
}

void MFPPrintDialog::imageSelectChenged()
{
    const bool any = !m_listView->selectedFiles().isEmpty();
    m_printButton->setEnabled(any);
    m_saveButton->setEnabled(any);
    m_listView->update();
}

void MFPPrintDialog::buttonAction(int tag)
{
    switch (tag) {
    case kPageSetup:
        // The manager's panels take this window as parent, so it has to be set before one is
        // opened.
        m_manager.setParrentWindow(this);
        m_manager.openPageSettingDialog();
        break;
    case kPrintSettings:
        m_manager.setParrentWindow(this);
        m_manager.openPrintSettingDialog();
        break;
    case kSave:
        // Without a run, as in photo print, Save does nothing.
        if (m_run)
            m_run->saveRun();
        break;
    case kPrint: printAction(); break;
    case kEnd: endAction(); break;
    default: break;
    }
}

void MFPPrintDialog::printAction()
{
    const QStringList paths = m_listView->selectedFiles();
    if (paths.isEmpty())
        return;
    m_manager.setParrentWindow(this);
    m_manager.printFiles(paths, true);
}

bool MFPPrintDialog::endAction()
{
    // The question comes only if Save is shown and setSavedImage hasn't been called since opening.
    // Any answer but 1 leaves the dialog and its run untouched.
    if (saveShown() && m_hasNoSaveImage &&
        core::mfp_Alert_StdOkCancelAlert_ResStr(1, QStringLiteral("IDS_ERROR2_MSG_5"), {}, this) != 1)
        return false;
    // Taken out first because close() clears m_run. endRun is called last, when the panel is
    // already hidden and its filter gone.
    scanning::action::PrintedRun* run = std::exchange(m_run, nullptr);
    close();
    if (run)
        run->endRun();
    return true;
}

// Replaces the non-virtual QWidget::close, so a call through a QWidget pointer goes to closeEvent
// instead and may ask. The run is dropped here without endRun; endAction takes care of that
// itself.
void MFPPrintDialog::close()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    if (windowHandle())
        windowHandle()->setTransientParent(nullptr);
    m_parentWindow = nullptr;
    m_run = nullptr;
    hide();
    m_manager.setLightPath(0);
    m_manager.setPhotoFlag(false);
}

void MFPPrintDialog::closeEvent(QCloseEvent* event)
{
    // The close box is End.
    event->ignore();
    if (isVisible())
        endAction();
}

// QDialog routes Escape here, so that key asks about unsaved scans as well.
void MFPPrintDialog::reject()
{
    endAction();
}

// Installed on the application, so it sees events for other windows too. Returning true drops the
// event; widgets of this dialog have another window() and pass, as do clicks with other buttons.
bool MFPPrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_parentWindow && IsLeftClick(event) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_parentWindow)
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace pdfedit
