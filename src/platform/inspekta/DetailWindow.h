#pragma once

#include "platform/inspekta/DetailWindowModel.h"

#include <QImage>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace platform {

class DetailCanvas;

// The detail window: the picture of one record at the zoom chosen, the
// previous/next buttons, the record's check box, the correction button and,
// in trimming mode, a frame the user draws on the picture. A first picture
// reduced to the window's size shows at once; idle() then loads it at full
// size.
class DetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit DetailWindow(QWidget* parent = nullptr);
    ~DetailWindow() override;

    DetailWindowModel& model() { return m_model; }

    // Opens on record `index` of `list`; false (nothing shown) for an index
    // outside it. `thumbnailFirst` starts with a small picture (slow drives).
    bool showRecord(Listora* list, std::int32_t index, bool trimmingMode, std::int32_t mediaMode, std::int32_t viewMode,
        bool thumbnailFirst);
    // Closes the window ("MFPDetailClose" is posted by every close).
    void ending();
    // Loads the full-size picture when only a reduced one is shown.
    void idle();

    // What is shown: the picture as decoded (upright), its size at full
    // resolution, and whether it is the full-size one.
    const QImage& picture() const { return m_picture; }
    QSize fullSize() const { return m_fullSize; }
    bool isFullSize() const { return m_fullLoaded; }
    int orientation() const { return m_orientation; }

    // The trim frame drawn on the canvas, in fractions of the upright picture.
    void trimFrameDrawn(const QRectF& shownFraction);

protected:
    void closeEvent(QCloseEvent* event) override;
    // + and - zoom, 0 fits, Escape closes. Left, Right, Home and End go to
    // the previous, next, first and last picture whichever control has the
    // focus (window shortcuts, set up in the constructor).
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadFirstPicture(bool thumbnailFirst);
    void refresh();
    void applyZoom();
    double fittedZoom() const;
    void stepTo(bool forward);
    void goToEnd(bool last);

    DetailWindowModel m_model;
    QImage m_picture;
    QSize m_fullSize;
    int m_orientation = 1;
    bool m_fullLoaded = false;
    bool m_failed = false;
    bool m_closing = false;

    QScrollArea* m_scroll = nullptr;
    DetailCanvas* m_canvas = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_zoomFit = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_correct = nullptr;
    QCheckBox* m_check = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace platform
