// savepdfstrip_bench --make OUT.pdf PICTURE...: writes a PDF the program
// makes, one page per picture.
// savepdfstrip_bench PDF FOLDER: makes the strip's thumbnail of every page of
// PDF, as the strip loads them, and writes each as FOLDER/page-N.ppm.
#include "dialogs/PageStripImages.h"
#include "platform/emitra/CEmitra.h"
#include "platform/ingesta/NSImageImporter.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc >= 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--make")) {
        std::vector<platform::FSSpec> pages;
        for (int i = 3; i < argc; ++i)
            pages.push_back(platform::FSSpec::fromPath(QString::fromLocal8Bit(argv[i])));
        return platform::CEmitra::ExportToPDF(
                   pages, platform::FSSpec::fromPath(QString::fromLocal8Bit(argv[2])), false, 0) == platform::noErr
            ? 0
            : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: savepdfstrip_bench PDF FOLDER | --make OUT.pdf PICTURE...\n");
        return 2;
    }
    const QString pdf = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int pages = platform::NSImageImporter::getPDFNumOfPages(platform::FSSpec::fromPath(pdf));
    if (pages <= 0)
        return 1;
    for (int page = 1; page <= pages; ++page) {
        const QImage thumbnail = dialogs::strip::PdfPageThumbnail(pdf, page);
        if (thumbnail.isNull() || !thumbnail.save(folder + QStringLiteral("/page-%1.ppm").arg(page), "PPM"))
            return 1;
    }
    return 0;
}
