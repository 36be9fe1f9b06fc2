#pragma once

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
    bool isColorCorrectProcessed() const { return false; }
};

} // namespace pdfedit
