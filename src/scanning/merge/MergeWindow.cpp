/*
 * Builds the fixed-size stitch window and decides whether it may close. The constructor lays out
 * the pictures and guide text on the left, the working area on the right and the buttons below it,
 * all from the constants. Qt's parent links own the child widgets, so the public pointers must not
 * outlive the window. Button captions and click handlers are not set here.
 */
#include "scanning/merge/MergeWindow.h"

#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWorkingView.h"
#include "uikit/ImageView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace scanning::merge {

namespace {

constexpr int kMargin = 16;
constexpr int kSideWidth = 200;
constexpr QSize kWorkingSize(520, 380);
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;

} // namespace

MergeWindow::MergeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("MergeWindow"));
    setMouseTracking(true);
    // With the present constants the working area starts at x 232 and the buttons at y 412, which
    // makes the window 768 by 456.
    const int workingX = kMargin * 2 + kSideWidth;
    const int buttonsY = kMargin * 2 + kWorkingSize.height();
    setFixedSize(workingX + kWorkingSize.width() + kMargin, buttonsY + kButtonHeight + kMargin);

    stepImageView = new uikit::ImageView(this);
    stepImageView->setGeometry(kMargin, kMargin, kSideWidth, 40);
    guideImageView = new uikit::ImageView(this);
    guideImageView->setGeometry(kMargin, kMargin + 52, kSideWidth, 150);
    guideTextField = new QLabel(this);
    guideTextField->setWordWrap(true);
    guideTextField->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text starts at y 230 and is 166 high, so it ends at 396, level with the bottom of the
    // working area.
    guideTextField->setGeometry(kMargin, kMargin + 214, kSideWidth, kWorkingSize.height() - 214);

    workingView = new mfpMergeWorkingView(kWorkingSize, this);
    workingView->move(workingX, kMargin);
    fixedImageView = new mfpMergeFixedImageView(workingView);
    movableImageView = new mfpMergeMovableImageView(workingView);
    movableImageView->setFocusPolicy(Qt::ClickFocus);
    // Created after both halves, so Qt stacks it above them; hiding it also hides its child
    // trimmingTestView.
    trimmingView = new mfpMergeTrimmingView(workingView);
    trimmingTestView = new QWidget(trimmingView);
    trimmingView->hide();

    auto button = [&](int x) {
        auto* b = new QPushButton(this);
        b->setGeometry(x, buttonsY, kButtonWidth, kButtonHeight);
        b->setAutoDefault(false);
        return b;
    };
    backButton = button(workingX);
    cancelButton = button(workingX + kButtonWidth + 8);
    const int right = workingX + kWorkingSize.width();
    nextButton = button(right - kButtonWidth);
    rotateButton = button(right - 2 * kButtonWidth - 8);
}

void MergeWindow::closeEvent(QCloseEvent* event)
{
    // The flag is tested first, so shouldClose is not asked while closing is off. With no
    // shouldClose set, an enabled window simply closes.
    if (!m_closeEnabled || (shouldClose && !shouldClose())) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace scanning::merge
