/*
 * Asks between two scan passes whether another page follows. startDialog keeps the caller's
 * callback, shows the page count and returns at once; the answer comes later, when a button, a
 * panel event or closing the window reaches end(), which hides the sheet and calls back with 1 for
 * the next page or 0 for the end. setButtonImage ties the sheet to one task's panel event and
 * picture, and has to run before the events of that task arrive. The object constructed last is
 * the one getCurrentControl hands out.
 */
#include "oneclick/settings/SFSContinueScan.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "oneclick/OneClickCodes.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace oneclick {

namespace {

SFSContinueScan* gCurrent = nullptr;

constexpr int kFinishEvent = 112;

QPixmap picture(const QString& name, int side)
{
    QPixmap pixmap(side, side);
    // A new QPixmap has undefined pixels, so it is cleared before the image is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    uikit::Image::named(name).draw(painter, QRectF(0, 0, side, side));
    return pixmap;
}

} // namespace

SFSContinueScan::SFSContinueScan(QObject* parent)
    : QObject(parent)
{
    gCurrent = this;
    setButtonImage(-1);
}

SFSContinueScan::~SFSContinueScan()
{
    // A newer object may have registered itself since; its registration must survive this one.
    if (gCurrent == this)
        gCurrent = nullptr;
    // The dialog's parent is the main window, not this object, so it has to be deleted here. The
    // QPointer is null if the window already destroyed it.
    delete m_dialog;
}

SFSContinueScan* SFSContinueScan::getCurrentControl()
{
    return gCurrent;
}

void SFSContinueScan::setButtonImage(int oneClickKind)
{
    switch (oneClickKind) {
    case kKindPDF: m_pdfMode = 64, m_nextImage = QStringLiteral("pdf_color_32"); break;
    case kKindMonoPDF: m_pdfMode = 80, m_nextImage = QStringLiteral("pdf_mono_32"); break;
    case kKindFavoritePDF: m_pdfMode = 96, m_nextImage = QStringLiteral("pdf_okini_32"); break;
    default: m_pdfMode = kFinishEvent, m_nextImage = QStringLiteral("pdf_yomikomi_32"); break;
    }
    // Before the first build there is no button; build() then takes the picture from m_nextImage.
    if (m_next)
        m_next->setIcon(picture(m_nextImage, 32));
}

void SFSContinueScan::build(QWidget* parent)
{
    delete m_dialog;
    m_dialog = new QDialog(parent, parent ? Qt::Sheet : Qt::Dialog);
    m_dialog->setObjectName(QStringLiteral("continueScanSheet"));
    m_dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(m_dialog);
    auto* guide = new QLabel(
        platform::LocalizedString("IDS_DLG5_MSG_2") + QLatin1Char('\n') + platform::LocalizedString("IDS_DLG5_MSG_3"));
    guide->setWordWrap(true);
    layout->addWidget(guide);
    m_result = new QLabel;
    layout->addWidget(m_result);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* complete = new QPushButton(platform::LocalizedString("IDS_DLG5_MSG_6"));
    complete->setObjectName(QStringLiteral("completeButton"));
    m_next = new QPushButton(platform::LocalizedString("IDS_DLG5_MSG_5"));
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setIconSize(QSize(32, 32));
    m_next->setIcon(picture(m_nextImage, 32));
    m_next->setDefault(true);
    row->addWidget(complete);
    row->addWidget(m_next);
    layout->addLayout(row);
    connect(complete, &QPushButton::clicked, this, &SFSContinueScan::completeButton);
    connect(m_next, &QPushButton::clicked, this, &SFSContinueScan::nextButton);
    // Closing the sheet by the window system completes, as Complete does.
    connect(m_dialog, &QDialog::rejected, this, [this] { end(0); });
}

void SFSContinueScan::startDialog(int numPages, std::function<void(int)> didEnd)
{
    m_didEnd = std::move(didEnd);
    m_resultText = platform::LocalizedString("IDS_DLG5_MSG_1").arg(numPages);
    QWidget* parent = core::MFPMainWindow::currentMainWindow();
    // The sheet is reused from pass to pass, and built anew only when it is gone or the main
    // window is now a different one.
    if (!m_dialog || m_dialog->parentWidget() != parent)
        build(parent);
    m_result->setText(m_resultText);
    m_shown = true;
    m_dialog->open();
}

void SFSContinueScan::orderOut()
{
    // Cleared before hiding, so that an end() arriving meanwhile stops at its guard. The callback
    // is not called here: whoever takes the sheet down directly gets no answer.
    m_shown = false;
    if (m_dialog) {
        const QSignalBlocker blocker(m_dialog);
        m_dialog->hide();
    }
}

bool SFSContinueScan::isVisibleDialog() const
{
    return m_shown;
}

void SFSContinueScan::end(int code)
{
    if (!m_shown)
        return;
    orderOut();
    // The callback is moved out before it runs, because it may call startDialog for the next page,
    // and the callback stored there must not be wiped afterwards.
    if (auto didEnd = std::exchange(m_didEnd, {}))
        didEnd(code);
}

void SFSContinueScan::sendButtonEvent(int code)
{
    if (!m_shown)
        return;
    // Finish is tested first because m_pdfMode is also 112 when no PDF kind was set, and 112 must
    // then complete. With a mono PDF task (mode 80), 80 ends with 1, 112 ends with 0, and 64
    // brings the alert.
    if (code == kFinishEvent) {
        completeButton();
        return;
    }
    if (code == m_pdfMode) {
        nextButton();
        return;
    }
    core::mfp_Alert_StdOkAlert_ResStr(1, QStringLiteral("IDS_DLG5_MSG_4"), {}, m_dialog);
}

} // namespace oneclick
