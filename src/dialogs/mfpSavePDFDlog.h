#pragma once

#include "dialogs/DialogBase.h"
#include "dialogs/PDFSaveFormState.h"

#include <functional>
#include <memory>
#include <vector>

// The save-as-PDF dialog: one PDF per picture, one multi-page PDF, or the
// pictures appended as pages to a PDF the program wrote; the name, folder,
// today's subfolder and PDF options, and the page strip that orders the
// pages. It writes nothing; the caller reads the answers and the strip's
// page order after OK.
namespace dialogs {

class mfpSavePDFPreviewController;

class mfpSavePDFDlog : public DialogBase {
public:
    using StripFactory = std::function<std::unique_ptr<mfpSavePDFPreviewController>(mfpSavePDFDlog&)>;

    explicit mfpSavePDFDlog(QObject* parent = nullptr);
    // A dialog of the PDF save family with its own strip, handed to its users
    // (the one-click save dialog shows the run's pages).
    mfpSavePDFDlog(const StripFactory& makeStrip, QObject* parent = nullptr);
    ~mfpSavePDFDlog() override;

    void mInitDlog(const QString& name, const QString& destDir, bool noMultiPDF, int fileKind, bool saveTo,
        bool launchDoc, bool searchablePDF, int pdfRegCode);
    void mSetDetailSettingParam(int pdfQuality, int pdfCorrection, bool pdfQualityAvailable);
    void mSetDetailSettingAvailable(bool available) { m_detail.mSetDetailSettingAvailable(available ? 1 : 0); }
    bool mDetailSettingAvailable() const { return m_detail.mDetailSettingAvailable() != 0; }
    // Application-modal run: 1 OK, 0 Cancel.
    int mStartDialog();

    QString mGetSigName() const { return mNameSig; }
    QString mGetFileName() const { return mNameFile; }
    QString mGetDestPath() const;
    int mGetKind() const { return mFileKind; }
    bool mGetCreateTodayDirFlag() const { return mCreateTodayDir; }
    bool mGetLaunchApplCBFlag() const { return mLaunchAppl; }
    bool mGetSearchable() const { return mSearchablePDF != 0; }
    int mGetPDFRegCode() const { return mPDFRegCode; }
    int mGetPDFQuality() const { return m_detail.mGetPDFQuality(); }
    int mGetPDFCorrection() const { return m_detail.mGetPDFCorrection(); }
    bool mGetPDFQualityAvailable() const { return m_detail.mGetPDFQualityAvailable() != 0; }

    // For the page strip.
    mfpSavePDFPreviewController& previewController() { return *mPreviewController; }
    int savePDFFileKind() const { return mFileKind; }
    void setSavePDFFileKind(int kind) { mFileKind = kind; }
    int prevSavePDFFileKind() const { return mPrevFileKind; }
    bool hasDialog() const { return mHasDialog; }

    // Panel actions.
    virtual void ok();
    virtual void cancel();
    virtual void mAct_ChangeFileKindPop();
    void mAct_SelectDestDir();
    void mAct_TodayDirCB();
    virtual void mAct_SettingPDF();
    // The panel became the key window: the strip's thumbnails load while it runs.
    void windowDidBecomeKey();

    int mCurrentFilePopKindIdx2FileKind() const;

    // The control states the panel shows. A name field that is not shown
    // is out of the window.
    struct Controls : PDFSaveFormState {
        bool sigNameShown = false;
        bool focusOnFileName = true; // which name field takes the focus
    } controls;

    // Keyboard focus to the stem or the file-name field.
    void focusSigName() { focus(FocusField::SigName); }
    void focusFileName() { focus(FocusField::FileName); }
    // The panel shows the control states again.
    void refreshPanel() { refresh(); }

protected:
    std::unique_ptr<DialogHost> makePanel() override;
    void mSetDestPathText(const QString& path);
    void showNameField(bool fileName);
    // The answers every initialisation starts from: the name stem, "IMG" as
    // the file name, today's subfolder, opening afterwards and the PDF options.
    void presetAnswers(const QString& name, bool saveTo, bool launchDoc, bool searchablePDF, int pdfRegCode);
    // OK's checks of the name (the stem or the file name), the destination
    // and, when appending, the user's consent to change that PDF; keeps the
    // name and the dated-folder choice when they pass.
    bool acceptNames(bool stem, const QString& appendedPDF, QWidget* window);

private:
    enum class FocusField { SigName, FileName };
    void focus(FocusField field);

protected:
    std::unique_ptr<mfpSavePDFPreviewController> mPreviewController;
    bool mHasDialog = false;
    QString mDestDir;
    QString mNameSig;
    QString mNameFile;
    int mFileKind = 3;
    int mPrevFileKind = 3;
    bool mCreateTodayDir = false;
    bool mLaunchAppl = false;
    char mSearchablePDF = 1;
    int mPDFRegCode = 0;
    bool mNoMultiPDF = false;
    std::vector<int> mPopToKindTable;
    DetailOptions m_detail;
};

} // namespace dialogs
