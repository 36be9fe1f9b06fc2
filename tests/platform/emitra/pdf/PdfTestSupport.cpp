/*
 * Draws the pictures the PDF tests feed in and examines the PDFs that come out. The picture
 * functions are free of chance, so two calls with equal arguments give equal pixels. The examining
 * functions run qpdf and the Poppler tools through runTool and parse their text output, or list
 * the files they extract. The shape check joins both ways, searching the raw bytes for the
 * expected layout and asking the tools whether the file is sound.
 */
#include "PdfTestSupport.h"

#include "platform/ingesta/pdf/CPDFImport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace orvello::test::pdf {

ToolResult runTool(const QString& program, const QStringList& arguments, bool withErrors)
{
    QProcess process;
    // Error messages are mixed into the output only on request, because they would disturb callers
    // that parse it.
    if (withErrors)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolResult result;
    // Waits up to two minutes. A program that cannot be started ends up here as well, and the
    // caller gets a result with its default values.
    if (!process.waitForFinished(120000))
        return result;
    // A crashed program has no meaningful exit code, so it is reported as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput().toStdString();
    return result;
}

namespace {

QString q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

void setDpi(QImage& image, int dpi)
{
    // Qt keeps whole dots per metre: 300 dpi gives 11811.02 and is stored as 11811, 72 dpi gives
    // 2834.6 and is stored as 2835. Values of 0 or below are stored as 0.
    const int dotsPerMeter = dpi > 0 ? int(std::lround(dpi / 0.0254)) : 0;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

} // namespace

std::filesystem::path writePicture(const std::filesystem::path& path, const QImage& source, const char* format, int dpi)
{
    // Works on a copy, so the caller's picture keeps its own resolution.
    QImage image = source;
    setDpi(image, dpi);
    QImageWriter writer(q(path), format);
    // Wrapped in a QByteArray because comparing two char pointers would compare addresses, not
    // text.
    if (QByteArray(format) == "jpeg")
        writer.setQuality(85);
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // and the path is returned all the same.
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
}

std::filesystem::path writeJpeg(
    const std::filesystem::path& path, int width, int height, int dpi, bool grey, int quality)
{
    QImage image = patternPicture(width, height);
    if (grey)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    setDpi(image, dpi);
    QImageWriter writer(q(path), "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image));
    return path;
}

QImage textPage(const QStringList& lines, int dpi)
{
    // Half the width and a quarter of the height of an 8.27 x 11.69 inch sheet: 1240 x 876 pixels
    // at 300 dpi.
    QImage page(int(8.27 * dpi / 2), int(11.69 * dpi / 4), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(dpi / 4);
    painter.setFont(font);
    // This is the baseline of the text, not its top. At 300 dpi the letters are 75 pixels high and
    // the baselines lie at 150, 270 and so on.
    int y = dpi / 2;
    for (const QString& line : lines) {
        painter.drawText(dpi / 3, y, line);
        y += dpi * 4 / 10;
    }
    painter.end();
    setDpi(page, dpi);
    return page;
}

QImage patternPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, (x ^ y) & 255));
    return image;
}

QImage bilevelPicture(int width, int height)
{
    // Printed words, as line art scanned at one bit per pixel.
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, height / 30));
    painter.setFont(font);
    const QStringList words = {"scan", "page", "orvello", "margin", "invoice", "total", "paper", "feeder", "glass",
        "line", "art", "bilevel", "the", "of", "and", "quarterly", "report", "number", "date", "signature"};
    // A fixed seed makes the words the same in every run. The unsigned arithmetic wraps around on
    // overflow, which is well defined.
    unsigned seed = 12345;
    // Baselines are one and a half letter heights apart. A height of 900 gives 30-pixel letters
    // and a step of 45, so 19 lines fit below 900.
    for (int line = 1; line * font.pixelSize() * 3 / 2 < height; ++line) {
        QString text;
        // Fills a line to about two characters for each letter height of width: 1200 / 30 * 2 = 80
        // characters.
        while (text.size() < width / font.pixelSize() * 2) {
            seed = seed * 1103515245u + 12345u;
            // After the shift the value is at most 65535, so it stays positive as an int and the
            // remainder is a valid index.
            text += words[int(seed >> 16) % words.size()] + QLatin1Char(' ');
        }
        painter.drawText(font.pixelSize() / 2 + int(seed % 7), line * font.pixelSize() * 3 / 2, text);
    }
    painter.end();
    // The threshold turns the smoothed edges of the letters into plain black or white, without
    // scattering dots as other dithering would.
    return page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

std::vector<std::filesystem::path> shippedPdfs()
{
    std::vector<std::filesystem::path> pdfs;
    const std::filesystem::path folder = "/usr/share/gocode/src/github.com/jung-kurt/gofpdf/pdf";
    std::error_code error;
    // With an error code passed in, a missing folder gives an empty list and no exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        // The protected PDF is left out because its pages are refused; the failure test asks for
        // it separately.
        if (entry.path().extension() == ".pdf" && entry.path().filename() != "Fpdf_SetProtection.pdf")
            pdfs.push_back(entry.path());
    }
    // Directory order is not defined, so sorting keeps the order of appending the same between
    // runs.
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

std::filesystem::path shippedProtectedPdf()
{
    return "/usr/share/gocode/src/github.com/jung-kurt/gofpdf/pdf/Fpdf_SetProtection.pdf";
}

void expectOurShape(const std::filesystem::path& path, int pagesWeMade)
{
    SCOPED_TRACE(path.string());
    const std::string bytes = readFile(path);
    // A fatal failure leaves this function only; the calling test goes on.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, 9), "%PDF-1.4\n");
    const ToolResult check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), q(path)});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    // A plain trailer has to be there, and neither object streams nor a cross-reference stream may
    // be, so the structure stays readable in the raw bytes.
    EXPECT_NE(bytes.find("\ntrailer <<\n"), std::string::npos);
    EXPECT_EQ(bytes.find("/ObjStm"), std::string::npos);
    EXPECT_EQ(bytes.find("/XRef"), std::string::npos);
    // One flat page node: a single /Type /Pages whose /Count equals the pages.
    const QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(text.count(QStringLiteral("/Type /Pages ")), 1);
    // The pattern also fixes the layout, with the page list directly behind the count. The number
    // found is then compared with the one qpdf reports.
    const auto count = QRegularExpression(QStringLiteral("/Count (\\d+) /Kids \\[ ")).match(text);
    ASSERT_TRUE(count.hasMatch());
    EXPECT_EQ(count.captured(1).toInt(), pageCountOf(path));
    EXPECT_TRUE(platform::CPDFImport::PDFQueryOriginal(platform::FileRef::fromPath(path)));
    // Poppler reads the content of the pages we made without complaint.
    QStringList arguments = {q(path), QStringLiteral("/dev/null")};
    // The -l option names the last page to read, so 2 covers pages 1 and 2. With 0 or less the
    // whole file is read.
    if (pagesWeMade > 0)
        arguments = QStringList {QStringLiteral("-l"), QString::number(pagesWeMade)} + arguments;
    // The text goes to /dev/null and error messages are merged in, so what is left to search is
    // the complaints.
    const ToolResult reading = runTool(QStringLiteral("pdftotext"), arguments, true);
    EXPECT_EQ(reading.exitCode, 0);
    EXPECT_EQ(reading.output.find("Error"), std::string::npos) << reading.output;
}

int pageCountOf(const std::filesystem::path& pdf)
{
    const ToolResult result = runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), q(pdf)});
    // The number is followed by a line break, where stoi stops. The -1 on failure cannot equal a
    // real page count.
    return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

std::string textOf(const std::filesystem::path& pdf)
{
    return runTool(QStringLiteral("pdftotext"), {q(pdf), QStringLiteral("-")}).output;
}

std::vector<std::string> embeddedImages(
    const std::filesystem::path& pdf, const std::filesystem::path& scratch, const char* mode)
{
    std::filesystem::create_directories(scratch);
    // pdfimages numbers its files as img-000, img-001 and so on, so order by name is the order in
    // the PDF. The folder must be fresh, since everything in it is returned.
    runTool(QStringLiteral("pdfimages"), {QString::fromLatin1(mode), q(pdf), q(scratch / "img")});
    std::vector<std::string> images;
    for (const std::string& name : orvello::test::namesIn(scratch))
        images.push_back((scratch / name).string());
    return images;
}

namespace {

std::string pdfinfoPages(const std::filesystem::path& pdf)
{
    // Given a page range, pdfinfo prints size and rotation for each page with its number, which is
    // the form the patterns below expect. The 9999 stands for the last page.
    return runTool(QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), q(pdf)})
        .output;
}

} // namespace

std::vector<int> pageRotations(const std::filesystem::path& pdf)
{
    std::vector<int> rotations;
    const QRegularExpression line(QStringLiteral("Page +\\d+ rot: +(\\d+)"));
    auto it = line.globalMatch(QString::fromStdString(pdfinfoPages(pdf)));
    while (it.hasNext())
        rotations.push_back(it.next().captured(1).toInt());
    return rotations;
}

std::vector<std::string> pageSizes(const std::filesystem::path& pdf)
{
    std::vector<std::string> sizes;
    const QRegularExpression line(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    auto it = line.globalMatch(QString::fromStdString(pdfinfoPages(pdf)));
    while (it.hasNext()) {
        const auto match = it.next();
        // Rounded to whole points, so small deviations from whole dots per metre do not matter:
        // 595.28 x 841.89 becomes "595 x 842".
        sizes.push_back(QStringLiteral("%1 x %2")
                            .arg(std::lround(match.captured(1).toDouble()))
                            .arg(std::lround(match.captured(2).toDouble()))
                            .toStdString());
    }
    return sizes;
}

} // namespace orvello::test::pdf
