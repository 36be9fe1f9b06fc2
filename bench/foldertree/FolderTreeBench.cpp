// Expands one folder of the folder tree: reads its sub-folders as the tree
// does on the first click of the expander. Usage: bench_foldertree FOLDER OUT
// writes the children's names to OUT, one a line, in the tree's order, and
// prints the expansion's time in milliseconds.
#include "browser/sidepane/FileListItem.h"

#include <QFile>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER OUT\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    browser::sidepane::FileListDataSourceItem folder(QFile::decodeName(argv[1]), nullptr, 0);
    const int count = folder.numberOfChildren();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    QFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    for (int index = 0; index < count; ++index)
        out.write(folder.childAtIndex(index)->displayName().toUtf8() + '\n');
    std::printf("%d %.3f\n", count, elapsed.count());
    return 0;
}
