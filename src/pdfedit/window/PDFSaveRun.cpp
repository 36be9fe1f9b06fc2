/*
 * Runs one save from request to result. The GUI thread's start() raises the progress sheet and
 * launches a worker; the worker walks the pages and sends each write and each progress step back
 * to the GUI thread, waiting for both. The outcome gathers in m_result, which complete() emits
 * once the worker has ended. Only the stop flag is shared outside these hand-overs, so it is
 * atomic.
 */
#include "pdfedit/window/PDFSaveRun.h"

#include "core/alerts/ProgressSheet.h"
#include "core/alerts/Sheet.h"
#include "pdfedit/window/SaveNaming.h"
#include "platform/foundation/SafeFile.h"
#include "uikit/TitleBarButtons.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

namespace pdfedit {
namespace {

constexpr Qt::WindowFlags kTitleButtons =
    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// Uses the sheet that is already current, otherwise one made on first need, kept for the life of
// the process and reused by later saves.
core::mfpProgressSheetDelegate& progressSheet()
{
    if (core::mfpProgressSheetDelegate* sheet = core::mfpProgressSheetDelegate::currentSheetDelegate())
        return *sheet;
    static auto* own = new core::mfpProgressSheetDelegate();
    return *own;
}

QVariantList writerList(const std::vector<PDFSavePage>& pages)
{
    QVariantList list;
    for (const PDFSavePage& page : pages)
        list.push_back(QVariantMap {{QStringLiteral("path"), page.path}, {QStringLiteral("page"), page.page},
            {QStringLiteral("rotate"), page.angle}});
    return list;
}

// The folder's own result code when it is missing or cannot be written.
platform::OSErr folderError(const QString& folder)
{
    // Asked only after the temporary folder could not be made; a folder that exists and looks
    // writable still gives ioErr.
    const QFileInfo info(folder);
    if (!info.isDir())
        return platform::dirNFErr;
    if (!info.isWritable())
        return platform::permErr;
    return platform::ioErr;
}

} // namespace

PDFSaveRun::PDFSaveRun(PDFWriter writer, QObject* parent)
    : QObject(parent)
    , m_writer(std::move(writer))
{
    qRegisterMetaType<PDFSaveResult>();
}

PDFSaveRun::~PDFSaveRun()
{
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

platform::OSErr PDFSaveRun::writeNewPDF(const PDFWriter& writer, const QString& folder, const QString& name,
    const QVariantList& pages, const PDFWriterOptions& options, QString& written)
{
    // A private folder beside the destination holds the file until it is complete.
    QTemporaryDir temporary(QDir(folder).filePath(QStringLiteral(".orvello-pdf-XXXXXX")));
    // The draft lies inside the destination folder, so the final step is a plain rename and not a
    // copy. The temporary folder is removed on every return, along with a draft that was not
    // renamed.
    if (!temporary.isValid())
        return folderError(folder);
    const QString draft = temporary.filePath(QStringLiteral("page.pdf"));
    if (!writer(draft, pages, options)) {
        QFile::remove(draft);
        return platform::ioErr;
    }
    for (;;) {
        const QString target = makeSequenceFilename(QDir(folder).filePath(name));
        const platform::OSErr error = platform::RenameNoReplace(draft.toStdString(), target.toStdString());
        // The name was free when chosen but may be taken before the rename; only this error
        // repeats the search, any other ends it.
        if (error == platform::dupFNErr)
            continue; // taken meanwhile: the next free name
        if (error == platform::noErr)
            written = target;
        return error;
    }
}

void PDFSaveRun::start(const PDFSaveRequest& request)
{
    if (isRunning())
        return;
    m_cancel = false;
    m_result = PDFSaveResult {};
    m_result.pages = request.pages;
    sheetStart(request.kind == 3 ? int(request.pages.size()) : 1);
    // The request is captured by copy because the caller's may be gone while the worker runs. The
    // flag, result and sheet are set up first, as the worker relies on them at once.
    m_worker = std::thread([this, request] { work(request); });
}

void PDFSaveRun::onGuiThread(const std::function<void()>& call)
{
    // Must be called from the worker: on the GUI thread this connection would wait for itself. The
    // wait also keeps the caller's locals valid for lambdas that capture them by reference.
    QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void PDFSaveRun::work(PDFSaveRequest request)
{
    auto writeOne = [&](const std::vector<PDFSavePage>& pages) {
        const QVariantList list = writerList(pages);
        onGuiThread([&] {
            progressSheet().mSetSubPrompt1(QDir(request.folder).filePath(request.name));
            QString written;
            const platform::OSErr error =
                writeNewPDF(m_writer, request.folder, request.name, list, request.options, written);
            // Later pages are still tried after a failure, so only the first error is kept while
            // the path follows the last success.
            if (error != platform::noErr && m_result.error == platform::noErr)
                m_result.error = error;
            if (error == platform::noErr)
                m_result.path = written;
        });
        // A second hand-over gives the event loop a turn between writing and asking whether to go
        // on.
        onGuiThread([&] {
            if (!sheetStep())
                m_cancel = true;
        });
    };
    if (request.kind == 3) {
        for (const PDFSavePage& page : request.pages) {
            writeOne({page});
            if (m_cancel)
                break;
        }
    } else if (request.kind == 4) {
        writeOne(request.pages);
    }
    // Queued without waiting, since complete() joins this thread and a blocking call would leave
    // each waiting for the other.
    QMetaObject::invokeMethod(
        this, [this] { complete(); }, Qt::QueuedConnection);
}

void PDFSaveRun::complete()
{
    // Joining first makes isRunning() false before `finished` is emitted.
    if (m_worker.joinable())
        m_worker.join();
    sheetEnd();
    m_result.cancelled = m_cancel;
    Q_EMIT finished(m_result);
}

void PDFSaveRun::sheetStart(int steps)
{
    core::mfpProgressSheetDelegate& sheet = progressSheet();
    sheet.mInit(QStringLiteral(" "), 0, steps - 1, 0);
    sheet.mSetSubPrompt1(QStringLiteral(" "));
    sheet.mSetSubPrompt2(QStringLiteral(" "));
    core::BeginSheet(sheet.mGetDialog(), m_window, [&sheet] { sheet.mAct_End(); });
    // The window may not be closed while the sheet hangs on it.
    uikit::SetTitleBarButtons(m_window, kTitleButtons, false);
    m_sheetShown = true;
}

bool PDFSaveRun::sheetStep()
{
    return progressSheet().mProgress(1);
}

void PDFSaveRun::sheetEnd()
{
    if (!m_sheetShown)
        return;
    core::EndSheet(progressSheet().mGetDialog());
    uikit::SetTitleBarButtons(m_window, kTitleButtons, true);
    m_sheetShown = false;
}

} // namespace pdfedit
