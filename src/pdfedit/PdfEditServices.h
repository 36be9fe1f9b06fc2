#pragma once

#include "core/links/InstalledNeighbour.h"

#include <QStringList>

class QWidget;

// What the main-menu window and the picture view ask of the PDF editing,
// printing and image-correction subsystem: the interfaces its parts install
// at start-up.

namespace pdfedit {

// The PDF editor as the picture view and the start-up code reach it; the
// editor itself is installed at start-up.
class MFPPDFEditWindow : public core::InstalledNeighbour<MFPPDFEditWindow> {
public:
    virtual ~MFPPDFEditWindow() = default;
    // The installed editor; null before start-up installed one.
    static MFPPDFEditWindow* sharedPDFEditWindow();

    virtual bool isVisible() const = 0;
    // Opens the editor on the files, in this order.
    virtual void openWindowWithFiles(const QStringList& files) = 0;
};

// An image-correction run as the picture-view manager and the application
// core see it; the correction controller is installed at start.
class CorrectionRunService : public core::InstalledNeighbour<CorrectionRunService> {
public:
    virtual ~CorrectionRunService() = default;
    // Starts a run on the list current now (true: its checked pictures;
    // false: the selected picture). "MFPMendoraClose" is posted at its end.
    virtual void mendoraAction(bool taskButton) = 0;
    virtual bool isColorCorrectProcessed() const = 0;

    // Whether a run is active (none is without a controller).
    static bool running() { return installed() && installed()->isColorCorrectProcessed(); }
};

// What the picture view asks of printing: the print dialog for photo print.
// The program's print manager installs itself at start-up.
class PrintPanelService : public core::InstalledNeighbour<PrintPanelService> {
public:
    virtual ~PrintPanelService() = default;

    // Shows the print dialog for the files as a child window of `parent`;
    // `photo` titles it for photo printing and hides Save.
    virtual void openPanelWithFiles(const QStringList& files, bool photo, QWidget* parent) = 0;
};

} // namespace pdfedit
