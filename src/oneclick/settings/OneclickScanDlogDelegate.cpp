/*
 * Adapts the flatbed scan dialog to one-click tasks by adding a colour pop-up and special handling
 * of film and automatic sheet types. The overrides mostly run the base class first and then
 * correct its result, or bypass it for film. They share m_shownType, which has to be set before
 * the size and colour pop-ups are built because both builders read it.
 */
#include "oneclick/settings/OneclickScanDlogDelegate.h"

#include "core/alerts/Alerts.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/DetailsColor.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/ScanRules.h"

namespace oneclick {

using core::ScanTypeInfo;
using scanning::ListAnswer;
using scanning::ListKind;

namespace {

QString Label(const QString& key)
{
    // An empty key gives a null string, which mMakeTypePop takes as the sign to leave the type
    // out.
    return key.isEmpty() ? QString() : platform::LocalizedString(key);
}

} // namespace

OneclickScanDlogDelegate::OneclickScanDlogDelegate(QObject* parent)
    : mfpScanDlogDelegate(Unshared {}, parent)
{
    mColorMode_Title.text = platform::LocalizedString("IDS_ONECLICK_DLG_MSG_21");
    mColorMode_Pop.toolTip = platform::LocalizedString("IDS_ORVEX_MSG_54");
}

void OneclickScanDlogDelegate::mMakeTypePop(int oneClickKind)
{
    const ListAnswer types = scanning::AskList(model(), ListKind::Types, 0, mScanInfoSig, 0, oneClickKind);
    checkHandedType(types);
    mScanSheetKindPop.clear();
    for (int code : types.items) {
        const QString label = Label(SheetTypeLabelKey(code));
        if (!label.isNull())
            mScanSheetKindPop.add(label, code);
    }
    // Positions are looked up by code after filling, since skipped types make the pop-up shorter
    // than the model's list.
    mScanSheetKindPop.selected = mScanSheetKindPop.indexOf(mScanPrefNew.sheetType);
    mScanTypeStd = mScanSheetKindPop.indexOf(types.defaultValue);
    mScanSheetKindPop.enabled = types.count > 1;
    // mMakeColorPop reads this field, so it must be set first.
    m_shownType = mScanPrefNew.sheetType;
    mMakeColorPop();
}

void OneclickScanDlogDelegate::mMakeColorPop()
{
    const int type = m_shownType;
    if (!scanning::IsSheetTypeInRange(type))
        return;
    const ListAnswer colors = AskColorList(model(), mMode, platform::kContextOneClick, type, mOneClickKind);
    FillColorPop(mColorMode_Pop, colors, mScanPrefNew.typeInfo[static_cast<std::size_t>(type)].color);
}

bool OneclickScanDlogDelegate::showingFilm() const
{
    return IsFilmSheetType(m_shownType);
}

void OneclickScanDlogDelegate::mResetBySheetType(int type, bool update, int oneClickKind)
{
    if (!scanning::IsSheetTypeInRange(type))
        return;
    // Set ahead of the base call so that a size pop-up built during that call already sees the new
    // type in showingFilm().
    m_shownType = type;
    // A film type has one size: the one it stored stays, whatever the other types list.
    const int filmSize = mScanPrefNew.typeInfo[static_cast<std::size_t>(type)].sheetSize;
    mfpScanDlogDelegate::mResetBySheetType(type, update, oneClickKind);
    ScanTypeInfo& info = currentInfo();
    if (IsFilmSheetType(type)) {
        info.sheetSize = filmSize;
        info.nowMerge = 0;
        // Resizing to one drops the other sizes and also creates the item if the list was empty,
        // so items[0] is valid.
        mScanSizePop.items.resize(1);
        mScanSizePop.items[0].code = filmSize;
    }
    mAct_Merge(); // a stitch size takes the page corrections away

    const ListAnswer colors = AskColorList(model(), mMode, mScanInfoSig, type, oneClickKind);
    info.numColors = colors.count;
    // A default needs a non-empty list, whereas the pop-up below is also rebuilt for a count of 0;
    // a negative count leaves it alone.
    if (update && colors.count > 0)
        info.color = colors.defaultValue;
    if (colors.count >= 0) {
        mMakeColorPop();
        mColorMode_Pop.enabled = true;
    }
    // Comes after the colour is settled, because the state of the three boxes follows from it.
    ApplyColorToBoxes(info.color, info, mMoareCB, mSharpnessCB, mPreventShowThroughCB);

    if (update && oneClickKind == kKindCopy) {
        info.copyZoom = 4;
        mScanPrefNew.copyZoomCustom = 100;
    }
    // Has to follow the colour pop-up being enabled above, or the automatic type would end with a
    // choice it must not offer.
    setAutoMode(type != kAutomaticSheetType);
    changed();
}

void OneclickScanDlogDelegate::mMakeSizePop(const std::vector<int>& list, int count, int current, int defaultValue,
    const platform::Rect& custom, std::uint8_t unit)
{
    if (!showingFilm()) {
        mfpScanDlogDelegate::mMakeSizePop(list, count, current, defaultValue, custom, unit);
        return;
    }
    mScanSizePop.clear();
    // The single item carries the current size as its code, so reading the selection gives back
    // the stored film size.
    mScanSizePop.add(platform::LocalizedString("IDS_ONECLICK_DLG_MSG_36"), current);
    mScanSizePop.selected = 0;
}

void OneclickScanDlogDelegate::mAct_TypePop(int index)
{
    mfpScanDlogDelegate::mAct_TypePop(index);
    setAutoMode(mScanPrefNew.sheetType != kAutomaticSheetType);
}

void OneclickScanDlogDelegate::mAct_SizePop(int index)
{
    if (showingFilm())
        return;
    mfpScanDlogDelegate::mAct_SizePop(index);
}

void OneclickScanDlogDelegate::mAct_ResPop(int index)
{
    if (!showingFilm()) {
        mfpScanDlogDelegate::mAct_ResPop(index);
        return;
    }
    if (index < 0 || index >= mScanRezPop.count())
        return;
    ScanTypeInfo& info = currentInfo();
    const int chosen = mScanRezPop.code(index);
    if (mPictLimit && !scanning::FilmPictAllows(chosen)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, window());
        // mScanResPopCurrent is the last accepted position, and each refusal in this method
        // returns the pop-up to it.
        mScanRezPop.selected = mScanResPopCurrent;
        return;
    }
    const int old = info.resolution;
    // The new resolution is in place while the size check runs, and is undone if the check fails.
    // With position 1 accepted and 3 picked, a failed check restores both the old resolution and
    // position 1.
    info.resolution = chosen;
    mScanRezPop.selected = index;
    if (mCheckScanImageSizeForCorrection(info.sheetSizeCustom)) {
        mScanResPopCurrent = index;
    } else {
        info.resolution = old;
        mScanRezPop.selected = mScanResPopCurrent;
    }
}

void OneclickScanDlogDelegate::mAct_ColorPop(int index)
{
    PickColor(mColorMode_Pop, index, currentInfo(), mMoareCB, mSharpnessCB, mPreventShowThroughCB);
}

void OneclickScanDlogDelegate::setAutoMode(bool on)
{
    EnableTypeChoices(mColorMode_Pop, mScanSizePop, mScanRezPop, mColorMode_Title, sizeTitle, rezTitle, on);
}

} // namespace oneclick
