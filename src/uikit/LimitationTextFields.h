#pragma once

#include <QByteArray>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace uikit {

// A one-line field that keeps its text to printable ASCII within a byte limit
// while the user types; a cut beeps.
class MFPLimitationTextField : public QLineEdit {
public:
    explicit MFPLimitationTextField(QWidget* parent = nullptr);
    void setLimitByts(int limit) { _limitByts = limit; }
    // The 8-bit encoding whose bytes count (the locale's by default).
    void setEncoding(const QByteArray& encoding) { m_encoding = encoding; }
    void checkString();
    // After a change by the user: cut, keeping the caret where it belongs.
    void checkStringWithNotif();

protected:
    void changeEvent(QEvent* event) override;

private:
    int _limitByts = 0;
    QByteArray m_encoding;
};

// A multi-line view that keeps its text within a byte limit; its owner calls
// checkStringWithNotif on each change and checkString when editing ends.
class MFPLimitationTextView : public QPlainTextEdit {
public:
    explicit MFPLimitationTextView(QWidget* parent = nullptr);
    void setLimitByts(int limit) { _limitByts = limit; }
    void setEncoding(const QByteArray& encoding) { m_encoding = encoding; }
    void checkString();
    void checkStringWithNotif();
    void setEditable(bool editable);
    bool isEditable() const { return !isReadOnly(); }

private:
    int _limitByts = 0;
    QByteArray m_encoding;
};

} // namespace uikit
