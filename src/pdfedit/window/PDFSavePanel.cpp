#include "pdfedit/window/PDFSavePanel.h"

#include "dialogs/PDFSaveFormPanel.h"
#include "pdfedit/window/MFPPDFSaveControl.h"

#include <QLabel>
#include <QLineEdit>

namespace pdfedit {
namespace {

// The shared PDF save rows and nothing of its own: the editor saves its
// pages in their order, so there is no page strip.
class PDFSavePanel final : public dialogs::PDFSaveFormPanel {
public:
    explicit PDFSavePanel(MFPPDFSaveControl& dialog)
        : PDFSaveFormPanel(dialog.controls,
              {.ok = [&dialog] { dialog.act_Ok(); },
                  .cancel = [&dialog] { dialog.act_Cancel(); },
                  .chooseFolder = [&dialog] { dialog.act_SelectDestDir(); },
                  .todayChanged = [&dialog] { dialog.act_TodayDirCB(); },
                  .pdfOptions = [&dialog] { dialog.act_SettingPDF(); }})
        , m_dialog(dialog)
    {
        m_window->setObjectName(QStringLiteral("MFPPDFSaveControl"));
        m_dest.path->setMinimumWidth(320);
        addOkCancel();
        refresh();
    }

    void refresh() override { showForm(); }

    void focusNameField() override
    {
        QLineEdit* field = m_dialog.controls.fileNameShown ? m_fileName : m_sigName;
        field->setFocus();
        field->selectAll();
    }

private:
    MFPPDFSaveControl& m_dialog;
};

} // namespace

std::unique_ptr<dialogs::DialogHost> MakePDFSavePanel(MFPPDFSaveControl& dialog)
{
    return std::make_unique<PDFSavePanel>(dialog);
}

} // namespace pdfedit
