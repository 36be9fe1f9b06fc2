#pragma once

#include "uikit/ModalDialog.h"
#include "uikit/PanelControls.h"

namespace scanning {

// Asks how the documents lie in the feeder (two feeding directions) and, for
// two-sided scans, on which side they are bound.
class mfpScanADFDirectionDlogDelegate : public uikit::ModalDialog {
    Q_OBJECT
public:
    explicit mfpScanADFDirectionDlogDelegate(QObject* parent = nullptr);

    // 1 for OK, 0 for Cancel; the choices are read afterwards.
    int mStartDlogR(QWidget* parent, bool duplex, int feederDirection, int bindDirection);
    int mGetFeederDirection() const { return feederRow; }
    int mGetBindDirection() const { return bindColumn; }

    // The user chose a feeder row.
    void mAct_FeederRadio(int row);
    void mAct_BindRadio(int column);
    void ok() { endModal(1); }
    void cancel() { endModal(0); }

    uikit::TextControl title, directionBox, bindBox, okTitle, cancelTitle;
    uikit::TextControl feederRowTitles[2], bindColumnTitles[2];
    int feederRow = 0;
    int bindColumn = 0;
    bool bindEnabled = true;
    uikit::ImageControl mFeederImageView, mFeederUpperImageView, mFeederLeftImageView;
    uikit::ImageControl mBindLongImageView, mBindShortImageView;

private:
    void updatePictures();
};

// Shown between the two passes of a two-pass duplex scan: how to turn the stack over.
class mfpScanADFDuplexDlogDelegate : public uikit::ModalDialog {
    Q_OBJECT
public:
    explicit mfpScanADFDuplexDlogDelegate(QObject* parent = nullptr);

    // 1 to go on with the back sides, 0 for Cancel.
    int mStartDlogR(int feederDirection, int bindDirection);
    void ok() { endModal(1); }
    void cancel() { endModal(0); }

    uikit::TextControl title, okTitle, cancelTitle, mGuideText_Main;
    uikit::TextControl mGuideText_Step[3];
    uikit::ImageControl mGuideImageView_Step[3];
};

// The pictures of the duplex guide's three steps.
struct DuplexGuideSteps {
    QString pictures[3];
    const char* step2Key;
    const char* step3Key;
};
DuplexGuideSteps DuplexGuideFor(int feederDirection, int bindDirection);

} // namespace scanning
