#pragma once

// Placeholder awaiting the PDF editing, printing and image-correction
// subsystem: what the main-menu window asks before a panel button runs a
// task. Nothing of it can be open yet.

namespace pdfedit {

class MFPPDFEditWindow {
public:
    static MFPPDFEditWindow& sharedPDFEditWindow();
    bool isVisible() const { return false; }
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
