#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace uikit {
class ImageView;
}

namespace scanning::merge {

class mfpMergeFixedImageView;
class mfpMergeMovableImageView;
class mfpMergeTrimmingView;
class mfpMergeWorkingView;

// The stitch window ("MergeWindow"): the step and guide pictures with the
// guide text on the left, the working area with the two halves and the crop
// frame on the right, Back, Cancel, Rotate and Next below.
class MergeWindow : public QWidget {
public:
    explicit MergeWindow(QWidget* parent = nullptr);

    // Asked when the user closes the window; NO keeps it open.
    std::function<bool()> shouldClose;
    // The close box takes clicks (off while a half is scanned).
    void setCloseEnabled(bool enabled) { m_closeEnabled = enabled; }
    bool closeEnabled() const { return m_closeEnabled; }

    mfpMergeWorkingView* workingView = nullptr;
    mfpMergeFixedImageView* fixedImageView = nullptr;
    mfpMergeMovableImageView* movableImageView = nullptr;
    mfpMergeTrimmingView* trimmingView = nullptr;
    QWidget* trimmingTestView = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* rotateButton = nullptr;
    uikit::ImageView* stepImageView = nullptr;
    uikit::ImageView* guideImageView = nullptr;
    QLabel* guideTextField = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closeEnabled = true;
};

} // namespace scanning::merge
