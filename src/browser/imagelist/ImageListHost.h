#pragma once

#include <QString>
#include <cstdint>

namespace browser {

class ImageFile;

// What the image list asks of the browser window around it: the thumbnail
// area (its type, whether the current grid lists a file, thumbnails) and
// the status bar's count. The browser installs its host when it builds the
// list; until then the area shows a scan view, every file counts as listed
// by the grid and nothing is loaded or counted.
class ImageListHost {
public:
    virtual ~ImageListHost() = default;

    // 0 to 2 scan views, 3 folders on disk, 4 memory card.
    virtual int thumbnailAreaType() const { return 0; }
    virtual bool hasImageInCurrentView(const QString& /*path*/) const { return true; }
    // 0 when the thumbnail was loaded into the entry, else the file's error.
    virtual std::int16_t setThumbnailToImageFile(const QString& /*path*/, ImageFile& /*entry*/) const { return -43; }
    virtual void setNumSelectedText(int /*count*/) { }

    static ImageListHost& current();
    static void setCurrent(ImageListHost* host);
};

} // namespace browser
