#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace platform::acquira {

// The small window a pass shows while it reads pages, with its Cancel button.
class ScanProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScanProgressWindow(std::function<void()> cancel);

    void passStarted();
    void pageStarted(int page);
    void passEnded();

private:
    std::function<void()> m_cancel;
    QLabel* m_message = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace platform::acquira
