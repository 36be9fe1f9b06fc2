#pragma once

#include "core/links/InstalledNeighbour.h"
#include "platform/classic/FileRef.h"

#include <vector>

namespace oneclick {

// What the one-click save dialog and its page preview see of the running
// one-click run: its scanned pages and the order they are to be written in.
class OneClickRunPages : public core::InstalledNeighbour<OneClickRunPages> {
public:
    virtual ~OneClickRunPages() = default;
    virtual int getNumScanedFiles() const = 0;
    virtual platform::FSSpec getImageSpec(int index) const = 0;
    // The page indexes in the order the files are written; empty keeps scan order.
    virtual void setFileList(const std::vector<int>& fileList) = 0;

    // The registered run, or none.
    static OneClickRunPages* sharedOneClickActionController();
};

} // namespace oneclick
