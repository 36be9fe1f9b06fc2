#pragma once

#include "pictureview/PicGridNeighbours.h"

namespace browser {

class BrowserController;

// Builds the browser's image list and task panel into its window: the image
// list's host (thumbnail area, status bar), the task panel's catalogue of
// task titles, tips and availability, and the panel's place under the view
// that gives up height to it. Called once per browser, after its window is built.
void InstallImageListArea(BrowserController& browser);

// The image-list calls of the thumbnail grids, answered by the browser's
// image list of the current kind. The program installs one (or a subclass
// that adds the side-pane and manager calls) with PicGridNeighbours::install.
class ImageListNeighbours : public pictureview::PicGridNeighbours {
public:
    explicit ImageListNeighbours(BrowserController& browser)
        : m_browser(browser)
    {
    }

    const pictureview::PicGridModel* imageListPicView() const override;
    QStringList imageListPaths() const override;
    QString imageListSelectedPath() const override;
    void setImageListHilitedIndex(int index) override;
    void removeImageFromSelectedImageView(const QString& path) override;
    bool hasImageInSelectedImageView(const QString& path) const override;
    void addImageToSelectedImageView(const platform::PicData& record) override;
    int diskViewMode() const override;

private:
    BrowserController& m_browser;
};

} // namespace browser
