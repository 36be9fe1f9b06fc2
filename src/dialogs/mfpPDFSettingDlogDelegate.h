#pragma once

#include "dialogs/DialogBase.h"
#include "uikit/PanelControls.h"

#include <QObject>
#include <functional>
#include <memory>

// The PDF options dialog behind every PDF settings button: searchable PDF
// (OCR) and its language, rotation by the detected text direction, tilt
// correction and the compression (PDFCompressType 0 normal, 1 high).
// Correction bits (PDFCorrectionBits): 2 straighten, 4 rotate.
namespace dialogs {

inline constexpr int kCorrectTilt = 2;
inline constexpr int kCorrectRotate = 4;

// The OCR language pop-up: its item keys, the item a region code
// preselects, and the region code an item stores, for the system's region.
QStringList OcrLanguageItemKeys(int systemRegion);
int OcrLanguageIndexForRegion(int regionCode, int systemRegion);
// The region code OK stores for the item at `index`; `current` when the item stores nothing.
int OcrRegionForLanguageIndex(int index, int systemRegion, int current);

class mfpPDFSettingDlogDelegate final : public DialogBase {
public:
    explicit mfpPDFSettingDlogDelegate(QObject* parent = nullptr);

    static mfpPDFSettingDlogDelegate* shared();

    void mSetNewOption(int compress, int correction, char qualityAvailable);
    int mStartDlog(QWidget* parent, char searchable, int regCode, char detailEnable);
    int mStartDlog(QWidget* parent, char searchable, int regCode) { return mStartDlog(parent, searchable, regCode, 1); }
    char mGetSearchable() const { return mSearchablePDF; }
    int mGetPDFRegCode() const { return mPDFRegCode; }
    int mGetCompressType() const { return mCompressType; }
    char mGetTiltCorrect() const { return mTiltCorrect; }
    char mGetRotate() const { return mRotate; }
    void mSetEnableDialog(bool enable);
    void mShowDirectionDetectionView(bool show);

    void ok();
    void cancel();
    void mAct_SearchablePDF();

    // The system's region code (read at each run and at OK) and whether the
    // model offers text-direction detection; tests replace both.
    std::function<int()> systemRegionCode;
    std::function<bool()> directionDetectionAvailable;

    struct Controls {
        uikit::CheckControl searchableBox;
        uikit::PopupState languagePop;
        bool languageTitleBlack = true;
        uikit::CheckControl rotateBox;
        uikit::CheckControl tiltBox;
        int compressRow = 0; // the selected row of the compression matrix
        bool compressEnabled = true;
        bool compressTitleBlack = true;
        bool okEnabled = true;
        // The panel's height and the vertical origins of its upper and middle parts.
        double panelHeight = 250;
        double upperY = 130;
        double middleY = 90;
        bool middleShown = true;
    } controls;

    double shrinkOffset() const { return mShrinkOffset; }

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    char mSearchablePDF = 0;
    int mPDFRegCode = 0;
    char mRotate = 0;
    char mTiltCorrect = 0;
    int mCompressType = 0;
    double mShrinkOffset = 0;
};

} // namespace dialogs
