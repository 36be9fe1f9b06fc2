#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace pictureview::save {

// File kinds of the save and mail runs.
enum SaveFileKind : std::int32_t {
    kKindJPEG = 0,
    kKindTIFF = 1,
    kKindPICT = 2,
    kKindPDF = 3, // one PDF per picture
    kKindMultiPDF = 4, // every picture as one PDF
    kKindAddPDF = 5, // every picture appended to a PDF of the product family
};

// One page of the multi-page record.
struct PageEntry {
    std::int32_t picIndex = 0;
    platform::FSSpec file;
};

// One output file of a save or mail run.
struct SaveAction {
    std::uint8_t isPDFKind = 0;
    std::uint8_t done = 0;
    std::uint8_t forMail = 0; // cleared when the attachment could not be reduced
    std::int32_t picIndex = 0;
    std::int32_t fileKind = kKindJPEG; // -1: the mail writer chooses JPEG or PDF
    std::int32_t changeSize = 0;
    std::int32_t sizeIndex = 0;
    std::int32_t mailerKind = -1; // -1: the files are only saved
    QString destDir; // the destination folder itself
    platform::Str255 saveName;
    QString destPath; // the destination folder with "/" appended
    platform::FSRef srcRef; // memory-card runs: the source file
    platform::FSRef destDirRef; // memory-card runs: the destination folder
    QString uniName; // memory-card runs: the picture's name, made free before the copy
    std::vector<PageEntry> pageListH; // the multi-page record only
    std::int32_t pageCount = 0;
    std::uint8_t searchable = 0;
    std::int32_t regCode = 0;
    platform::FSSpec writtenSpec; // mail: the file written for this record
};

using SaveActionList = std::vector<SaveAction>;

// Extension of a kind's output file.
inline const char* ExtensionForKind(std::int32_t kind)
{
    switch (kind) {
    case kKindJPEG: return ".jpg";
    case kKindTIFF: return ".tif";
    case kKindPICT: return ".pct";
    default: return ".pdf";
    }
}

} // namespace pictureview::save
