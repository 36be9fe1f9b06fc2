#pragma once

#include "platform/classic/Rect.h"
#include "uikit/ModalDialog.h"
#include "uikit/PanelControls.h"

#include <functional>
#include <optional>

namespace scanning {

// The custom scan-size dialog: width and height in millimetres or inches,
// within the scanner's limits for the current scan mode; the result is a
// rectangle in tenths of a millimetre and the unit the user chose.
class mfpScanSizeDlogDelegate : public uikit::ModalDialog {
    Q_OBJECT
public:
    enum Field { Width, Height };
    enum Unit { Millimetres = 0, Inches = 1 };

    explicit mfpScanSizeDlogDelegate(QObject* parent = nullptr);

    // 1 for OK, 0 for Cancel. The limit arguments are not used: the limits
    // come from the scanner when the dialog opens.
    int mStartDlogR(QWidget* parent, int unitBase, const platform::Rect* initRect, float maxWidth, float maxHeight,
        float miniWidth, float miniHeight);
    void mGetScanSize(platform::Rect& rect) const { rect = mResultR; }
    bool mGetScanSizeIsInch() const { return mScanTaniPopValue == Inches; }

    // The opener's check of the rectangle against its page corrections (none: accepted).
    void setCorrectionCheck(std::function<bool(platform::Rect)> check) { m_correctionCheck = std::move(check); }

    void ok();
    void cancel();
    void mAct_TanniPop(int index);
    // The user typed: `text` is the entry's new text; the entry keeps it or
    // gets its last accepted text back.
    void controlTextDidChange(Field field, const QString& text);

    // Validates both entries in `unit`; the results are in millimetres.
    bool mResolvDialogValue(int unit, double& resultH, double& resultW);
    static bool mExe_CheckNumValue(const QString& text);
    // The entry's number cut to `decimals`, or nothing when the text is no number.
    static std::optional<double> mGetTextValue(const QString& text, int decimals);

    uikit::TextControl title, okTitle, cancelTitle;
    uikit::TextControl mHeightTE, mWidthTE;
    uikit::TextControl mHeightTE_Title, mWidthTE_Title;
    uikit::PopupState mTaniPop;
    uikit::TextControl mTaniPop_Title;
    uikit::TextControl mHeightMiniMax, mWidthMiniMax;
    // The entry that should take the focus (after a refused value).
    std::optional<Field> focusField;

private:
    void mSetTextValue(Field field, double value);
    void mSetTextBoxToolTip();
    bool resolveSide(Field field, int unit, double& resultMM);
    uikit::TextControl& entry(Field field) { return field == Width ? mWidthTE : mHeightTE; }
    QString& lastText(Field field) { return field == Width ? mWidthtLastText : mHeightLastText; }

    int mScanTaniPopValue = Millimetres;
    float mMaxWidthMM = 0, mMaxHeightMM = 0, mMiniWidthMM = 0, mMiniHeightMM = 0;
    float mMaxWidthInch = 0, mMaxHeightInch = 0, mMiniWidthInch = 0, mMiniHeightInch = 0;
    platform::Rect mResultR;
    // Kept in double: the inch value of an untouched entry gives back the exact size.
    double mLastSizeInch[2] = {0, 0};
    double mLastSizeMM[2] = {0, 0};
    QString mWidthtLastText, mHeightLastText;
    std::function<bool(platform::Rect)> m_correctionCheck;
    QWidget* m_parentWindow = nullptr; // the opener's panel, kept from mouse input under alerts
};

} // namespace scanning
