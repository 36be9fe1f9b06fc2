/*
 * Stands in for the surroundings of the image list: the fakes answer from plain fields that a test
 * sets and log the calls they receive in fields that it reads. A small helper makes the records
 * that tests add.
 */
#pragma once

#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListHost.h"
#include "browser/imagelist/ImageListLinks.h"
#include "platform/listora/PicData.h"

#include <QStringList>
#include <vector>

namespace orvello::test {

// The thumbnail area and status bar as the image list sees them.
class FakeImageListHost : public browser::ImageListHost {
public:
    int thumbnailAreaType() const override { return type; }
    bool hasImageInCurrentView(const QString& path) const override { return gridPaths.contains(path); }
    std::int16_t setThumbnailToImageFile(const QString& path, browser::ImageFile& entry) const override
    {
        // Logged before the readability check, so failed attempts show up too.
        loaded.push_back(path);
        // A non-zero result reports failure, and the entry is left without a thumbnail.
        if (unreadable.contains(path))
            return -43;
        QImage thumbnail(40, 30, QImage::Format_RGB32);
        thumbnail.fill(Qt::blue);
        entry.setThumb(thumbnail);
        return 0;
    }
    void setNumSelectedText(int count) override { counts.push_back(count); }

    // The strip loads thumbnails in type 3, so tests of the scan views have to change this.
    int type = 3;
    QStringList gridPaths;
    QStringList unreadable;
    // Mutable because the loading call that fills it is const.
    mutable QStringList loaded;
    std::vector<int> counts;
};

// The picture-view manager and the media-mode controller, recording what they are asked.
class FakeManagerLink : public browser::ImageListManagerLink {
public:
    void mAct_SelectListView(browser::ImageFile& entry) override { selected.push_back(entry.path()); }
    void mAct_DetailFromImageListView(browser::ImageFile& entry) override { detailed.push_back(entry.path()); }
    // Derived from the display name, so a test can see that the name was set before the tip was
    // asked for.
    void mGetToolTip(platform::PicData& record, int) override { record.toolTipText = "grid tip " + record.displayName; }
    void mAct_AllUnselect() override { ++allUnselects; }
    void redisplayCurrentContentView() override { ++redisplays; }

    QStringList selected;
    QStringList detailed;
    int allUnselects = 0;
    int redisplays = 0;
};

inline platform::PicData RecordFor(const QString& path, std::int32_t itemID = 0)
{
    platform::PicData record;
    record.itemID = itemID;
    record.pathNSStr = path;
    // Checked by default; a test that watches for checking has to reset this first.
    record.checked = 1;
    return record;
}

} // namespace orvello::test
