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

// What the picture view asks of printing: the print dialog for photo print.
// The program's print manager installs itself at start-up.
class PrintPanelService {
public:
    virtual ~PrintPanelService() = default;
    // The installed service; null before start-up installed one.
    static PrintPanelService* shared();
    static void install(PrintPanelService* service);

    // Shows the print dialog for the files as a child window of `parent`;
    // `photo` titles it for photo printing and hides Save.
    virtual void openPanelWithFiles(const QStringList& files, bool photo, QWidget* parent) = 0;
};

} // namespace pdfedit
