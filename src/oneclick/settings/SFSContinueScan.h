#pragma once

#include "scanning/action/AwaitingOneClick.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;

namespace oneclick {

// The continue sheet of a seven-button device's PDF tasks: after each scan
// pass it shows the pages scanned so far and asks for the next page or the
// end; while it is up it also takes the device's panel buttons (the task's
// own PDF button scans the next page, the finish button 112 completes, any
// other is refused with a message and the sheet stays).
class SFSContinueScan final : public QObject, public scanning::action::ContinueScanLink {
    Q_OBJECT
public:
    explicit SFSContinueScan(QObject* parent = nullptr);
    ~SFSContinueScan() override;

    // The registered sheet, while it lives.
    static SFSContinueScan* getCurrentControl();

    void setButtonImage(int oneClickKind) override;
    void startDialog(int numPages, std::function<void(int)> didEnd) override;
    void orderOut() override;

    void nextButton() { end(1); }
    void completeButton() { end(0); }
    void sendButtonEvent(int code);
    bool isVisibleDialog() const;

    int pdfMode() const { return m_pdfMode; }
    QString nextImageName() const { return m_nextImage; }
    QString resultText() const { return m_resultText; }
    QDialog* dialog() const { return m_dialog; }

private:
    void end(int code);
    void build(QWidget* parent);

    int m_pdfMode = 112;
    QString m_nextImage;
    QString m_resultText;
    bool m_shown = false;
    std::function<void(int)> m_didEnd;
    QPointer<QDialog> m_dialog;
    QLabel* m_result = nullptr;
    QPushButton* m_next = nullptr;
};

} // namespace oneclick
