#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/PdfExportSettings.h"

#include <vector>

// The export layer's PDF operations. CEmitra's methods of the same names
// forward here; the compression, correction and page-preparer settings of
// PdfExportSettings.h apply to every page written after they are set.
namespace platform::pdf {

// One page per source picture, in order, written to `destination`, which
// must not exist yet (dupFNErr). With `searchable` every page gets an
// invisible text layer recognised in the language of `regionCode` (English
// when that language is not installed). Nothing is left behind on failure.
OSErr ExportToPDF(const std::vector<FileRef>& sources, const FileRef& destination, bool searchable, int regionCode);

// One PDF built across several calls; only one at a time (fBsyErr while
// another is open). Open reserves `destination` (dupFNErr when it exists);
// Body adds a page; Close writes the complete file over the reservation.
// When Close fails, or Open succeeded but no page was added, the
// reservation is removed and the error answered.
OSErr ExportToMultiPDFOpen(const FileRef& destination, bool searchable, int regionCode);
OSErr ExportToMultiPDFBody(const FileRef& source);
OSErr ExportToMultiPDFClose();
// Abandons an open multi-page PDF, or deletes the last one Close wrote,
// removing only the very file this layer created (never one that took its
// name since).
OSErr ExportToMultiPDFDiscard();

// Appends every page of `newPages` to `pdf`, unchanged: a new file is
// written beside `pdf` and replaces it only when complete, so on any
// failure `pdf` stays as it was. A `pdf` whose page tree is damaged gives
// ioErr, an encrypted one pdfEncryptedErr.
OSErr AddToPDF(const FileRef& pdf, const FileRef& newPages);
// The same into the new file `destination` (dupFNErr when it exists): the
// pages of `pdf`, which is only read, then those of `newPages`.
OSErr AddToPDF(const FileRef& pdf, const FileRef& newPages, const FileRef& destination);

} // namespace platform::pdf
