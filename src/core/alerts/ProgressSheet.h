#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace core {

// The one progress sheet of the program: a prompt, two sub-prompt lines, a
// bar and a break button, hung on the window in use while a long run works
// through its items on the main thread. The run asks after every item
// whether to go on; the break button only changes that answer, so an item
// under way is never cut short. The bar never moves backwards within a run,
// and a new run starts with the break undone.
//
// A run: mInit, both sub-prompts, BeginSheet(mGetDialog(), window,
// [sheet] { sheet->mAct_End(); }), then per item the work and mProgress(1)
// (stop on false), and EndSheet(mGetDialog()) at the end.
class mfpProgressSheetDelegate final : public QObject {
public:
    explicit mfpProgressSheetDelegate(QObject* parent = nullptr);
    ~mfpProgressSheetDelegate() override;

    // The instance (the one created last), or null.
    static mfpProgressSheetDelegate* currentSheetDelegate();

    void mInit(const QString& prompt, int mini, int max, int current);
    // Takes `timer` over and stops the one of an earlier run; null stops the updates.
    void mSetProgressTimer(QTimer* timer);
    void mUpdateProgress();
    bool mProgress(int step);
    bool mSetValue(int value);
    bool mIdle();
    void mSetPrompt(const QString& text);
    void mSetSubPrompt1(const QString& text);
    void mSetSubPrompt2(const QString& text);
    void mAct_Break();
    void mAct_End();
    QDialog* mGetDialog();

private:
    void awakeFromNib();
    void ensurePanel();
    void setSubPrompt(QLabel* field, const QString& text);
    void showValue();

    QPointer<QDialog> mDialog;
    QPushButton* mBreakButton = nullptr;
    QLabel* mProgress_MSG = nullptr;
    QLabel* mProgress_SUBMSG1 = nullptr;
    QLabel* mProgress_SUBMSG2 = nullptr;
    QProgressBar* mProgressBar = nullptr;
    double mCrntValue = 0;
    double mMiniValue = 0;
    double mMaxValue = 0;
    bool mContinue = true;
    QPointer<QTimer> mProgressTimer;
};

} // namespace core
