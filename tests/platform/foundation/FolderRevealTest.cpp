#include "platform/foundation/FolderReveal.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Only an existing folder, named by an absolute path, is handed to the file manager.
TEST(FolderReveal, RefusesWhatIsNoExistingFolder)
{
    orvello::test::TempDir dir;
    const auto file = dir.write("picture.jpg", "x");
    const QString cases[] = {
        QString(),
        QStringLiteral("relative/folder"),
        QString::fromStdString((dir / "missing").string()),
        QString::fromStdString(file.string()),
    };
    for (const QString& path : cases)
        EXPECT_EQ(platform::RevealFolder(path), platform::fnfErr) << path.toStdString();
}

} // namespace
