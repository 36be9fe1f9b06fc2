#pragma once

#include "browser/BrowserNeighbours.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <memory>

class QImage;
class QWidget;

namespace platform {
struct PicData;
}

namespace uikit {
class BGView;
class MFPModeTabButton;
class SeparatorBox;
class TabView;
} // namespace uikit

namespace browser {

class BrowserWindow;
class ImageListAreaMgr;
class ImageListView;
class MFPBrowserSplitView;
class MFPScanBrowserTabButton;
class ScanTaskBtnArea;
class ScanViewMgr;
class SidePaneLink;
class StatusArea;
class TaskButtonArea;
class ThumbnailArea;
class TitleArea;

// The controller of the browser window, in which the user scans, imports
// from memory cards and views pictures on disk. It owns the view mode: a
// change of view mode switches the panels, the side-pane tab, the image-list
// kind, the task panel and the application's media mode together.
//
// View modes: 0 flatbed, 1 feeder, 2 film, 3 memory card (the scan side);
// 4 save folder by date, 5 folder, 6 history, 7 search results (the view side).
class BrowserController : public QObject {
    Q_OBJECT
public:
    // The program's browser, made with its window on first use by the maker
    // the program installed; asking before one is installed is a fault.
    static BrowserController& sharedBrowserController();
    static void setSharedMaker(BrowserMaker* maker);

    explicit BrowserController(BrowserNeighbours neighbours);
    ~BrowserController() override;

    // The picture-view manager the browser was given.
    PicViewLink& picView() const { return m_neighbours.picView; }

    // Switches the view mode; NO when the running media mode could not be
    // ended or the new one could not start (the previous mode stays shown).
    bool setViewMode(int viewMode, bool forcibly = false);
    int viewMode() const { return _viewMode; }
    int diskViewMode() const { return _diskViewMode; }
    // Records a mode that another part has already shown.
    void saveViewMode(int viewMode);
    // Shows the current mode again after a refused change.
    bool undoViewMode();
    // After a printer or preference change.
    void updateBrowser();

    void showWindow();
    bool isBrowserMode() const { return _browserMode; }
    bool isVisible() const;
    void close();
    void setAlphaValue(double alpha);
    // The page of the scan side's tab view: 0 the scan panel, 2 the memory-card page.
    void setBrowserMode(int page);
    void changeModeAction(int tag) { setBrowserMode(tag); }
    QRect thumbnailAreaFrame() const;

    void setEnableTaskArea(bool enable, bool automation);
    void setTaskButtons();
    void showImageListArea(int viewMode);
    void hideImageListArea(int viewMode);
    ImageListAreaMgr* imageListArea() const { return oImageListArea; }

    // Runs a task key on the current media-mode controller.
    void taskAction(const QString& actionKey);
    void scanTabButtonAction(QObject* sender);
    void tabViewDidSelectTabViewItem(uikit::TabView* tabView, int index);
    void updateScanTabView(int code);
    void updateScanTabDraw();
    void returnToMainAction();
    void setAcceptsLeftMouseEvent(bool accepts);
    void setSearchedViewMode(int ignored);

    QWidget* leftView() const;
    QWidget* rightView() const;
    QSizeF subWinSize() const { return oSubWinSize; }
    void setSubWinSize(const QSizeF& size) { oSubWinSize = size; }
    void saveSubWinPosition();
    void windowWillClose();
    // The window's least width and the width a resize ends at.
    qreal windowMinWidth() const;
    qreal windowWillResize(qreal proposedWidth);

    // Label lookup: the "GUI" table, then the default one.
    static QString lg(const QString& key);

    // The side pane: its view goes into the left pane's view-side page, the
    // link takes the operations on its tab strip and tab view.
    void setSidePane(QWidget* pane, std::shared_ptr<SidePaneLink> link);
    QWidget* sidePaneSlot() const { return oBrowseView; }
    void setSidePaneController(std::unique_ptr<QObject> controller) { m_sidePaneController = std::move(controller); }

    BrowserWindow* window() const { return m_window.get(); }
    ThumbnailArea* thumbnailArea() const { return oThumbnailArea; }
    TitleArea* titleArea() const { return m_titleArea; }
    StatusArea* statusArea() const { return m_statusArea; }
    ScanViewMgr* scanViewMgr() const { return oScanViewMgr; }
    MFPScanBrowserTabButton* scanBrowserTab() const { return oScanBrowserTab; }
    ScanTaskBtnArea* scanTaskBtnArea() const { return oScanTaskBtnArea; }
    uikit::MFPModeTabButton* modeSelectTab() const { return oModeSelectTab; }
    uikit::TabView* mainTabView1() const { return oMainTabView1; }
    // The memory-card mode's page of the scan side, which holds the card's date tree.
    QWidget* memCardView() const { return oMemCardView; }
    TaskButtonArea* taskButtonArea() const { return oTaskButtonArea; }
    uikit::SeparatorBox* listSeparator() const { return oSeparatorOfListView; }

    // Image list
    // The list of the current kind; null only while the window is being built.
    ImageListView* currentImageList() const;
    // Adds a file by its path and thumbnail (PDF type 0 none, 1 one page, 2
    // several); the flag says a corrected copy is added, which takes its tool
    // tip from the current grid, while scanned pages show their pixel size.
    void addImageToSelectedImageView(const QString& path, const QImage& image, int pdfType);
    void addImageToSelectedImageView(const QString& path, const QImage& image, int pdfType, bool calledColorCollect);
    // Adds a copy of a grid's record: the user checked the picture.
    void addImageToSelectedImageView(const platform::PicData& record);
    bool hasImageInSelectedImageView(const QString& path) const;
    void removeImageFromSelectedImageView(const QString& path);
    // A listed file takes the new thumbnail; a listed "pdf" file is typed by its pages.
    void updateImageInSelectedImageViewIfNeed(const QString& path, const QImage& image);
    // The count in the status bar and the tool bar's buttons.
    void updateSelectNum();

Q_SIGNALS:
    // The title bar's help and settings buttons were pressed.
    void helpRequested();
    void preferencesRequested();
    // The title bar's buttons were set up again: the help button follows the printer's guide.
    void titleButtonsSetUp();
    // The scan panel's Scan pressed with the scanner driver's own dialog chosen.
    void driverScanRequested();
    // The scan panel's buttons were enabled or disabled together (a run starts or ends).
    void scanPanelEnabled(bool enable);
    // The printer did not answer and the user asked to choose another.
    void scannerSelectorRequested();

private:
    void loadWindow();
    void awakeFromNib();
    void storeViewMode(int viewMode);
    void applyViewMode(int viewMode);
    bool imageListHoldsPictures() const;
    SidePaneLink& sidePane() const;

    BrowserNeighbours m_neighbours;
    std::unique_ptr<BrowserWindow> m_window;
    // The side pane's controller goes before the window holding its views.
    std::unique_ptr<QObject> m_sidePaneController;
    MFPBrowserSplitView* oSplitView = nullptr;
    TaskButtonArea* oTaskButtonArea = nullptr;
    uikit::TabView* oModeTabView = nullptr;
    uikit::TabView* oMainTabView1 = nullptr;
    QWidget* oScanView = nullptr;
    QWidget* oBrowseView = nullptr;
    QWidget* oMemCardView = nullptr;
    QWidget* oDisplayView = nullptr;
    ImageListAreaMgr* oImageListArea = nullptr;
    ScanViewMgr* oScanViewMgr = nullptr;
    ThumbnailArea* oThumbnailArea = nullptr;
    uikit::SeparatorBox* oSeparatorOfColorBox = nullptr;
    uikit::SeparatorBox* oSeparatorOfListView = nullptr;
    uikit::SeparatorBox* oSeparatorOfTitle = nullptr;
    QWidget* oScanModeView = nullptr;
    MFPScanBrowserTabButton* oScanBrowserTab = nullptr;
    ScanTaskBtnArea* oScanTaskBtnArea = nullptr;
    uikit::BGView* oTitleAreaUnderLine = nullptr;
    uikit::MFPModeTabButton* oModeSelectTab = nullptr;
    TitleArea* m_titleArea = nullptr;
    StatusArea* m_statusArea = nullptr;
    QPointer<QWidget> m_sidePaneView;
    std::shared_ptr<SidePaneLink> m_sidePane;

    int _scanViewMode = 0;
    int _diskViewMode = 0;
    bool _isFirtSelect = true;
    bool _browserMode = false;
    QSizeF oSubWinSize;
    int _viewMode = 0;
    bool m_switching = false; // a view-mode switch runs: page changes it makes are not the user's
};

} // namespace browser
