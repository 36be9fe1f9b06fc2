#pragma once

#include <QStringList>

class QWidget;

// Placeholder awaiting the PDF editing, printing and image-correction
// subsystem: what the main-menu window asks before a panel button runs a
// task. Nothing of it can be open yet.

#include <QStringList>

namespace pdfedit {

class MFPPDFEditWindow {
public:
    static MFPPDFEditWindow& sharedPDFEditWindow();
    bool isVisible() const { return false; }
    // Opens the editor on the files; the placeholder keeps the last list.
    void openWindowWithFiles(const QStringList& files) { m_openedFiles = files; }
    const QStringList& openedFiles() const { return m_openedFiles; }

private:
    QStringList m_openedFiles;
};

class MFPPrintDialog {
public:
    // Null until the print dialog exists.
    static MFPPrintDialog* sharedDialog() { return nullptr; }
    bool isVisible() const { return false; }
};

class MendoraControler {
public:
    static MendoraControler& sharedMendoraControler();
    bool isColorCorrectProcessed() const { return m_running; }

    // Starts a correction run on the list current now (YES: its checked
    // pictures; NO: the selected picture). Without the correction framework
    // the run ends at once: "MFPMendoraClose" follows from the event loop.
    void mendoraAction(bool taskButton);

private:
    bool m_running = false;
};

// The shared print manager.
class MFPPrintManager {
public:
    virtual ~MFPPrintManager() = default;
    static MFPPrintManager& sharedManager();
    // Replaces the placeholder (null: the placeholder again).
    static void install(MFPPrintManager* manager);

    // Shows the print dialog for the files as a child window of `parent`;
    // `photo` titles it for photo printing. The placeholder shows nothing.
    virtual void openPanelWithFiles(const QStringList& /*files*/, bool /*photo*/, QWidget* /*parent*/) { }
    // The Copy task's page setup and print settings, as sheets on `parent`,
    // and the Default button's reset of the print settings. The placeholder
    // shows and changes nothing.
    virtual void openPageSettingDialog(QWidget* /*parent*/) { }
    virtual void openPrintSettingDialog(QWidget* /*parent*/) { }
    virtual void resetPrintInfo() { }
};

} // namespace pdfedit
