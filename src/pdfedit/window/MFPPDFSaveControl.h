#pragma once

#include "dialogs/DialogBase.h"
#include "dialogs/PDFSaveFormState.h"

namespace pdfedit {

// The PDF editor's save dialog: the save-as-PDF dialog reduced to the one
// kind that fits the pages (one page: a PDF of it, several: one PDF of all),
// a name, the folder, today's subfolder and the PDF options. It writes
// nothing; the editor it is handed to reads the answers after OK.
class MFPPDFSaveControl : public dialogs::DialogBase {
public:
    explicit MFPPDFSaveControl(QObject* parent = nullptr);
    ~MFPPDFSaveControl() override;

    void initPDFSaveDialog(const QString& name, const QString& destDir, bool noMultiPDF, int fileKind, bool saveTo,
        bool searchablePDF, int pdfRegCode);
    void setDetailSettingParam(int pdfQuality, int pdfCorrection, bool pdfQualityAvailable);
    void setDetailSettingAvailable(bool available) { m_detailSettingAvailable = available; }
    void setDetailEnableFlag(bool enable) { m_detailEnable = enable; }
    // Application-modal run: 1 OK, 0 Cancel.
    int openPDFSaveDialog();

    QString sigName() const { return m_nameSig; }
    QString fileName() const { return m_nameFile; }
    QString destPath() const;
    int savePDFFileKind() const { return m_fileKind; }
    bool isCreateTodayDir() const { return m_createTodayDir; }
    bool isSearchablePDF() const { return m_searchablePDF != 0; }
    int PDFRegCode() const { return m_pdfRegCode; }
    int PDFQuality() const { return m_detail.mGetPDFQuality(); }
    int PDFCorrection() const { return m_detail.mGetPDFCorrection(); }
    bool PDFQualityAvailable() const { return m_detail.mGetPDFQualityAvailable() != 0; }
    bool detailSettingAvailable() const { return m_detailSettingAvailable; }
    bool detailEnable() const { return m_detailEnable; }

    // Panel actions.
    void act_Ok();
    void act_Cancel();
    void act_SelectDestDir();
    void act_TodayDirCB();
    void act_SettingPDF();

    // What the panel shows.
    dialogs::PDFSaveFormState controls;

    // The kind the pop-up offers: 3 for one page, else 4.
    int currentFilePopKindIdx2FileKind() const;

protected:
    std::unique_ptr<dialogs::DialogHost> makePanel() override;

private:
    void setDestPathText(const QString& path);

    QString m_destDir;
    QString m_nameSig;
    QString m_nameFile;
    bool m_createTodayDir = false;
    char m_searchablePDF = 1;
    bool m_noMultiPDF = false;
    int m_fileKind = 3;
    int m_pdfRegCode = 0;
    bool m_detailEnable = true;
    bool m_detailSettingAvailable = true;
    dialogs::DetailOptions m_detail;
};

} // namespace pdfedit
