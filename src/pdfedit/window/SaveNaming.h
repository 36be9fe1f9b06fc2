#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace pdfedit {

// The name the save dialog suggests: the first page's file name without its
// extension, followed by "_NEW".
QString suggestedSaveName(const QString& firstPagePath);
// The first free ".pdf" path for `folderAndName` (a folder joined with a
// name): the name itself, then the name with _0001 … _9999, _00010000 …
// _99999999, then twelve digits.
QString makeSequenceFilename(const QString& folderAndName);

// What the save dialog may offer for the pages: high compression while every
// picture page allows it, the detail settings while every picture page has a
// usable resolution and at least one picture page is among them.
struct SaveAvailability {
    bool quality = true;
    bool detail = true;
    bool picturePage = false;
    bool detailEnabled() const { return detail && picturePage; }
};
// Asks each picture page (not a PDF) in order; a question that answered no is
// not asked again.
SaveAvailability saveAvailability(const std::vector<QString>& pagePaths,
    const std::function<bool(const QString&)>& highCompressionAvailable,
    const std::function<bool(const QString&)>& resolutionAvailable);

// Where the saved PDF enters the tray once its pages' files left it: the
// answers of the tray for each page in order (-1: not in the tray). An answer
// replaces the point while it is -1 or when the answer is smaller.
int trayInsertionPoint(const std::vector<int>& answers);

} // namespace pdfedit
