#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <vector>

// What a one-click task button's tool tip says of its stored task, and the
// file-kind check that first brings the task's file kind into what the task
// may write. Plain functions over a copy of the record.
namespace oneclick {

// The names a tool tip shows beside the record: the Mail task's mail
// application, the OCR task's application and the Custom task's application
// (each already the "none" text when there is none).
struct ToolTipApplications {
    QString mail;
    QString ocr;
    QString custom;
};

// The localised label of a document type 0-8; empty for others.
QString SheetTypeLabel(int sheetType);
// The localised label of a film type 0-4; empty for others.
QString FilmTypeLabel(int sheetType);
// The localised name of a file-type code ('JPEG', 'TIFF', 'PICT', 'PDF ', 'PDFM'); empty for others.
QString FileTypeLabel(platform::OSType type);

// The allowed kinds are the record's first three file types (`allowed`
// when given: the OCR application's), without 'JPEG' for document type 5.
// When the current file type is not among them, the record's current one
// becomes the position of the first allowed type among its own first three;
// nothing changes when it holds none of them.
void CheckFileType(core::ScanActionInfo& record, const std::vector<platform::OSType>& allowed = {});

// The tool tip of the task button `tag` (31-36, 41-44) for its record; empty for other tags.
QString TaskButtonToolTip(int tag, core::ScanActionInfo record, const ToolTipApplications& applications);

// The record a task button's tool tip reads: 31 Save, 32 PDF, 33 Mail,
// 34 Film, 35 OCR, 36 Custom, 41-44 the records 6-9; -1 for other tags.
int ToolTipRecordForTag(int tag);

} // namespace oneclick
