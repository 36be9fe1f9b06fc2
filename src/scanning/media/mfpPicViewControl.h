#pragma once

#include "pictureview/DetailModeController.h"
#include "pictureview/PicViewControlLink.h"
#include "pictureview/mfpPicView.h"
#include "scanning/media/MediaJumps.h"
#include "scanning/media/MediaModeNeighbours.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace pictureview {
class mfpPicScrollView;
class PicGridModel;
} // namespace pictureview

namespace scanning::media {

// What the memory-card and disk controllers share: the grid shown, the
// task actions of the browser's task panel, the detail window's view of the
// controller, and the panel's strip of controls (select buttons, colour
// correction, zoom, refresh, sort pop-up, size slider with its steps) over
// the grid or the reading message. Every task action first makes sure no
// listed file has vanished. The browser's image list comes in by
// constructor; the guide text, the status bar's path and the selection count
// go out as signals.
class mfpPicViewControl : public QObject,
                          public pictureview::PicViewControlLink,
                          public pictureview::DetailModeController {
    Q_OBJECT
public:
    explicit mfpPicViewControl(MediaImageList& imageList, QObject* parent = nullptr);
    ~mfpPicViewControl() override;

    pictureview::PicGridModel* mGetCurrentContentView() const override;
    pictureview::mfpPicView* currentPicView() const { return mContentViewCurrent; }
    // Re-reads the view; the scan modes' grids hold only what was scanned, so they have nothing to re-read.
    void mAct_FlushCache(QObject* /*sender*/) override { }
    // The card and folder modes have no trimming or correction buttons; the scan modes override these.
    void mSetTrimmingButtonToggle(bool /*pushed*/) override { }
    void mSetColorCorrectButtonToggle(bool /*pushed*/) override { }
    void mTgtSelect_AllEnabled(bool /*enabled*/) { }

    // Task actions.
    void mAct_TgtSelect_Save_PC(QObject* sender);
    void mAct_TgtSelect_Save_PDF(QObject* sender);
    void mAct_TgtSelect_Send_Mail(QObject* sender);
    void mAct_TgtSelect_Print_Yaki(QObject* sender);
    void mAct_TgtSelect_Print_Album(QObject* sender);
    void mAct_TgtSelect_Print_CDR(QObject* sender);
    void mAct_TgtSelect_Edit_Retouch(QObject* sender);
    void mAct_TgtSelect_Edit_Edit(QObject* sender);
    void mAct_TgtSelect_Edit_OCR(QObject* sender);
    void mAct_TgtSelect_Edit_PDF(QObject* sender);
    void mAct_TgtSelect_Edit_Correct(QObject* sender);

    // ---- The panel's controls.
    void mAct_AllSelect(QObject* sender);
    void mAct_AllUnselect(QObject* sender);
    void mAct_SizeSlider(QObject* sender);
    void mAct_ZoomIn(QObject* sender);
    void mAct_ZoomOut(QObject* sender);
    void mAct_Zoom(QObject* sender);
    void mAct_ColorCorrect(QObject* sender);
    virtual void mAct_Sort(std::int32_t /*index*/) { }

    QString readingMessageKey() const { return mReadingKey; }
    bool readingPanelShown() const;
    SliderState sliderState() const { return mSlider; }
    SelectButtons selectButtons() const;
    QComboBox* sortPopUp() const { return mSortPopUp; }

    // The detail window asks this controller from now on.
    void becomeDetailController();

Q_SIGNALS:
    // The title area's guide text, already localised; a single space clears it.
    void guideTextChanged(const QString& text);
    // The status bar's path of the focused picture, or none.
    void filePathShown(const QString& path);
    void filePathCleared();
    // The browser's count of selected pictures is to be brought up to date.
    void selectionCountChanged();

protected:
    MediaImageList& imageList() const { return m_imageList; }
    // The grid a task action works on, or null after the vanished-file alert.
    pictureview::PicGridModel* taskGrid();

    // Builds the strip of controls and the reading view into `panel`;
    // answers the strip's row for more controls.
    QHBoxLayout* buildControls(QWidget* panel);
    QPushButton* addButton(
        QHBoxLayout* row, const char* title, const char* tipKey, void (mfpPicViewControl::*action)(QObject*));
    // A button showing one symbol.
    static void fitToSymbol(QPushButton* button);
    // A scroll view for a grid, placed below the strip and hidden.
    pictureview::mfpPicScrollView* makeScrollView(QWidget* panel);
    // The scroll view of the grid shown; none by default.
    virtual pictureview::mfpPicScrollView* currentScrollView() const { return nullptr; }

    void showReading(const QString& key);
    void hideReading();
    // The sort pop-up, the select buttons, zoom, correction and the slider.
    void enableGridControls(bool enabled);
    // Date orders, and with `byName` the name orders; `kind` selected.
    void fillSortPopUp(bool byName, std::int32_t kind);
    // Select, zoom and correction buttons by the selection, and the status
    // bar's path of the one selected picture.
    void maintainSelectButtons();
    // Enabled (and released) when the grid's first selected picture can be
    // corrected; disabled otherwise.
    void mUpdateColorCorrectButton(QPushButton* button, const pictureview::PicGridModel* grid);
    // Before reading: the guide text, the path cleared, the controls off,
    // the reading message shown and the slider at the stored size level.
    void prepareControls();
    // After reading: the first picture selected when asked (the flag is
    // cleared), the size slider applied and the grid redrawn.
    void showReadGrid(bool& selectFirstItem);
    void stepSlider(SliderState (*step)(const SliderState&, bool*));
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The strip, the reading view and the scroll views put into the panel;
    // they go with the controller, since the panel outlives it.
    std::vector<QPointer<QWidget>> mBuiltViews;
    QPointer<pictureview::mfpPicView> mContentViewCurrent;
    QPointer<QWidget> mPanel;
    QPointer<QWidget> mStrip;
    QComboBox* mSortPopUp = nullptr;
    QPointer<QLabel> mReadingView;
    QPushButton* mSButtonAllSelect = nullptr;
    QPushButton* mSButtonAllUnselect = nullptr;
    QPushButton* mSButtonColorCorrect = nullptr;
    QPushButton* mSButtonZoom = nullptr;
    QPushButton* mSButtonFlushCache = nullptr;
    QPushButton* mZoomInButton = nullptr;
    QPushButton* mZoomOutButton = nullptr;
    QSlider* mSliderSize = nullptr;
    QString mReadingKey;
    SliderState mSlider;
    // The picture whose path the status bar shows; -1 none.
    std::int32_t mCurrentFocusedItem = -1;

private:
    void maintainStatusPath();

    MediaImageList& m_imageList;
};

} // namespace scanning::media
