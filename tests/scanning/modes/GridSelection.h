#pragma once

#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/listora/PicData.h"
#include "scanning/modes/mfpPicViewControlScan.h"

#include <initializer_list>

// Selects exactly `entries` of a scanning mode's result grid, as clicks would.
inline void SelectGridEntries(const scanning::modes::mfpPicViewControlScan& mode, std::initializer_list<int> entries)
{
    std::int32_t count = 0;
    platform::PicData* records = mode.mGetContentView()->model().mGetPicDataH(&count);
    for (std::int32_t i = 0; i < count; ++i)
        records[i].selected = 0;
    for (int entry : entries)
        records[entry].selected = 1;
}
