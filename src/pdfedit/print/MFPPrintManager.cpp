/*
 * Owns the printer and the print dialog, both made on first use, and runs print jobs on them. Page
 * setup and print settings change the kept printer, and printFiles then picks a scale, optionally
 * shows the system panel and hands the pages to runJob, which draws one per file. A snapshot taken
 * before the job decides what survives it. The scaling factor is held beside the printer and
 * passed to the view separately.
 */
#include "pdfedit/print/MFPPrintManager.h"

#include "core/alerts/Alerts.h"
#include "pdfedit/print/MFPPageSetupDialog.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintView.h"
#include "platform/foundation/StringTable.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace pdfedit {

namespace {

QList<QPageSize> PaperSizes(const QPrinter& printer)
{
    QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    // A printer that reports no sizes would leave the paper box empty, so common ones are offered
    // instead.
    if (sizes.isEmpty()) {
        for (const auto id : {QPageSize::A4, QPageSize::Letter, QPageSize::Legal, QPageSize::A5, QPageSize::B5,
                 QPageSize::A3, QPageSize::Postcard, QPageSize::Prc16K})
            sizes << QPageSize(id);
    }
    return sizes;
}

} // namespace

MFPPrintManager::MFPPrintManager(DefaultPrinterCheck hasDefaultPrinter, QObject* parent)
    : QObject(parent)
    , m_hasDefaultPrinter(std::move(hasDefaultPrinter))
{
}

MFPPrintManager::~MFPPrintManager() = default;

QPrinter& MFPPrintManager::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(MFPPrintView::printJobTitle());
        // Snapshot of the settings the printer started with, which resetPrintInfo goes back to.
        m_dicForPInfo = MFPPrintSettings::from(*m_printer, m_scalingFactor);
    } else if (m_printer->printerName().isEmpty() && m_printer->outputFileName().isEmpty()) {
        // No queue existed when the printer was made: take today's default.
        m_printer->setPrinterName(QPrinterInfo::defaultPrinterName());
    }
    return *m_printer;
}

MFPPrintSettings MFPPrintManager::printInfo()
{
    return MFPPrintSettings::from(printer(), m_scalingFactor);
}

MFPPrintDialog& MFPPrintManager::dialog()
{
    // The dialog is kept after closing and reused by the next opening.
    if (!m_dialog)
        m_dialog = std::make_unique<MFPPrintDialog>(*this);
    return *m_dialog;
}

void MFPPrintManager::resetPrintInfo()
{
    // Called for its side effect: it makes the printer and the snapshot if needed, and both are
    // used next.
    printer();
    m_dicForPInfo.applyTo(*m_printer);
    m_scalingFactor = m_dicForPInfo.scalingFactor;
}

void MFPPrintManager::openPageSettingDialog()
{
    QPrinter& kept = printer();
    MFPPageSetupDialog panel(PaperSizes(kept), m_parrentWindow);
    panel.setWindowModality(Qt::WindowModal);
    panel.setValues(kept.pageLayout(), m_scalingFactor);
    // Cancel returns before anything is written, so printer and factor stay as they were.
    if (panel.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = panel.pageLayout(kept.pageLayout());
    kept.setPageSize(chosen.pageSize());
    kept.setPageOrientation(chosen.orientation());
    m_scalingFactor = panel.scalingFactor();
}

void MFPPrintManager::openPrintSettingDialog()
{
    // The panel works directly on the kept printer, so accepted choices hold for later jobs and
    // the result needs no handling.
    QPrintDialog panel(&printer(), m_parrentWindow);
    panel.setWindowModality(Qt::WindowModal);
    panel.exec();
}

void MFPPrintManager::openPanelWithFiles(const QStringList& files, bool photo, QWidget* parent)
{
    // Null means there is no run to save or end.
    dialog().openPanelWithFiles(files, photo, parent, nullptr);
}

void MFPPrintManager::openPanelWithFiles(
    const QStringList& paths, bool photo, QWidget* parent, scanning::action::PrintedRun& run)
{
    dialog().openPanelWithFiles(paths, photo, parent, &run);
}

void MFPPrintManager::endDialog()
{
    // Doesn't create a dialog merely to close it.
    if (m_dialog)
        m_dialog->close();
}

// Picks the scale from the current mode: the photo flag wins over light path 1, and anything else
// prints at 1.0.
void MFPPrintManager::printFiles(const QStringList& paths, bool showPanel)
{
    float scale = 1.0f;
    if (m_isPhotoFlag)
        scale = MFPPrintView::kScaleFit;
    else if (m_lightPath == 1)
        scale = MFPPrintView::kScaleShortSide;
    printFiles(paths, showPanel, scale);
}

void MFPPrintManager::printFiles(const QStringList& paths, bool showPanel, float scale)
{
    // Checked for each job, before the printer is touched; `printed` isn't emitted in this case,
    // nor after Cancel in the panel.
    if (!m_hasDefaultPrinter()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR6_MSG_1"));
        return;
    }
    QPrinter& kept = printer();
    // Must be taken before the panel opens, since the panel writes into the same printer.
    const MFPPrintSettings before = MFPPrintSettings::from(kept, m_scalingFactor);
    bool keep = false;
    if (showPanel) {
        QPrintDialog panel(&kept, m_parrentWindow);
        panel.setWindowModality(Qt::WindowModal);
        // One page per file, so the page range is bounded by the number of files.
        panel.setMinMax(1, static_cast<int>(paths.size()));
        panel.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
        if (panel.exec() != QDialog::Accepted) {
            before.applyTo(kept);
            return;
        }
        keep = true;
    }
    const bool success = runJob(paths, scale);
    // Panel choices are kept only after a successful job. A failed job, or one without a panel,
    // puts the earlier settings back.
    if (!(keep && success))
        before.applyTo(kept);
    Q_EMIT printed(static_cast<int>(paths.size()), success);
}

// Expects m_printer to exist, which printFiles ensures by calling printer() first. False means
// that there was nothing to print or the painter failed to begin or end.
bool MFPPrintManager::runJob(const QStringList& paths, float scale)
{
    QPrinter& kept = *m_printer;
    kept.setDocName(MFPPrintView::printJobTitle());
    int first = 1;
    int last = static_cast<int>(paths.size());
    // Clips the chosen range to the files. With five files, 2 to 9 becomes 2 to 5, and an end of 0
    // means up to the last file.
    if (kept.printRange() == QPrinter::PageRange && kept.fromPage() > 0) {
        first = std::max(first, kept.fromPage());
        last = std::min(last, kept.toPage() > 0 ? kept.toPage() : last);
    }
    // Also catches an empty list, where last is 0, before a job is started.
    if (first > last)
        return false;

    MFPPrintView view;
    view.setPrintFiles(paths);
    view.setPrintScale(scale);
    view.setPhotoFlag(m_isPhotoFlag);
    view.setLightPath(m_lightPath);
    view.setScalingFactor(m_scalingFactor);
    // In points and starting at (0, 0): only the size of the printable area is used, not its
    // offset on the paper.
    view.setBounds(QRectF(QPointF(0, 0), kept.pageLayout().paintRect(QPageLayout::Point).size()));

    // The range starts one below the first page, so pages 2 to 5 count as four steps. The null
    // label leaves out the cancel button.
    QProgressDialog progress(
        platform::LocalizedString(QStringLiteral("IDS_PRINT_PROGRESS")), QString(), first - 1, last, m_parrentWindow);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);

    QPainter painter;
    if (!painter.begin(&kept))
        return false;
    // The view draws in points, 72 to the inch; at 600 dpi the factor is 8.33, so 72 points cover
    // 600 device pixels.
    const double toDevice = kept.resolution() / 72.0;
    painter.scale(toDevice, toDevice);
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first page; another newPage there would put out a blank
        // sheet.
        if (page > first)
            kept.newPage();
        view.drawPage(painter, page);
        progress.setValue(page);
    }
    return painter.end();
}

} // namespace pdfedit
