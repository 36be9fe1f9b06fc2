#pragma once

#include "core/alerts/controls/HideableViews.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;

namespace scanning {

// A panel with one message that callers hang on a window as a sheet while a scan runs.
class mfpScanningDlogDelegate : public QObject {
    Q_OBJECT
public:
    explicit mfpScanningDlogDelegate(QObject* parent = nullptr);
    ~mfpScanningDlogDelegate() override;

    void mInit(const QString& text);
    QDialog* mGetDialog();
    // Did-end of the sheet: closes the panel.
    void mAct_End();
    QString message() const { return m_message; }

private:
    QString m_message;
    QPointer<QDialog> mDialog;
    QLabel* mMessage = nullptr;
};

// A view that paints itself white and can be taken out of its superview and put back.
class mfpScanGuideView final : public core::Hideable<QWidget> {
public:
    explicit mfpScanGuideView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scanning
