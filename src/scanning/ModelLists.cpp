/*
 * Turns the model database's fixed-buffer list queries into ListAnswer values. AskList picks the
 * query for a list kind and runs it through ask, which owns the buffer and trims the result;
 * AskOnOff builds on that to fill the on/off fields of a record. Without a database the answer is
 * a default ListAnswer, count -1 and no items, so callers test the count and not the pointer.
 * Nothing is kept between calls.
 */
#include "scanning/ModelLists.h"

#include "platform/setora/ModelDescription.h"

#include <algorithm>
#include <array>

namespace scanning {

using platform::ModelDescription;

bool ListAnswer::contains(int value) const
{
    return std::find(items.begin(), items.end(), value) != items.end();
}

namespace {

// The query fills the span, sets the default through its second argument and returns the count. A
// negative count is passed on unchanged, so a caller can tell an unsupported list (-1) from an
// empty one (0), although items is empty for both.
template <std::size_t N, typename Query> ListAnswer ask(Query query)
{
    std::array<int, N> buffer {};
    ListAnswer answer;
    answer.count = query(std::span<int>(buffer), answer.defaultValue);
    // The database stops at the buffer; a longer count is clamped to what was filled.
    const int filled = std::clamp(answer.count, 0, static_cast<int>(N));
    answer.items.assign(buffer.begin(), buffer.begin() + filled);
    // With N = 4 and a returned count of 6, four items are copied above and count becomes 4, so
    // the two agree.
    if (answer.count > static_cast<int>(N))
        answer.count = static_cast<int>(N);
    return answer;
}

} // namespace

ListAnswer AskList(
    const ModelDescription* model, ListKind kind, int scanMode, platform::OSType sig, int colorType, int oneClickKind)
{
    if (!model)
        return {};
    const auto& m = *model;
    const int k = oneClickKind;
    switch (kind) {
    // The type query takes no colour type, so `colorType` has no effect for this kind.
    case ListKind::Types:
        return ask<ModelDescription::kMaxTypes>(
            [&](std::span<int> b, int& d) { return m.getTypeList(scanMode, sig, b, d, k); });
    case ListKind::Sizes:
        return ask<ModelDescription::kMaxSizes>(
            [&](std::span<int> b, int& d) { return m.getSizeList(scanMode, sig, colorType, b, d, k); });
    case ListKind::SizesADFAuto:
        return ask<ModelDescription::kMaxSizes>(
            [&](std::span<int> b, int& d) { return m.getSizeList_ADFAuto(scanMode, sig, colorType, b, d, k); });
    case ListKind::SizesMerge:
        return ask<ModelDescription::kMaxSizes>(
            [&](std::span<int> b, int& d) { return m.getSizeList_Merge(scanMode, sig, colorType, b, d, k); });
    case ListKind::Resolutions:
        return ask<ModelDescription::kMaxResolutions>(
            [&](std::span<int> b, int& d) { return m.getResolusionList(scanMode, sig, colorType, b, d, k); });
    case ListKind::Moire:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getMoireList(scanMode, sig, colorType, b, d, k); });
    case ListKind::Outline:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getOutlineList(scanMode, sig, colorType, b, d, k); });
    case ListKind::Preview:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getPreviewList(scanMode, sig, colorType, b, d, k); });
    case ListKind::DirectionDetection:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getDirectionDetectionList(scanMode, sig, colorType, b, d, k); });
    case ListKind::TiltCorrection:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getTiltCorrectionList(scanMode, sig, colorType, b, d, k); });
    case ListKind::Shadow:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getShadowList(scanMode, sig, colorType, b, d, k); });
    case ListKind::PreventShowThrough:
        return ask<ModelDescription::kMaxOnOff>(
            [&](std::span<int> b, int& d) { return m.getPreventShowThroughList(scanMode, sig, colorType, b, d, k); });
    }
    // Reached only with a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks its case.
    return {};
}

void AskOnOff(const ModelDescription* model, ListKind kind, int scanMode, platform::OSType sig, int colorType,
    int oneClickKind, bool update, std::int32_t& count, std::uint8_t& value, int& defaultValue)
{
    const ListAnswer answer = AskList(model, kind, scanMode, sig, colorType, oneClickKind);
    count = answer.count;
    defaultValue = answer.defaultValue;
    // An unsupported or empty list leaves the stored value alone even with `update`; a nonzero
    // default is stored as 1.
    if (update && answer.count > 0)
        value = static_cast<std::uint8_t>(answer.defaultValue != 0);
}

void ReadDefaultCustomSize(const ModelDescription* model, core::ScanTypeInfo& info)
{
    if (!model)
        return;
    float left = 0, top = 0, right = 0, bottom = 0;
    std::uint8_t unit = 0;
    model->getCustomSize(left, top, right, bottom, unit);
    // The cast drops the fraction: 105.25 mm becomes 1052. An int16 holds lengths up to about 3276
    // mm.
    auto tenths = [](float mm) { return static_cast<std::int16_t>(mm * 10); };
    // Rect takes top before left, while getCustomSize gives left first.
    info.sheetSizeCustom = platform::Rect {tenths(top), tenths(left), tenths(bottom), tenths(right)};
    info.customScanSize_filler = unit;
}

// This query goes by operation instead of scan mode and takes no one-click kind, so it does not go
// through AskList.
ListAnswer AskTypesForADFPushScan(const ModelDescription* model, int operation, platform::OSType sig)
{
    if (!model)
        return {};
    return ask<ModelDescription::kMaxTypes>(
        [&](std::span<int> b, int& d) { return model->getTypeListForADFPushScan(operation, sig, b, d); });
}

} // namespace scanning
