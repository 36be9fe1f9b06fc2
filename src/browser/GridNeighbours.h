#pragma once

#include "pictureview/PicGridNeighbours.h"

namespace browser {

class BrowserController;
class MediaViewController;

// What the thumbnail grids ask of the browser: its image list of the current
// kind, the side-pane trees, the picture-view manager and the media-mode
// controller in charge. The browser's picture-view links install one.
class GridNeighbours final : public pictureview::PicGridNeighbours {
public:
    explicit GridNeighbours(BrowserController& browser)
        : m_browser(browser)
    {
    }

    const pictureview::PicGridModel* imageListPicView() const override;
    QStringList imageListPaths() const override;
    QString imageListSelectedPath() const override;
    void setImageListHilitedIndex(int index) override;
    void removeImageFromSelectedImageView(const QString& path) override;
    bool hasImageInSelectedImageView(const QString& path) const override;
    void updateImageInSelectedImageViewIfNeed(const QString& path, const QImage& image) override;
    void updatePicData(const QString& path, const platform::PicData& record) override;
    int diskViewMode() const override;

    void selectMemCardTreeItem(const QVariantMap& info) override;
    void selectFolderTabTreeItem(const QVariantMap& info) override;

    pictureview::CurrentControllerKind currentController() const override;
    void mSetItemEntryNum(std::int32_t items, std::int32_t checked) override;

    void addImageToSelectedImageView(const platform::PicData& record) override;
    void mAct_Detail(pictureview::PicGridModel* grid, std::int32_t item, bool trimmingMode, const QRectF* srcBounds,
        const QRectF* trimBounds) override;
    bool mGetNowScanning() const override;
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override;
    core::mfpStaticTextButton* mGetColorCorrectButton() const override;
    void mAct_Zoom(pictureview::PicGridModel* grid) override;
    void mAct_AllSelect(pictureview::PicGridModel* grid) override;
    void mAct_AllUnselect(pictureview::PicGridModel* grid) override;
    void mAct_FlushCache(pictureview::PicGridModel* grid) override;

private:
    // Null while no media mode runs.
    MediaViewController* currentMediaController() const;

    BrowserController& m_browser;
};

} // namespace browser
