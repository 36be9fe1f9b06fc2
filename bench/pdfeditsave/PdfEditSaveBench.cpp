// Writes pages of PDFs as the PDF editor's Save all does: one writer call
// for all pages, under a temporary name in the folder, then the free name.
//   pdfeditsave_bench FOLDER NAME SOURCE.pdf...
// takes every page of each source in order and turns every third page a
// quarter turn to the left. Also:
//   pdfeditsave_bench --make OUTPUT.pdf PICTURE...
// writes a PDF of the pictures with the program's writer.
#include "pdfedit/window/PDFSaveRun.h"
#include "platform/foliamend/FoliaUtility.h"

#include <QGuiApplication>
#include <QVariantMap>
#include <cstdio>
#include <cstring>

namespace {

bool writePages(const QString& path, const QVariantList& pages, const pdfedit::PDFWriterOptions& options)
{
    return platform::FoliaUtility::SavePDF(
        path, pages, options.quality, options.correction, options.searchable, options.regCode);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--make") == 0) {
        QVariantList pictures;
        for (int i = 3; i < argc; ++i)
            pictures.push_back(QVariantMap {{"path", QString::fromLocal8Bit(argv[i])}, {"page", -1}, {"rotate", 0}});
        return writePages(QString::fromLocal8Bit(argv[2]), pictures, {}) ? 0 : 1;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SOURCE.pdf...\n", argv[0]);
        return 2;
    }
    QVariantList pages;
    for (int i = 3; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        const int count = platform::FoliaUtility::numOfPagesFromPDFFile(source);
        for (int page = 1; page <= count; ++page) {
            const bool turned = pages.size() % 3 == 2;
            pages.push_back(QVariantMap {{"path", source}, {"page", page}, {"rotate", turned ? 90 : 0}});
        }
    }
    QString written;
    const platform::OSErr error = pdfedit::PDFSaveRun::writeNewPDF(
        writePages, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), pages, {}, written);
    if (error != platform::noErr) {
        std::fprintf(stderr, "%s: saving failed with %d\n", argv[0], int(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(written));
    return 0;
}
