/*
 * Builds the message panel on first request and then reuses it, with text set earlier kept in
 * m_message until the label exists, and paints a plain white view.
 */
#include "scanning/ScanningDlog.h"

#include <QDialog>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace scanning {

mfpScanningDlogDelegate::mfpScanningDlogDelegate(QObject* parent)
    : QObject(parent)
{
}

mfpScanningDlogDelegate::~mfpScanningDlogDelegate()
{
    // The dialog is created without a parent, so nothing else in this class frees it; a QPointer
    // already null makes this a no-op.
    delete mDialog.data();
}

void mfpScanningDlogDelegate::mInit(const QString& text)
{
    m_message = text;
    if (mMessage)
        mMessage->setText(text);
}

QDialog* mfpScanningDlogDelegate::mGetDialog()
{
    if (!mDialog) {
        mDialog = new QDialog;
        mDialog->setWindowFlag(Qt::Sheet);
        auto* layout = new QVBoxLayout(mDialog);
        mMessage = new QLabel(m_message, mDialog);
        mMessage->setWordWrap(true);
        layout->addWidget(mMessage);
    }
    return mDialog;
}

void mfpScanningDlogDelegate::mAct_End()
{
    if (mDialog)
        mDialog->hide();
}

mfpScanGuideView::mfpScanGuideView(QWidget* parent)
    : Hideable(parent)
{
    if (parent)
        rememberSuperview();
}

void mfpScanGuideView::paintEvent(QPaintEvent* event)
{
    // Filling only the event's rectangle limits the work to the area being repainted.
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}

} // namespace scanning
