/*
 * Runs the task settings window: it connects the window's signals to the controller, which holds
 * the task being edited, and to the smaller dialogs for zoom, details, folders, PDFs and mail
 * programs. initDialog() opens a task, edits change the controller's current record, and store()
 * commits it for both Apply and Scan. After an edit the window is refilled from the controller so
 * that it shows what was really accepted. While the window is up the main window takes no mouse
 * clicks, and cancel() gives them back.
 */
#include "oneclick/settings/TaskSettingsDialog.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/DesktopEntry.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/SaveRules.h"
#include "oneclick/settings/ApplicationDropField.h"
#include "oneclick/settings/DetailsPanels.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/ScanDialogServices.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace oneclick::settings {

using platform::LocalizedString;

// Returns an empty string both for a cancel and for a file that is not an application, so callers
// need one test for either case.
QString PickApplication(QWidget* parent)
{
    QFileDialog picker(parent, LocalizedString("IDS_ONECLICK_MSG_11"), QStringLiteral("/usr/share/applications"));
    picker.setFileMode(QFileDialog::ExistingFile);
    // The second filter lets any file be picked, which is why the choice is checked again before
    // it is returned.
    picker.setNameFilters({LocalizedString("IDS_ONECLICK_APPFILTER"), QStringLiteral("* (*)")});
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return {};
    const QString chosen = QFileInfo(picker.selectedFiles().first()).absoluteFilePath();
    return IsApplicationFile(chosen) ? chosen : QString();
}

namespace {

// The custom copy zoom's panel, modal over the settings window.
int RunCustomZoom(CustomZoomController& zoom, QWidget* parent)
{
    // The panel lives on the stack and exec() blocks until it closes, so the handler below can
    // safely capture everything by reference.
    QDialog panel(parent);
    panel.setWindowTitle(LocalizedString("IDS_SCALE_MSG_2"));
    auto* layout = new QVBoxLayout(&panel);
    auto* row = new QHBoxLayout;
    auto* field = new QLineEdit(zoom.field());
    field->setObjectName(QStringLiteral("zoomField"));
    row->addWidget(field);
    row->addWidget(new QLabel(LocalizedString("IDS_SCALE_MSG_3")));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(LocalizedString("IDS_ONECLICK_MSG_34"), QDialogButtonBox::AcceptRole);
    buttons->addButton(LocalizedString("IDS_ONECLICK_MSG_35"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // OK passes the typed text to the zoom controller, which decides. If it refuses, the panel
    // stays open and the field shows the controller's text again.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &panel, [&] {
        zoom.setField(field->text());
        if (zoom.ok(&panel))
            panel.accept();
        else
            field->setText(zoom.field());
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
    // Zero stands for a cancel, and chooseCustomZoom() leaves the zoom alone when it gets it.
    return panel.exec() == QDialog::Accepted ? zoom.value() : 0;
}

// Prefers the name inside a desktop entry, then the file name. A path ending in a slash has no
// file name, so the whole path is shown.
QString EntryTitle(const QString& path)
{
    if (path.endsWith(QLatin1String(".desktop"))) {
        const QString name = core::DesktopEntryName(path);
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

} // namespace

TaskSettingsDialog::TaskSettingsDialog(TaskRecordStore& records, platform::PreferenceManager* prefs,
    const ApplicationFinder& applications, const core::MFPGlobal& global,
    scanning::mfpScanADFDirectionDlogDelegate& direction, QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_global(global)
    , m_controller(records, prefs, applications, QString())
    , m_customSize(global)
    , m_detailsADF(direction)
{
    // The window works on the controller and the size asker, both members that are already
    // constructed here. The database comes later, in initDialog(), because the model can differ
    // from one opening to the next.
    m_window = std::make_unique<TaskSettingsWindow>(m_controller, nullptr, m_customSize);
    connect(&m_controller, &settings::OneclickSettingController::immediateScanChanged, this,
        &TaskSettingsDialog::immediateScanChanged);
    connect(&m_controller, &settings::OneclickSettingController::printSettingsReset, this,
        &TaskSettingsDialog::printSettingsReset);
    // Both details panels are built once and reused; details() picks one of them for each run.
    MakeOneclickScanDlogPanel(m_details);
    MakeOneclickScanDlogADFPanel(m_detailsADF);
    connect(m_window.get(), &TaskSettingsWindow::applyClicked, this, &TaskSettingsDialog::apply);
    connect(m_window.get(), &TaskSettingsWindow::cancelClicked, this, &TaskSettingsDialog::cancel);
    connect(m_window.get(), &TaskSettingsWindow::defaultClicked, this, &TaskSettingsDialog::setDefault);
    connect(m_window.get(), &TaskSettingsWindow::scanClicked, this, &TaskSettingsDialog::scanButton);
    connect(m_window.get(), &TaskSettingsWindow::mailListRequested, this, &TaskSettingsDialog::openMailerList);
    connect(m_window.get(), &TaskSettingsWindow::browseRequested, this, [this] { browse(); });
    connect(m_window.get(), &TaskSettingsWindow::resetRequested, this, &TaskSettingsDialog::reset);
    connect(m_window.get(), &TaskSettingsWindow::customZoomRequested, this, &TaskSettingsDialog::customZoom);
    connect(m_window.get(), &TaskSettingsWindow::detailsRequested, this, &TaskSettingsDialog::details);
    connect(m_window.get(), &TaskSettingsWindow::appendPdfRequested, this, &TaskSettingsDialog::appendPdf);
    connect(m_window.get(), &TaskSettingsWindow::folderRequested, this, &TaskSettingsDialog::chooseFolder);
    connect(m_window.get(), &TaskSettingsWindow::pageSetupRequested, this,
        [this] { Q_EMIT pageSetupRequested(m_window.get()); });
    connect(m_window.get(), &TaskSettingsWindow::printSettingsRequested, this,
        [this] { Q_EMIT printSettingsRequested(m_window.get()); });
}

// Defined here, where TaskSettingsWindow is a complete type, because deleting the window needs its
// full definition.
TaskSettingsDialog::~TaskSettingsDialog() = default;

// Opens the task of a one-click button. False means the controller refused it, and nothing has
// been shown or disabled by then.
bool TaskSettingsDialog::initDialog(int oneClickButtonCode)
{
    // The value 2 tells the controller that no model is known.
    const int isSFS = m_global.modelDesc ? m_global.modelDesc->isSFS() : 2;
    m_controller.setAutoSaveFolder(m_global.autoSaveDir.pathNSStr);
    QWidget* parent = core::MFPMainWindow::currentMainWindow();
    if (!m_controller.initDialog(oneClickButtonCode, isSFS, parent))
        return false;
    // A request to bring back the tips that was never stored in an earlier run must not carry over
    // to this one.
    m_reenableTips = false;
    // The database has to be set before the rebuild, since the scan lists are read from it.
    m_window->m_scanPane.setDatabase(m_global.modelDesc);
    m_window->rebuild();
    if (auto* main = core::MFPMainWindow::currentMainWindow()) {
        // Clicks stay off until cancel() runs, including when the window below is left hidden.
        main->setAcceptsLeftMouseEvent(false);
        // Kept above the main-menu window without being owned by it.
        m_window->winId();
        if (QWindow* handle = m_window->windowHandle(); handle && main->windowHandle())
            handle->setTransientParent(main->windowHandle());
    }
    // A PDF task started from a device button, other than a KX one, returns with the window hidden
    // and without disabling the main menu. scanButton() later checks visibility for this case.
    if (m_controller.isPDF() && m_global.deviceButtonTaskEvent != 0 && !m_controller.isKXButton())
        return true; // the caller scans at once; the dialog stays out of sight
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    Q_EMIT mainMenuEnabled(false);
    return true;
}

// Goes through the steps that may stop a scan before asking for it: an application must be set,
// the settings must store, and appending to a PDF must be confirmed. Each failure returns without
// emitting the request.
void TaskSettingsDialog::scanButton()
{
    if (!m_controller.isOpen())
        return;
    if (m_controller.needsApplication()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ORVEX_MSG_8"), {}, m_window.get());
        if (!browse())
            return;
    }
    // Stored before the append question, so the settings are kept even if the user then declines
    // to scan.
    if (!store())
        return;
    const core::ScanActionInfo& task = m_controller.current();
    // The file type index is range-checked before the table is read; an index outside it gives no
    // kind, and so no append question.
    const std::optional<int> kind = task.curSpportFileID >= 0 && task.curSpportFileID < core::kNumSupportFiles
        ? SaveKindForFileType(task.supportFileTypes[std::size_t(task.curSpportFileID)])
        : std::nullopt;
    if (task.autoSave && kind == kFileAppendPDF) {
        const QString text =
            LocalizedString("IDS_SAVEPDF_MSG_28").arg(QFileInfo(task.addSrcFileSpec.qpath()).fileName());
        if (!core::mfp_Alert_StdOkCancelAlert_NSStr(2, text, {}, m_window.get())) {
            // With the window hidden there is nothing to return to, so declining ends the whole
            // task. A visible window just stays open for more changes.
            if (!m_window->isVisible())
                cancel();
            return;
        }
    }
    Q_EMIT scanRequested(m_controller.getKindID());
}

bool TaskSettingsDialog::isKXButton() const
{
    return m_controller.isKXButton();
}

bool TaskSettingsDialog::isPDF() const
{
    return m_controller.isPDF();
}

bool TaskSettingsDialog::isVisible() const
{
    return m_window->isVisible();
}

void TaskSettingsDialog::setImmediateScanChk(bool on)
{
    // The controller may not take the value as given, so the window is redrawn from it instead of
    // being set directly.
    m_controller.setImmediateScanChk(on);
    m_window->rebuild();
}

void TaskSettingsDialog::setPDFTabSelection(int panelEvent)
{
    m_controller.setPDFTabSelection(panelEvent);
}

QWidget* TaskSettingsDialog::window() const
{
    return m_window.get();
}

void TaskSettingsDialog::setWindowAlpha(double alpha)
{
    m_window->setWindowOpacity(alpha);
}

void TaskSettingsDialog::cancel()
{
    // An open mail program list is answered as cancelled first, which closes it and gives the
    // one-click panel its clicks back.
    if (m_mailerWindow)
        finishMailerList(MailerSelectDlogDelegate::cancel());
    // Read before the controller is cancelled and the window hidden, as both change the answer. A
    // call with nothing open then emits no signals, though it still restores the main window's
    // clicks.
    const bool wasOpen = m_controller.isOpen() || m_window->isVisible();
    m_controller.cancel();
    m_window->hide();
    if (auto* main = core::MFPMainWindow::currentMainWindow())
        main->setAcceptsLeftMouseEvent(true);
    if (!wasOpen)
        return;
    Q_EMIT mainMenuEnabled(true);
    Q_EMIT closed();
}

void TaskSettingsDialog::apply()
{
    // The typed name must reach the controller before store() commits the task. After a refusal
    // the window is not rebuilt, so the user's entries stay in place to be corrected.
    m_controller.setTypedFileName(m_window->nameCombo()->currentText());
    if (store())
        m_window->rebuild();
}

bool TaskSettingsDialog::store()
{
    // The task records, the recent names, the mail programs and what the
    // program does on the signals below all reach the file together.
    const platform::PreferenceManager::ChangeBatch batch(m_prefs);
    // A refusal leaves the tips flag set, so a later successful store still sends the signal.
    if (!m_controller.setCurrentSetting(true, m_window.get()))
        return false;
    // Cleared before the signal goes out, so each request is announced once. The signal is sent
    // while the batch is open, so preference changes made by directly connected receivers join it.
    if (m_reenableTips) {
        m_reenableTips = false;
        Q_EMIT tipsPanelsReenabled();
    }
    return true;
}

// Resets both panes and then the controller's own settings in the record being edited; committing
// them is left to store().
void TaskSettingsDialog::setDefault()
{
    m_window->m_scanPane.setDefaults();
    m_window->m_savePane.setDefaults(m_global.modelDesc);
    m_controller.setDefault();
    // Only noted here. The signal waits for a successful store, so closing the window without
    // storing leaves the tips as they were.
    if (m_controller.isPDF() && m_controller.pushScanButtonNum() == kSevenPanelButtons)
        m_reenableTips = true;
    m_window->rebuild();
}

// True only when an application was really chosen; scanButton() relies on this to go on or stop.
bool TaskSettingsDialog::browse()
{
    const QString chosen = PickApplication(m_window.get());
    if (chosen.isEmpty())
        return false;
    m_controller.chooseApplication(chosen);
    m_window->rebuild();
    return true;
}

void TaskSettingsDialog::reset()
{
    m_controller.resetApplication(false);
    m_window->rebuild();
}

void TaskSettingsDialog::customZoom()
{
    const int percent = RunCustomZoom(m_zoom, m_window.get());
    m_window->m_scanPane.chooseCustomZoom(percent);
    // Refilled after a cancel too, so that the zoom list shows the stored zoom.
    m_window->fillScanPane();
}

void TaskSettingsDialog::details()
{
    // Both the model hook and the model it returns may be missing; either way the plain details
    // panel is used instead of the feeder one.
    const platform::ModelDescription* model =
        scanning::DialogServices().model ? scanning::DialogServices().model() : nullptr;
    const bool feeder = model && model->queryAvaliableForScan(1);
    // A PICT limit holds for this run only.
    const bool pict = m_window->m_scanPane.pictSelected();
    // The panels get the address of the task's own scan record, not of a copy, so their results
    // land directly in the task being edited.
    core::ScanPref& record = m_controller.current().scanInfo;
    const int kind = m_controller.getKindID();
    int answer = 0;
    if (feeder) {
        m_detailsADF.mSetPictLimit(pict);
        answer = m_detailsADF.mStart(0, &record, platform::kContextOneClick, false, kind);
    } else {
        m_details.mSetPictLimit(pict);
        answer = m_details.mStart(m_window->m_scanPane.scanMode(), &record, platform::kContextOneClick, false, kind);
    }
    // Other answers leave the window as it is.
    if (answer == 1)
        m_window->rebuild();
}

void TaskSettingsDialog::appendPdf(int item)
{
    // The user confirms before the file dialog opens; declining leaves the kind and the PDF
    // unchanged.
    if (!core::mfp_Alert_StdOkCancelAlert_ResStr(1, QStringLiteral("IDS_SAVEPDF_MSG_23"), {}, m_window.get()))
        return;
    // The filter spells out all eight mixes of upper and lower case, so files such as SCAN.PDF
    // also show where name matching is case-sensitive. A cancel gives an empty path, which goes to
    // appendTo() as it is.
    const QString pdf = QFileDialog::getOpenFileName(m_window.get(), QString(), m_window->m_savePane.appendPdf(),
        QStringLiteral("PDF (*.pdf *.PDF *.Pdf *.pDf *.pdF *.PDf *.PdF *.pDF)"));
    if (m_window->m_savePane.appendTo(pdf, item, m_window.get()))
        m_window->fillSavePane();
}

// Starts at the task's present destination and changes it only after the new folder passes the
// check.
void TaskSettingsDialog::chooseFolder()
{
    QFileDialog picker(m_window.get(), QString(), m_controller.destinationFolder());
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    const QString folder = picker.selectedFiles().first();
    // A folder that cannot take the pictures is refused with the reason; the old one stays.
    if (!dialogs::CheckDestinationFolder(folder, false, 0, m_window.get()))
        return;
    m_controller.setSaveDir(folder);
    m_window->fillSavePane();
}

// Shows the mail program list without blocking. This function returns while the list is still
// open, and the answer arrives later through finishMailerList().
void TaskSettingsDialog::openMailerList()
{
    m_mailerList.open(m_controller.mailerList());
    auto* list = new QDialog(m_window.get(), Qt::Tool | Qt::WindowStaysOnTopHint);
    list->setObjectName(QStringLiteral("mailerSelect"));
    // The list deletes itself once closed, so finishMailerList() has to drop its pointer after
    // closing it.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setWindowTitle(LocalizedString("IDS_MAIL_ADD_2"));
    auto* layout = new QVBoxLayout(list);
    layout->addWidget(new QLabel(LocalizedString("IDS_MAIL_ADD_3")));
    auto* table = new QListWidget;
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(table);
    auto* add = new QPushButton(LocalizedString("IDS_MAIL_ADD_4"));
    add->setToolTip(LocalizedString("IDS_ORVEX_MSG_97"));
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(LocalizedString("IDS_MAIL_ADD_5"), QDialogButtonBox::AcceptRole);
    buttons->addButton(LocalizedString("IDS_MAIL_ADD_6"), QDialogButtonBox::RejectRole);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
    // Clearing the table also drops its current row, so the OK button is worked out again after
    // each refill. The handlers below hold this by value because they run after this function has
    // returned.
    const auto refill = [this, table, ok] {
        table->clear();
        // Deletable entries and absolute paths get a readable title; other entries are shown by
        // their own text.
        for (const MailerEntry& entry : m_mailerList.entries())
            table->addItem(
                entry.deletable || entry.path.startsWith(QLatin1Char('/')) ? EntryTitle(entry.path) : entry.path);
        ok->setEnabled(MailerSelectDlogDelegate::okEnabled(table->currentRow()));
    };
    refill();
    // The list is the context object, so these connections end with it and no handler runs on a
    // destroyed table or button.
    connect(table, &QListWidget::currentRowChanged, list,
        [ok](int row) { ok->setEnabled(MailerSelectDlogDelegate::okEnabled(row)); });
    connect(table, &QListWidget::itemDoubleClicked, list,
        [this, table] { finishMailerList(m_mailerList.ok(table->currentRow())); });
    connect(buttons, &QDialogButtonBox::accepted, list,
        [this, table] { finishMailerList(m_mailerList.ok(table->currentRow())); });
    connect(
        buttons, &QDialogButtonBox::rejected, list, [this] { finishMailerList(MailerSelectDlogDelegate::cancel()); });
    connect(add, &QPushButton::clicked, list, [this, list, refill] {
        const QString chosen = PickApplication(list);
        if (chosen.isEmpty())
            return;
        m_mailerList.addApplication(chosen);
        refill();
    });
    // The row under the pointer becomes current before the menu opens, so the user sees which
    // entry Delete would act on. Dismissing the menu returns no action and removes nothing.
    connect(table, &QWidget::customContextMenuRequested, list, [this, table, refill](const QPoint& at) {
        const int row = table->row(table->itemAt(at));
        table->setCurrentRow(row);
        QMenu menu;
        QAction* remove = menu.addAction(LocalizedString("IDS_POP_MENU_MSG5"));
        remove->setEnabled(m_mailerList.isEnableToDeleteItem(row));
        if (menu.exec(table->viewport()->mapToGlobal(at)) == remove && m_mailerList.removeItem(row))
            refill();
    });
    // The one-click panel ignores clicks while the list is open; finishMailerList() turns them on
    // again.
    if (auto* panel = uikit::OneClickWindow::currentWindow())
        panel->setAcceptsLeftMouseEvent(false);
    m_mailerWindow = list;
    list->show();
    list->raise();
    list->activateWindow();
}

// Takes the answer from OK, a double click or a cancel alike, gives it to the controller, then
// closes the list and redraws the window from the result.
void TaskSettingsDialog::finishMailerList(const MailerSelectDlogDelegate::Answer& answer)
{
    m_controller.setMailerSetting(answer.list, answer.row);
    if (auto* panel = uikit::OneClickWindow::currentWindow())
        panel->setAcceptsLeftMouseEvent(true);
    // The close only schedules the deletion, so this can run from a handler of the list's own
    // buttons.
    if (m_mailerWindow)
        m_mailerWindow->close();
    m_mailerWindow = nullptr;
    m_window->rebuild();
}

} // namespace oneclick::settings
