#pragma once

#include <QStringList>

class QWidget;

namespace pdfedit {

// The editor holds at most this many pages at once.
inline constexpr int kMaxEditPages = 99;
// Pictures wider or higher than this cannot become pages.
inline constexpr int kMaxPagePixels = 10500;

// Pages a file brings into the list: a PDF (any case of ".pdf") its page
// count, anything else one.
int pageCountForLimit(const QString& path);
// Whether `files`, counted on top of `already` pages, stay within kMaxEditPages.
bool checkValidPageNum(const QStringList& files, int already);

// Why a file may not be added; the first broken rule wins.
enum class AddRefusal {
    None,
    NoFileReference, // the path names nothing
    ForeignPDF, // a PDF the program did not write
    TooLarge, // wider or higher than kMaxPagePixels
    TooManyPages, // the list would pass kMaxEditPages
};
// The rules file by file, in order, then the page limit over all of them.
AddRefusal firstAddRefusal(const QStringList& files, int already);
// The same, with the refusal's alert (page-bound ones over `window`); true when all pass.
bool checkFiles(const QStringList& files, int already, QWidget* window);

} // namespace pdfedit
