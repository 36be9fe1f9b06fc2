// correct_pages FOLDER: corrects every page file in FOLDER in name order, one
// after the other, as a run in high-speed crop does: three quarter turns for
// a sideways feeder page, then tilt and text direction. Prints the seconds
// of the slowest page.
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/Emitra.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: correct_pages FOLDER\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    double slowest = 0;
    for (const auto& file : files) {
        const auto start = std::chrono::steady_clock::now();
        const platform::FSSpec page = platform::FSSpec::fromPath(file);
        if (platform::Emitra::exportRetouchedFileFromFSSpec(page, {}, false, 3, false, false, page) != platform::noErr)
            return 1;
        platform::CEmitra::CompensateImageSpin(
            page, 0, platform::CEmitra::kStraightenTilt | platform::CEmitra::kTurnByTextDirection);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%.4f\n", slowest);
    return files.empty() ? 1 : 0;
}
