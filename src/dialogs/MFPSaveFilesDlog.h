#pragma once

#include "dialogs/mfpSavePDFDlog.h"

#include <span>

namespace dialogs {

class ExifSettingDlogController;
class MFPSavePreviewController;
struct ScannedPages;

// The save dialog of a one-click task that asks where to save: the scanned
// pages in a strip where single pages are turned and reordered, any of the
// six file kinds the task allows (those too large for PICT or PDF refused),
// name, folder, today's subfolder, the JPEG or PDF settings, and the EXIF
// settings of the pages. OK hands the page order to the run and turns the
// page files; nothing else is written.
class MFPSaveFilesDlog final : public mfpSavePDFDlog {
public:
    explicit MFPSaveFilesDlog(ExifSettingDlogController& exifSettings, QObject* parent = nullptr);
    // Over other pages than the running one-click run's (pictures of the dialog).
    MFPSaveFilesDlog(ExifSettingDlogController& exifSettings, const ScannedPages& pages, QObject* parent = nullptr);

    void mInitDlog(const QString& name, const QString& destDir, int numFileKinds, std::span<const int> fileKindList,
        int fileKind, bool saveTo, bool launchDoc, bool searchablePDF, int pdfRegCode);
    // Whether PICT and the PDF kinds may be chosen (the pages' size checks).
    void mSetLimitSize(bool pictAllowed, bool pdfAllowed);
    void mSetDetailSettingParam(int jpegQuality, int pdfQuality, int pdfCorrection, bool pdfQualityAvailable);
    // Cancel asks first; on after each initialisation.
    void setShowNoSaveAlert(bool show) { _isShowNoSaveAlert = show; }

    int mGetJPEGQuality() const { return m_detail.mGetJPEGQuality(); }
    QString mGetSourcePDFPath() const;

    void ok() override;
    void cancel() override;
    void mAct_ChangeFileKindPop() override;
    void mAct_SettingPDF() override;
    void mAct_RotateLeft();
    void mAct_RotateRight();
    void mAct_OpenExifSetting();

    bool exifButtonEnabled() const { return m_exifEnabled; }
    MFPSavePreviewController& strip();

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    // The item IDs of the strip's pages in strip order.
    std::vector<int> stripOrder();

    ExifSettingDlogController& m_exifSettings;
    bool mValidPict = true;
    bool mValidPDF = true;
    int mCurrentFileKindPopIndex = 0;
    bool _isShowNoSaveAlert = true;
    bool m_exifEnabled = true;
};

} // namespace dialogs
