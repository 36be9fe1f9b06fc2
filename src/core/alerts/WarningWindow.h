#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

// The "Warning" window that one-button alerts of level 0 show: a warning
// icon, the message and an OK button. "warnDialog" fits short messages;
// "LongMesWarnDialog" scrolls long ones. The message sits in the text
// control "mfpA/0", the OK button is "mfpA/3".
class WarningWindow final : public QDialog {
public:
    enum class Kind { Short, Long };

    explicit WarningWindow(Kind kind, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;

private:
    QLabel* m_message = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace core
