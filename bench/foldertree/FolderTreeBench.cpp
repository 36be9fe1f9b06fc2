// Expands one folder in the folder tree's view, as the user's click on its
// expander does: the folder's sub-folders are read and sorted, and each one
// is asked whether it has sub-folders of its own (its expander). Usage:
// bench_foldertree FOLDER OUT writes the shown names to OUT, one a line, in
// the tree's order, and prints their count and the expansion's time in ms.
#include "browser/sidepane/FileListViewMgr.h"

#include <QApplication>
#include <QFile>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER OUT\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTreeView view;
    view.resize(300, 600);
    browser::sidepane::FileListViewMgr tree(&view);
    const QString folder = QFile::decodeName(argv[1]);
    // The folder is the tree's only root, whatever the home folder holds.
    tree.setUserPlaces([] { return QList<browser::sidepane::UserPlace> {}; });
    tree.setVolumePaths([&folder] { return QStringList {folder}; });
    tree.initContent();
    view.show();
    QApplication::processEvents();

    const QModelIndex root = view.model()->index(0, 0);
    const auto start = std::chrono::steady_clock::now();
    view.expand(root);
    view.repaint();
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    QFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const int count = view.model()->rowCount(root);
    for (int row = 0; row < count; ++row)
        out.write(view.model()->index(row, 0, root).data().toString().toUtf8() + '\n');
    std::printf("%d %.3f\n", count, elapsed.count());
    return 0;
}
