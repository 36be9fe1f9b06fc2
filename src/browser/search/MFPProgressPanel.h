#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace browser {

// The progress message of the newer windows: the application icon, a
// message, a spinning indicator and, when someone is to be told about a
// cancel, a Cancel button. It hangs as a sheet on the window in use when
// that window is visible and not transparent, else it floats centred above
// the other windows. A cancel closes the panel and then reaches the target,
// sheet or floating alike. Once closed, the window that was active when it
// opened is active again, so that its controls are not left drawn inactive.
class MFPProgressPanel final : public QDialog {
    Q_OBJECT
public:
    using CancelAction = std::function<void()>;

    static MFPProgressPanel& sharedProgressPanel();

    // Ignored while the panel is open, so the first message and target stay.
    // Without a cancel action the panel shows no Cancel button.
    void openProgressSheet(const QString& message, CancelAction didCancel);
    void closeProgressSheet();
    void buttonAction();

    bool isProgressSheetOpen() const { return m_isProgressSheetOpen; }
    bool isSheetMode() const { return m_isSheetMode; }
    bool isCanceled() const { return m_canceled; }
    bool showsCancelButton() const;
    QString message() const;

protected:
    void reject() override;

private:
    MFPProgressPanel();
    void setIconImage();
    void sheetDidEnd();

    QPushButton* oCancelBtn = nullptr;
    QLabel* oImage = nullptr;
    QLabel* oMessage = nullptr;
    QProgressBar* oProgressIcn = nullptr;
    bool m_isProgressSheetOpen = false;
    bool m_canceled = false;
    bool m_isSheetMode = false;
    CancelAction m_didCancel;
    QPointer<QWidget> m_activeBefore;
};

} // namespace browser
