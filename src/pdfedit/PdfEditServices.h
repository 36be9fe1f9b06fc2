#pragma once

#include <QStringList>

class QWidget;

// Placeholder awaiting the PDF editing, printing and image-correction
// subsystem: what the main-menu window asks before a panel button runs a
// task. Nothing of it can be open yet.

#include <QStringList>

namespace pdfedit {

// The PDF editor as the picture view and the start-up code reach it; the
// editor itself is installed at start-up.
class MFPPDFEditWindow {
public:
    virtual ~MFPPDFEditWindow() = default;
    // The installed editor; null before start-up installed one.
    static MFPPDFEditWindow* sharedPDFEditWindow();
    static void install(MFPPDFEditWindow* window);

    virtual bool isVisible() const = 0;
    // Opens the editor on the files, in this order.
    virtual void openWindowWithFiles(const QStringList& files) = 0;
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
};

} // namespace pdfedit
