#pragma once

#include "scanning/ScanDlog.h"

namespace oneclick {

// The details of a task's scan settings on a model without a document
// feeder: the flatbed scan dialog with a colour pop-up, the lists asked with
// the task kind, the one-click type labels, the film types (one size item,
// their own size kept) and the automatic type 8 (nothing to choose).
class OneclickScanDlogDelegate : public scanning::mfpScanDlogDelegate {
    Q_OBJECT
public:
    explicit OneclickScanDlogDelegate(QObject* parent = nullptr);

    using mfpScanDlogDelegate::mResetBySheetType;
    void mMakeTypePop(int oneClickKind) override;
    void mResetBySheetType(int type, bool update, int oneClickKind) override;
    void mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
        const platform::Rect& custom, std::uint8_t unit) override;
    void mAct_TypePop(int index) override;
    void mAct_SizePop(int index) override;
    void mAct_ResPop(int index) override;
    void mMakeColorPop();
    void mAct_ColorPop(int index);
    // Off for the automatic type: colour, size and resolution cannot be chosen.
    void setAutoMode(bool on);

    uikit::TextControl mColorMode_Title;
    uikit::PopupState mColorMode_Pop;

private:
    bool showingFilm() const;
    int m_shownType = 0; // the type being shown (the working copy follows at the end)
};

} // namespace oneclick
