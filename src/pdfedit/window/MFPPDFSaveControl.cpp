/*
 * Collects the answers for saving the edited pages as PDF and hands them over through getters. The
 * panel edits the fields of controls, and act_Ok copies the name and the today's-folder choice
 * into the members only once both checks have passed. Folder and detail settings go into the
 * members as soon as they are chosen. initPDFSaveDialog has to run before openPDFSaveDialog, since
 * it fills the form.
 */
#include "pdfedit/window/MFPPDFSaveControl.h"

#include "core/alerts/Alerts.h"
#include "dialogs/SaveRules.h"
#include "pdfedit/window/PDFSavePanel.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Region.h"

namespace pdfedit {

MFPPDFSaveControl::MFPPDFSaveControl(QObject* parent)
    : DialogBase(parent)
    , m_pdfRegCode(platform::SystemRegionCode())
{
}

MFPPDFSaveControl::~MFPPDFSaveControl()
{
    // The panel was built on this object, so it is let go here: once the base destructor runs,
    // controls and the other members are already gone.
    setHost(nullptr);
}

std::unique_ptr<dialogs::DialogHost> MFPPDFSaveControl::makePanel()
{
    return MakePDFSavePanel(*this);
}

void MFPPDFSaveControl::initPDFSaveDialog(const QString& name, const QString& destDir, bool noMultiPDF, int fileKind,
    bool saveTo, bool searchablePDF, int pdfRegCode)
{
    m_noMultiPDF = noMultiPDF;
    m_fileKind = fileKind;
    m_createTodayDir = saveTo;
    m_searchablePDF = searchablePDF ? 1 : 0;
    m_pdfRegCode = pdfRegCode;
    const QString stem = dialogs::NameStem(name);
    controls.sigName = stem;
    controls.fileName = stem;
    controls.kindPop = uikit::PopupState {};
    controls.kindPop.add(platform::LocalizedString(
        dialogs::SaveFileKindItemKey(noMultiPDF ? dialogs::kKindPDF : dialogs::kKindMultiPDF)));
    controls.kindPop.selected = 0;
    // noMultiPDF alone settles the kind: called with kKindPDF and noMultiPDF false, the dialog
    // still ends up with kKindMultiPDF.
    m_fileKind = currentFilePopKindIdx2FileKind();
    controls.fileNameShown = m_fileKind == dialogs::kKindMultiPDF;
    m_destDir = dialogs::ResolvedFolder(destDir);
    controls.todayBox.on = saveTo;
    setDestPathText(dialogs::DestinationText(m_destDir, saveTo, dialogs::kTodaySave));
}

void MFPPDFSaveControl::setDetailSettingParam(int pdfQuality, int pdfCorrection, bool pdfQualityAvailable)
{
    m_detail.mSetDetailSettingParam(m_detail.mGetJPEGQuality(), pdfQuality, pdfCorrection, pdfQualityAvailable ? 1 : 0);
}

int MFPPDFSaveControl::openPDFSaveDialog()
{
    refresh();
    return host().runModal(nullptr);
}

QString MFPPDFSaveControl::destPath() const
{
    return dialogs::ResolvedFolder(m_destDir);
}

int MFPPDFSaveControl::currentFilePopKindIdx2FileKind() const
{
    return m_noMultiPDF ? dialogs::kKindPDF : dialogs::kKindMultiPDF;
}

void MFPPDFSaveControl::setDestPathText(const QString& path)
{
    controls.destPath = path;
    refresh();
}

void MFPPDFSaveControl::act_SelectDestDir()
{
    if (!chooseFolder(m_destDir))
        return;
    // m_destDir stays the chosen folder itself; today's subfolder appears only in the displayed
    // text, so toggling the box never stacks subfolders.
    setDestPathText(dialogs::DestinationText(m_destDir, controls.todayBox.on, dialogs::kTodaySave));
}

void MFPPDFSaveControl::act_TodayDirCB()
{
    setDestPathText(dialogs::DestinationText(m_destDir, controls.todayBox.on, dialogs::kTodaySave));
}

void MFPPDFSaveControl::act_SettingPDF()
{
    // The options dialog offers the detail settings only when a picture page allows them.
    dialogs::DetailOptions shown = m_detail;
    // The availability flag is changed on a copy, and only quality and correction are taken back,
    // so m_detail keeps its own JPEG quality and availability.
    shown.mSetDetailSettingAvailable(m_detailEnable ? 1 : 0);
    shown.runPDFOptions(panel(), m_searchablePDF, m_pdfRegCode);
    m_detail.mSetDetailSettingParam(m_detail.mGetJPEGQuality(), shown.mGetPDFQuality(), shown.mGetPDFCorrection(),
        m_detail.mGetPDFQualityAvailable());
}

void MFPPDFSaveControl::act_Ok()
{
    QWidget* window = panel();
    if (!dialogs::CheckDestinationFolder(m_destDir, controls.todayBox.on, dialogs::kTodaySave, window))
        return;
    m_fileKind = currentFilePopKindIdx2FileKind();
    const bool stem = m_fileKind == dialogs::kKindPDF;
    const QString name = stem ? controls.sigName : controls.fileName;
    const dialogs::NameRule rule = dialogs::CheckNameRules(name, m_destDir, window);
    if (rule != dialogs::NameRule::Passed) {
        // A rule about the folder leaves the focus alone for a single PDF; for a multi-page PDF
        // the name field gets it after any failed rule.
        if (dialogs::RuleConcernsName(rule) || !stem)
            host().focusNameField();
        return;
    }
    (stem ? m_nameSig : m_nameFile) = name;
    m_createTodayDir = controls.todayBox.on;
    host().stopModal(1);
}

void MFPPDFSaveControl::act_Cancel()
{
    host().stopModal(0);
}

} // namespace pdfedit
