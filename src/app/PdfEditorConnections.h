#pragma once

class QWidget;

namespace core {

class AppDelegateBridge;

// Makes the PDF editor window, installs it for folder mode's "Save as PDF"
// and the busy checks, and links it to the main menu, the scan guidance and
// the tray (a saved PDF takes the place of its pages' files there).
void ConnectPdfEditor(AppDelegateBridge& bridge);
void DisconnectPdfEditor();
// The editor's window; null before it is made.
QWidget* PdfEditorWindowWidget();

} // namespace core
