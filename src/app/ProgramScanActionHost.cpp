/*
 * Carries out what a running scan action asks of the program's windows, panels and settings.
 * Clicks are blocked and allowed again through the main window, the one-click panel and the
 * browser, and messages go through the shared panels. Objects are looked up at each call, since
 * several of them may be absent. The one thing remembered between calls is the correction sheet,
 * which has to be begun before it can be ended.
 */
#include "app/ProgramScanActionHost.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "browser/BrowserController.h"
#include "browser/search/MFPProgressPanel.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/MessageDlg.h"
#include "core/alerts/Sheet.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/SaveFolders.h"
#include "platform/fundora/Region.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/OneClickWindow.h"

#include <QDialog>
#include <QPrinterInfo>

namespace scanning::action {

namespace {

// Null when the state record's slot is empty or holds an object of another class, so callers have
// to check. This is a function giving the application controller, not the class core::AppDelegate.
core::mfpAppDelegate* AppDelegate()
{
    return qobject_cast<core::mfpAppDelegate*>(core::gMFPGlobal.sharedAppDelegate);
}

// The shared dialog is asked for first at each call. The fallback is made once, at the first call
// that finds no shared one, and is kept until the process ends.
core::mfpMessageDlgDelegate& MessageDlg()
{
    if (auto* shared = core::mfpMessageDlgDelegate::sharedMessageDlg())
        return *shared;
    static auto* own = new core::mfpMessageDlgDelegate;
    return *own;
}

} // namespace

void ProgramScanActionHost::setMainWindowAcceptsLeftMouse(bool accepts)
{
    // The bridge's window comes first and the current main window is tried only when the bridge
    // has none; with neither, the call does nothing.
    if (auto* window = core::AppDelegateBridge::sharedAppDelegateBridge().mainWindow())
        window->setAcceptsLeftMouseEvent(accepts);
    else if (auto* current = core::MFPMainWindow::currentMainWindow())
        current->setAcceptsLeftMouseEvent(accepts);
}

void ProgramScanActionHost::setPanelsAcceptLeftMouse(bool accepts)
{
    // The one-click panel may not be open, but the browser is told either way. A caller that
    // passes false has to pass true later, or both stay closed to clicks.
    if (auto* panel = uikit::OneClickWindow::currentWindow())
        panel->setAcceptsLeftMouseEvent(accepts);
    browser::BrowserController::sharedBrowserController().setAcceptsLeftMouseEvent(accepts);
}

void ProgramScanActionHost::closeMainWindow()
{
    if (auto* window = core::AppDelegateBridge::sharedAppDelegateBridge().mainWindow())
        window->close();
}

void ProgramScanActionHost::openProgressSheet(const QString& message)
{
    browser::MFPProgressPanel::sharedProgressPanel().openProgressSheet(message, {});
}

void ProgramScanActionHost::closeProgressSheet()
{
    browser::MFPProgressPanel::sharedProgressPanel().closeProgressSheet();
}

void ProgramScanActionHost::correctSheetBegin(const QString& message, QWidget* parent)
{
    // Remembered so that the end call can find the same panel; when no panel comes back, no sheet
    // is begun and the end call does nothing.
    m_correctSheet = MessageDlg().sheetPanel(message);
    if (m_correctSheet)
        core::BeginSheet(m_correctSheet, parent);
}

void ProgramScanActionHost::correctSheetEnd()
{
    // Covers an end without a begin, a second end, and a panel that was destroyed in the meantime,
    // since the pointer then reads as null.
    if (!m_correctSheet)
        return;
    m_correctSheet->hide();
    core::EndSheet(m_correctSheet);
    m_correctSheet.clear();
}

int ProgramScanActionHost::messageDialog(const QString& message, const QString& okTitle, const QString& cancelTitle)
{
    return MessageDlg().mStart(nullptr, message, okTitle, cancelTitle);
}

bool ProgramScanActionHost::hasDefaultPrinter() const
{
    // Qt answers with a null printer when the system has no default one.
    return !QPrinterInfo::defaultPrinter().isNull();
}

int ProgramScanActionHost::pendingButtonTaskEvent() const
{
    return core::AppDelegateBridge::sharedAppDelegateBridge().pushScanSFSButtonTaskEvent();
}

void ProgramScanActionHost::resetButtonTaskEvent()
{
    core::AppDelegateBridge::sharedAppDelegateBridge().resetSFSButtonTaskEvent();
}

bool ProgramScanActionHost::closeMainWithButton() const
{
    const auto* prefs = core::AppDelegateBridge::sharedAppDelegateBridge().preferenceManager();
    // Without a preference manager the answer is no; otherwise any nonzero number means yes.
    return prefs && prefs->prefObjectForKey(QStringLiteral("CloseMainWithKxButton")).toInt() != 0;
}

int ProgramScanActionHost::printerButtonNum() const
{
    return core::AppDelegateBridge::sharedAppDelegateBridge().printerButtonNum();
}

QWidget* ProgramScanActionHost::activeWindow() const
{
    return core::MFPMainWindow::currentActiveWindow();
}

int ProgramScanActionHost::systemRegionCode() const
{
    return platform::SystemRegionCode();
}

bool ProgramScanActionHost::checkResolutionAvailable(const platform::FSSpec& page) const
{
    auto* app = AppDelegate();
    // With no application controller to ask, the page counts as acceptable, so a scan is not held
    // back for want of an answer. The compression check below follows the same rule.
    return !app || app->mCheckResolutionAvailable(page);
}

bool ProgramScanActionHost::pdfHighCompressionAvailable(const platform::FSSpec& page) const
{
    auto* app = AppDelegate();
    return !app || app->mPDFHighCompressionAvailable(page);
}

std::optional<QString> ProgramScanActionHost::resolveAutoSaveDir()
{
    // The folder has to be resolved before the path in the state record is read. A failed resolve
    // and an empty path both give no value, so a caller that gets one has a path that is not
    // empty.
    if (!core::SaveFolders().mResolveOrvelloDir(false))
        return std::nullopt;
    const QString path = core::gMFPGlobal.autoSaveDir.pathNSStr;
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// The save dialog's page preview reads the run's pages (getNumScanedFiles,
// getImageSpec) until the application controller keeps a list of its own.
void ProgramScanActionHost::setScanedFilesBuffer(const std::vector<platform::FSSpec>&)
{
}

void ProgramScanActionHost::clearScanedFilesBuffer()
{
}

} // namespace scanning::action
