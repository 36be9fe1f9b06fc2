#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

class QScrollArea;

namespace pdfedit {

class MFPPDFEditPhotoView;
class QECImagePage;
class QECImagePageTableView;
class QECImagePageTableWidget;

// The two views of the editor's page list: item 0 the thumbnail grid, item 1
// a row of pages over the large view of the focused page. The pages live in
// the cells of the grid shown; switching moves the cells to the other grid,
// so order and selection stay.
class MFPPDFEditTabView : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr qreal kCellWidth = 102;
    static constexpr qreal kCellHeight = 144;
    static constexpr qreal kCellMargin = 6;

    explicit MFPPDFEditTabView(QWidget* parent = nullptr);
    ~MFPPDFEditTabView() override;

    // Empties both grids and forgets the paths.
    void initContents();
    void setFiles(const QStringList& files) { m_files = files; }
    // One path per page, in order; empty without pages.
    QStringList files() const { return m_files; }
    // The grid of the item shown; null for any other index.
    QECImagePageTableView* currentPageView() const;
    QECImagePageTableWidget* thumbnailPageView() const { return m_thumbnail; }
    QECImagePageTableWidget* previewPageView() const { return m_preview; }
    MFPPDFEditPhotoView* photoView() const { return m_photoView; }
    int selectedIndex() const { return m_selectedIndex; }

    void selectPageAtIndex(int index);
    std::vector<std::shared_ptr<QECImagePage>> selectedPages() const;
    std::vector<std::shared_ptr<QECImagePage>> allPages() const;
    void setNeedsRotate(bool right);
    bool setPhotoZoom(bool zoomIn);
    void setPhotoFit(bool fit);
    void reloadFiles(const QStringList& files);

    bool canImagesMoveToFirst() const;
    bool canImagesMoveToPrevious() const;
    bool canImagesMoveToNext() const;
    bool canImagesMoveToLast() const;
    void moveImagesToFirst();
    void moveImagesToPrevious();
    void moveImagesToNext();
    void moveImagesToLast();
    bool canSaveSelectedImages() const;
    bool hasSavableImages() const;

    // Shows item 0 or 1, handing the pages over to its grid.
    void selectTabViewItemAtIndex(int index);

Q_SIGNALS:
    // After every change of the page grid: {"path", "numImages"}, or empty without a focused page.
    void selectionInfoChanged(const QVariantMap& info);
    // The thumbnail grid was double-clicked.
    void previewRequested();
    // The page view was double-clicked.
    void thumbnailRequested();

private:
    void changedImageSelection(QECImagePageTableView* grid);
    void redisplayCurrent();

    QECImagePageTableWidget* m_thumbnail;
    QWidget* m_previewItem;
    QECImagePageTableWidget* m_preview;
    QScrollArea* m_photoScroller;
    MFPPDFEditPhotoView* m_photoView;
    QStringList m_files;
    int m_selectedIndex = 0;
};

} // namespace pdfedit
