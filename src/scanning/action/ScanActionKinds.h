#pragma once

#include "core/settings/ScanRecords.h"

#include <functional>
#include <optional>
#include <vector>

namespace scanning::action {

// SaveFileKind: what a scan action writes.
enum SaveFileKind : int {
    kKindJPEG = 0,
    kKindTIFF = 1,
    kKindPICT = 2,
    kKindPDF = 3, // one PDF per page
    kKindMultiPDF = 4, // one PDF of all pages
    kKindAppendPDF = 5, // pages appended to the record's PDF
};

// The document type of a record: its sheetType when it names one, else type 0.
int ValidSheetType(const core::ScanActionInfo& record);
const core::ScanTypeInfo& CurrentTypeInfo(const core::ScanActionInfo& record);

// The extension of a kind, with its dot.
const char* KindExtension(int kind);

struct SupportFilesQuery {
    bool oneClick = false; // a one-click run, else a push scan
    int pushScanDocType = 0;
    int numPages = 0;
    // Bits per pixel of page i, or nothing when it cannot be read.
    std::function<std::optional<int>(int page)> pageDepth;
};

struct SupportFiles {
    std::vector<int> kinds;
    int current = -1; // -1 when the record's current code is unknown
};

// The kinds a run may write, in the record's order, and its current kind.
SupportFiles GetSupportFiles(const core::ScanActionInfo& record, const SupportFilesQuery& query);

// The creator code of the record's current application; 0 for none (also
// when curApplicationID is outside the list).
platform::OSType CurrentCreator(const core::ScanActionInfo& record);

// The print scale of a copy: -1 fit to the page, 0 the film size, else a factor.
float CopyScale(const core::ScanActionInfo& record, int scanningType);

} // namespace scanning::action
