#pragma once

#include "core/alerts/MessageDlgLayout.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace core {

// The program's message panel: a message and two buttons whose titles the
// caller chooses, run application-modally; and a text-only panel that
// callers hang on a window as a sheet while something runs.
class mfpMessageDlgDelegate final : public QObject {
public:
    // Answers whether the button may end the panel.
    using VetoFunc = std::function<bool()>;

    explicit mfpMessageDlgDelegate(QObject* parent = nullptr);
    ~mfpMessageDlgDelegate() override;

    // The instance (the one created last), or null.
    static mfpMessageDlgDelegate* sharedMessageDlg();

    // Shows `message` with the right-hand title `okTitle` and the left-hand
    // title `cancelTitle` (null: the panel's own titles) and answers 1 when
    // the right-hand button ended the panel, 0 for the left-hand one (Escape
    // and closing the panel count as the left-hand button). A veto function
    // answering false keeps the panel open.
    int mStart(QObject* unused, const QString& message, const QString& okTitle = {}, const QString& cancelTitle = {},
        VetoFunc okFunc = {}, VetoFunc cancelFunc = {});
    void ok();
    void cancel();

    // The text-only panel, with `text` as its text unless `text` is null.
    QDialog* sheetPanel(const QString& text = {});

    QDialog* mDialog() const;

private:
    class Panel;

    void awakeFromNib();

    Panel* m_dialog = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
    QLabel* mMessage = nullptr;
    VetoFunc mOkFunc;
    VetoFunc mCancelFunc;
    QPointer<QDialog> mSheetPanel;
    QLabel* mSheetText = nullptr;
};

} // namespace core
