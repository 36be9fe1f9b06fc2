/*
 * Shows how far a run has come and tells the run whether to go on. mInit sets the range and starts
 * a timer that refreshes the bar every 100 ms; mProgress and mSetValue advance the value, redraw
 * and return mContinue, which mAct_Break sets to false. mAct_End stops the timer and closes the
 * panel. Since a window the panel hangs on may destroy it, the public methods that write to its
 * widgets go through ensurePanel first, while the values of the run live in this object and
 * survive a rebuild.
 */
#include "core/alerts/ProgressSheet.h"

#include "core/alerts/AlertText.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace core {
namespace {

constexpr int kPanelWidth = 440;
constexpr int kTextWidth = 400;
// The bar runs over a fixed scale so that a run of one item (minimum and
// maximum both 0) still shows a bar and not a busy indicator.
constexpr int kBarScale = 10000;
constexpr int kUpdateIntervalMs = 100;

QPointer<mfpProgressSheetDelegate>& classSlot()
{
    static QPointer<mfpProgressSheetDelegate> slot;
    return slot;
}

QLabel* makeLine(const char* name)
{
    auto* line = new QLabel;
    line->setObjectName(QString::fromLatin1(name));
    line->setTextFormat(Qt::PlainText);
    // A fixed width gives width() its final value at once; setSubPrompt relies on it to cut a text
    // before the panel has been laid out.
    line->setFixedWidth(kTextWidth);
    return line;
}

} // namespace

mfpProgressSheetDelegate::mfpProgressSheetDelegate(QObject* parent)
    : QObject(parent)
{
    // The panel must exist first, because awakeFromNib writes to its widgets.
    ensurePanel();
    awakeFromNib();
}

mfpProgressSheetDelegate::~mfpProgressSheetDelegate()
{
    mSetProgressTimer(nullptr);
    // This object is not the panel's parent, so it deletes the panel itself; the pointer is null
    // if a window has already done so.
    delete mDialog.data();
}

mfpProgressSheetDelegate* mfpProgressSheetDelegate::currentSheetDelegate()
{
    return classSlot();
}

void mfpProgressSheetDelegate::awakeFromNib()
{
    classSlot() = this;
    mBreakButton->setText(AlertText(QString::fromLatin1(kCancelTitleKey)));
    mProgress_MSG->clear();
    mProgress_SUBMSG1->clear();
    mProgress_SUBMSG2->clear();
}

void mfpProgressSheetDelegate::ensurePanel()
{
    // The panel is hung on other windows while it shows; should one of them
    // take it down with it, the next use builds it again.
    if (mDialog)
        return;
    // The raw widget pointers set below are valid only while mDialog is not null, so all of them
    // are replaced together.
    mDialog = new QDialog;
    mDialog->setObjectName(QStringLiteral("mDialog"));
    mDialog->setWindowTitle(QStringLiteral(" "));
    mDialog->setFixedWidth(kPanelWidth);

    mProgress_MSG = makeLine("mProgress_MSG");
    mProgress_SUBMSG1 = makeLine("mProgress_SUBMSG1");
    mProgress_SUBMSG2 = makeLine("mProgress_SUBMSG2");
    mProgressBar = new QProgressBar;
    mProgressBar->setObjectName(QStringLiteral("mProgressBar"));
    mProgressBar->setRange(0, kBarScale);
    mProgressBar->setTextVisible(false);
    mBreakButton = new QPushButton(AlertText(QString::fromLatin1(kCancelTitleKey)));
    mBreakButton->setObjectName(QStringLiteral("mBreakButton"));
    // Otherwise the panel's only button would become its default, and Return would press it.
    mBreakButton->setAutoDefault(false);
    connect(mBreakButton, &QPushButton::clicked, this, &mfpProgressSheetDelegate::mAct_Break);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mBreakButton);
    auto* layout = new QVBoxLayout(mDialog);
    layout->addWidget(mProgress_MSG);
    layout->addWidget(mProgressBar);
    layout->addWidget(mProgress_SUBMSG1);
    layout->addWidget(mProgress_SUBMSG2);
    layout->addLayout(buttons);
    // A panel rebuilt during a run gets its bar position back from the kept values; its text lines
    // start empty.
    showValue();
}

void mfpProgressSheetDelegate::mInit(const QString& prompt, int mini, int max, int current)
{
    ensurePanel();
    // The value is assigned directly because mSetValue ignores a lower one and would hold on to
    // the end of an earlier run.
    mCrntValue = current;
    mMiniValue = mini;
    mMaxValue = max;
    mContinue = true;
    mSetPrompt(prompt);
    mProgress_SUBMSG1->clear();
    mProgress_SUBMSG2->clear();
    showValue();

    auto* timer = new QTimer;
    timer->setInterval(kUpdateIntervalMs);
    connect(timer, &QTimer::timeout, this, &mfpProgressSheetDelegate::mUpdateProgress);
    timer->start();
    // The timer is created without a parent; this call makes it a child of this object and retires
    // the timer of an earlier run.
    mSetProgressTimer(timer);
}

void mfpProgressSheetDelegate::mSetProgressTimer(QTimer* timer)
{
    // Without this test, passing the current timer again would stop it and schedule it for
    // deletion.
    if (mProgressTimer == timer)
        return;
    if (mProgressTimer) {
        mProgressTimer->stop();
        // Deferred deletion keeps the timer alive until control is back in the event loop, even
        // when the call comes from its own timeout.
        mProgressTimer->deleteLater();
    }
    mProgressTimer = timer;
    if (timer)
        timer->setParent(this);
}

void mfpProgressSheetDelegate::mUpdateProgress()
{
    // A step of 0 keeps the value and only redraws.
    mProgress(0);
}

bool mfpProgressSheetDelegate::mProgress(int step)
{
    return mSetValue(static_cast<int>(mCrntValue) + step);
}

bool mfpProgressSheetDelegate::mSetValue(int value)
{
    ensurePanel();
    // A lower value is ignored and a higher one is capped at the maximum: with a maximum of 10 and
    // a current value of 7, 5 leaves 7 and 12 gives 10.
    if (!(value < mCrntValue))
        mCrntValue = value;
    if (mCrntValue > mMaxValue)
        mCrntValue = mMaxValue;
    showValue();
    return mIdle();
}

bool mfpProgressSheetDelegate::mIdle()
{
    ensurePanel();
    // Work on the main thread holds up ordinary painting, so the bar is drawn right away.
    if (mProgressBar->isVisible())
        mProgressBar->repaint();
    return mContinue;
}

void mfpProgressSheetDelegate::showValue()
{
    // For a range of 0 to 3, value 2 gives 6666.67, which the added 0.5 rounds to 6667. An empty
    // or reversed range shows 0 and avoids a division by zero.
    const double span = mMaxValue - mMiniValue;
    const double fraction = span > 0 ? std::clamp((mCrntValue - mMiniValue) / span, 0.0, 1.0) : 0.0;
    mProgressBar->setValue(static_cast<int>(fraction * kBarScale + 0.5));
}

void mfpProgressSheetDelegate::mSetPrompt(const QString& text)
{
    ensurePanel();
    mProgress_MSG->setText(text);
    if (mProgress_MSG->isVisible())
        mProgress_MSG->repaint();
}

void mfpProgressSheetDelegate::mSetSubPrompt1(const QString& text)
{
    ensurePanel();
    setSubPrompt(mProgress_SUBMSG1, text);
}

void mfpProgressSheetDelegate::mSetSubPrompt2(const QString& text)
{
    ensurePanel();
    setSubPrompt(mProgress_SUBMSG2, text);
}

void mfpProgressSheetDelegate::setSubPrompt(QLabel* field, const QString& text)
{
    // File names and folders: keep both ends, cut the middle.
    field->setText(field->fontMetrics().elidedText(text, Qt::ElideMiddle, field->width()));
    if (field->isVisible())
        field->repaint();
}

void mfpProgressSheetDelegate::mAct_Break()
{
    mContinue = false;
}

void mfpProgressSheetDelegate::mAct_End()
{
    // The timer goes first, because a later tick would call ensurePanel and could build a new
    // panel for a run that is over.
    mSetProgressTimer(nullptr);
    if (mDialog)
        mDialog->close();
}

QDialog* mfpProgressSheetDelegate::mGetDialog()
{
    // The result can be a new panel if the earlier one was destroyed, so ask again instead of
    // keeping the pointer.
    ensurePanel();
    return mDialog;
}

} // namespace core
