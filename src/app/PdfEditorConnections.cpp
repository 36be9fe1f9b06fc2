/*
 * Builds one PDF editor from a save dialog, a window and an object that answers the window's
 * questions about image files, then routes the window's signals to the application controller and
 * the tray. The three parts live together behind one file-level pointer from connecting to
 * disconnecting, and the window is installed as the shared edit window for that time. The bridge
 * is held by reference throughout, so it has to outlive the connection.
 */
#include "app/PdfEditorConnections.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "pdfedit/window/MFPPDFSaveControl.h"
#include "pdfedit/window/PDFEditNeighbours.h"
#include "pdfedit/window/PDFEditorWindow.h"
#include "pdfedit/window/SaveNaming.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/classic/FileRef.h"
#include "platform/foliamend/FoliaUtility.h"

#include <memory>

namespace core {
namespace {

class ProgramPdfEditNeighbours final : public pdfedit::PDFEditNeighbours {
public:
    explicit ProgramPdfEditNeighbours(AppDelegateBridge& bridge)
        : m_bridge(bridge)
    {
    }
    bool pdfHighCompressionAvailable(const QString& path) const override
    {
        return m_bridge.controller().mPDFHighCompressionAvailable(platform::FSSpec::fromPath(path));
    }
    bool resolutionAvailable(const QString& path) const override
    {
        return m_bridge.controller().mCheckResolutionAvailable(platform::FSSpec::fromPath(path));
    }

private:
    AppDelegateBridge& m_bridge;
};

// The pages' files leave the tray and lose their check marks; the new PDF
// comes in where the first of them stood.
void TakePdfIntoTray(const QStringList& pagePaths, const QString& pdf)
{
    // Holds one answer per page path, in page order, with -1 for an item that reported no
    // insertion point. It stays empty when there is no image-list tool.
    std::vector<int> answers;
    if (auto* tool = browser::ImageListTool::sharedImageListTool()) {
        for (const QString& path : pagePaths) {
            QVariantMap request {{QStringLiteral("path"), path}};
            tool->clearListViewItemAction(&request);
            answers.push_back(request.value(QStringLiteral("prepareInsertion"), -1).toInt());
        }
    }
    auto* tray = browser::ImageListView::sharedImageListView();
    if (tray)
        tray->setDropDest(pdfedit::trayInsertionPoint(answers), false);
    // The drop destination has to be set before this call brings the new PDF in. It goes back to
    // -1 afterwards, so that the position is not left over for later pictures.
    pictureview::mfpPicViewManage::shared().mRefreshAfterColorCorrection(pdf);
    if (tray)
        tray->setDropDest(-1, true);
}

bool WritePdf(const QString& path, const QVariantList& pages, const pdfedit::PDFWriterOptions& options)
{
    return platform::FoliaUtility::SavePDF(
        path, pages, options.quality, options.correction, options.searchable, options.regCode);
}

// Member order matters: the window is built from the two members above it, so they are declared
// first and, as destruction runs in reverse, outlive it.
struct PdfEditor {
    explicit PdfEditor(AppDelegateBridge& bridge)
        : neighbours(bridge)
    {
    }
    ProgramPdfEditNeighbours neighbours;
    pdfedit::MFPPDFSaveControl saveDialog;
    pdfedit::PDFEditorWindow window {neighbours, WritePdf, saveDialog};
};

std::unique_ptr<PdfEditor> gPdfEditor;

} // namespace

void ConnectPdfEditor(AppDelegateBridge& bridge)
{
    gPdfEditor = std::make_unique<PdfEditor>(bridge);
    pdfedit::PDFEditorWindow& window = gPdfEditor->window;
    QObject::connect(&window, &pdfedit::PDFEditorWindow::mainMenuEnableRequested, &window,
        [&bridge](bool enable) { bridge.controller().mSetMainMenuEnable(enable); });
    QObject::connect(&window, &pdfedit::PDFEditorWindow::editorClosed, &window,
        [&bridge] { bridge.controller().mCheckScanGuidance(); });
    QObject::connect(&window, &pdfedit::PDFEditorWindow::pdfSaved, &window, TakePdfIntoTray);
    pdfedit::MFPPDFEditWindow::install(&window);
}

void DisconnectPdfEditor()
{
    // The installed pointer is cleared first, so that nobody can reach the window through it once
    // it is destroyed.
    pdfedit::MFPPDFEditWindow::install(nullptr);
    gPdfEditor.reset();
}

QWidget* PdfEditorWindowWidget()
{
    return gPdfEditor ? &gPdfEditor->window : nullptr;
}

} // namespace core
