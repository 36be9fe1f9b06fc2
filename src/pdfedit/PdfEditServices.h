#pragma once

#include <QStringList>

class QWidget;

// What the main-menu window and the picture view ask of the PDF editing,
// printing and image-correction subsystem: placeholders for the PDF editor
// and printing, and the interface of an image-correction run.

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

// An image-correction run as the picture-view manager and the application
// core see it; the correction controller is installed at start.
class CorrectionRunService {
public:
    virtual ~CorrectionRunService() = default;
    // Starts a run on the list current now (true: its checked pictures;
    // false: the selected picture). "MFPMendoraClose" is posted at its end.
    virtual void mendoraAction(bool taskButton) = 0;
    virtual bool isColorCorrectProcessed() const = 0;

    // The installed controller; null before start-up installs one.
    static CorrectionRunService* installed();
    static void install(CorrectionRunService* service);
    // Whether a run is active (none is without a controller).
    static bool running() { return installed() && installed()->isColorCorrectProcessed(); }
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
