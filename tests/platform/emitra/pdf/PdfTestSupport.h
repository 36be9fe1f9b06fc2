#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

// Fixtures and checks shared by the PDF tests of the export, import and
// PDF-editing layers.
namespace orvello::test::pdf {

// Runs a tool with an argument vector; exit code and standard output (with
// its error output mixed in when asked).
struct ToolResult {
    int exitCode = -1;
    std::string output;
};
ToolResult runTool(const QString& program, const QStringList& arguments, bool withErrors = false);

// Pictures written the way a scanner page or a camera would be.
std::filesystem::path writeJpeg(
    const std::filesystem::path& path, int width, int height, int dpi, bool grey = false, int quality = 85);
std::filesystem::path writePicture(const std::filesystem::path& path, const QImage& image, const char* format, int dpi);
// A page with large printed words on white, for text recognition.
QImage textPage(const QStringList& lines, int dpi);
// A colourful picture whose every pixel matters (for lossless checks).
QImage patternPicture(int width, int height);
// A bilevel picture with black shapes on white.
QImage bilevelPicture(int width, int height);

// The real PDFs Debian ships with gofpdf (none written here); the one that
// needs a password is listed apart.
std::vector<std::filesystem::path> shippedPdfs();
std::filesystem::path shippedProtectedPdf();

// Every check a PDF of ours must pass: "%PDF-1.4", `qpdf --check` clean, a
// flat page tree, the trailer line the search library's reader needs, the
// family marker on page 1, and poppler reads the pages without complaint
// (only the first `pagesWeMade` when the others come from shipped PDFs, some
// of which poppler finds fault with). Adds GoogleTest failures naming `path`.
void expectOurShape(const std::filesystem::path& path, int pagesWeMade = 0);

int pageCountOf(const std::filesystem::path& pdf); // by qpdf --show-npages
std::string textOf(const std::filesystem::path& pdf); // by pdftotext
// Files pdfimages -j extracts, in page order.
std::vector<std::string> embeddedImages(
    const std::filesystem::path& pdf, const std::filesystem::path& scratch, const char* mode = "-j");
// /Rotate of each page as qpdf reads it.
std::vector<int> pageRotations(const std::filesystem::path& pdf);
// Page sizes in points, each "w x h".
std::vector<std::string> pageSizes(const std::filesystem::path& pdf);

} // namespace orvello::test::pdf
