// Pictures and PDFs for the page-list tests, and waiting for thumbnails.
#pragma once

#include "pdfedit/grid/QECImageFile.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageCell.h"
#include "platform/foliamend/FoliaUtility.h"
#include "support/TempDir.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pdfedit::test {

inline QString writeJpeg(const orvello::test::TempDir& dir, const std::string& name, int width, int height,
    QColor color = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QString::fromStdString((dir / name).string());
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
}

// A PDF of `pages` pages written by the program's own PDF writer.
inline QString writeProgramPdf(const orvello::test::TempDir& dir, const std::string& name, int pages)
{
    QVariantList list;
    for (int i = 0; i < pages; ++i) {
        const QString jpeg =
            writeJpeg(dir, "page" + std::to_string(i) + ".jpg", 200, 280, QColor::fromHsv((i * 40) % 360, 200, 220));
        list.push_back(QVariantMap {{"path", jpeg}, {"page", -1}, {"rotate", 0}});
    }
    const QString path = QString::fromStdString((dir / name).string());
    EXPECT_TRUE(platform::FoliaUtility::SavePDF(path, list, 0, 0, false, 0));
    return path;
}

// A file with a picture's name that holds no picture.
inline QString writeBroken(const orvello::test::TempDir& dir, const std::string& name)
{
    return QString::fromStdString(dir.write(name, "not a picture at all").string());
}

// Waits until every page's request has been answered.
inline bool waitForPrepared(const std::vector<std::shared_ptr<QECImagePage>>& pages)
{
    return QTest::qWaitFor(
        [&] {
            for (const auto& page : pages)
                if (!page->hasThumbnail() && !page->isInvalid())
                    return false;
            return true;
        },
        15000);
}

} // namespace pdfedit::test
