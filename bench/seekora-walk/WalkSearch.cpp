// seekora_walk name|exif KEYWORD FOLDER OUTPUT: one search through the library's
// C interface, with sub-folders, every criterion required. Writes the found paths
// to OUTPUT, one per line, and prints the milliseconds from the start to the last
// result and to the finished call.
#include "seekora/Seekora.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

QElapsedTimer g_clock;
std::vector<std::string> g_found;
qint64 g_lastResult = 0;

int Collect(const char* path, SEARCH_STATUS status)
{
    if (status == SearchStatusFound) {
        g_found.emplace_back(path);
        g_lastResult = g_clock.nsecsElapsed();
        return 0;
    }
    const double finished = g_clock.nsecsElapsed() / 1e6;
    std::printf("results %zu last_result_ms %.2f finished_ms %.2f\n", g_found.size(), g_lastResult / 1e6, finished);
    QCoreApplication::quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (std::strcmp(argv[1], "name") != 0 && std::strcmp(argv[1], "exif") != 0)) {
        std::fprintf(stderr, "usage: %s name|exif KEYWORD FOLDER OUTPUT\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    SearchParam param {};
    if (std::strcmp(argv[1], "name") == 0) {
        param.fileNameKey = argv[2];
    } else {
        param.keyword = argv[2];
        param.searchInExif = 1;
    }
    param.isCheckSubFolder = 1;
    param.isAndSearch = 1;
    param.folderKind = 2;
    param.folderPath = argv[3];
    param.callback = Collect;
    g_clock.start();
    SS_SearchStart(&param);
    const int status = app.exec();
    if (std::FILE* out = std::fopen(argv[4], "w")) {
        for (const std::string& path : g_found)
            std::fprintf(out, "%s\n", path.c_str());
        std::fclose(out);
    }
    return status;
}
