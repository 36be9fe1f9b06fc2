#pragma once

#include "pdfedit/PdfEditServices.h"
#include "pdfedit/window/EditorButtons.h"
#include "pdfedit/window/PDFSaveRun.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

namespace uikit {
class ImageCustomButton;
}

namespace pdfedit {

class MFPPDFEditTabView;
class MFPPDFSaveControl;
class MFPSubView;
class PDFEditNeighbours;
class QECImagePage;

// The PDF editor: one floating window in which the user gathers the pages of
// pictures and of the program's PDFs, reorders, turns, deletes and adds
// pages, undoes the last step, looks at a page large, and saves all or the
// selected pages as a new PDF. While it is open the main menu is off.
class PDFEditorWindow : public QWidget, public MFPPDFEditWindow {
    Q_OBJECT
public:
    PDFEditorWindow(
        PDFEditNeighbours& neighbours, PDFWriter writer, MFPPDFSaveControl& saveDialog, QWidget* parent = nullptr);
    ~PDFEditorWindow() override;

    // --- MFPPDFEditWindow
    bool isVisible() const override { return QWidget::isVisible(); }
    void openWindowWithFiles(const QStringList& files) override;

    // The add checks with their alerts; true when every file may be added.
    bool checkFiles(const QStringList& files);
    // What a press of `button` does.
    void buttonAction(EditButton button);
    // 0 thumbnails, 1 preview; other values change nothing.
    void setViewMode(int mode);
    void thumbnailButtonPressed(bool force);
    void previewButtonPressed(bool force);
    void fitButtonPressed(bool apply);
    // Asks and starts a save of `pages`; false when the dialog was cancelled
    // or the folder could not be made. `closeAfterSave`: the window closes
    // once the save succeeded.
    bool saveAsPDF(const std::vector<std::shared_ptr<QECImagePage>>& pages, bool closeAfterSave);
    // The closing question; true when the window may close now.
    bool windowShouldClose();

    // --- state, for the program and its tests
    bool needsToSave() const { return m_needsToSave; }
    bool isFitImage() const { return m_isFitImage; }
    bool isSaving() const { return m_saveRun.isRunning(); }
    const QStringList& filesWhenOpen() const { return m_filesWhenOpen; }
    MFPPDFEditTabView* tabView() const { return m_tabView; }
    uikit::ImageCustomButton* button(EditButton which) const { return m_buttons.at(which); }
    QLabel* pathField() const { return m_pathFld; }

Q_SIGNALS:
    // The main menu is to be turned off (opening) or on again (closed).
    void mainMenuEnableRequested(bool enable);
    // The window closed; the scan guidance follows what is now on screen.
    void editorClosed();
    // A new PDF at `pdfPath` was written from pages of `pagePaths` (in page order).
    void pdfSaved(const QStringList& pagePaths, const QString& pdfPath);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    uikit::ImageCustomButton* makeButton(EditButton which, const QString& title, const char* toolTip);
    void initContents();
    void changedImageSelection(const QVariantMap& info);
    void undoResetNotified(int value);
    void didUndoNotified();
    void addPages();
    void setButtonEnabled(EditButton which, bool enabled);
    void applyButtonStates(const EditorButtonStates& states);
    void showZoomButtons(bool shown);
    void savePDFEnd(const PDFSaveResult& result);

    PDFEditNeighbours& m_neighbours;
    MFPPDFSaveControl& m_saveDialog;
    PDFSaveRun m_saveRun;
    MFPPDFEditTabView* m_tabView = nullptr;
    std::map<EditButton, uikit::ImageCustomButton*> m_buttons;
    QLabel* m_ctrlBtnAreaTitle = nullptr;
    QLabel* m_pathFld = nullptr;
    QLabel* m_numItemsFld = nullptr;
    MFPSubView* m_controlView = nullptr;
    MFPSubView* m_toolbarView = nullptr;
    MFPSubView* m_statusView = nullptr;
    MFPSubView* m_lineBox1 = nullptr;
    MFPSubView* m_lineBox2 = nullptr;
    QStringList m_filesWhenOpen;
    bool m_isFitImage = true;
    bool m_needsToSave = false;
    bool m_closeAfterSave = false;
    std::vector<quint64> m_observers;
};

} // namespace pdfedit
