#pragma once

#include "platform/classic/ResultCodes.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace pdfedit {

// One page as the writer takes it: its file, its page in a PDF (-1 for a
// picture file) and its turn in degrees.
struct PDFSavePage {
    QString path;
    int page = -1;
    float angle = 0;
};

// The PDF options the writer applies.
struct PDFWriterOptions {
    int quality = 0;
    int correction = 0;
    bool searchable = false;
    int regCode = 0;
};

// What a save writes: the pages in order into folder/name (the first free
// ".pdf" name for it), one PDF per page (kind 3, one page only) or all pages
// in one PDF (kind 4).
struct PDFSaveRequest {
    std::vector<PDFSavePage> pages;
    QString folder;
    QString name;
    int kind = 4;
    PDFWriterOptions options;
};

struct PDFSaveResult {
    bool cancelled = false;
    platform::OSErr error = platform::noErr; // the first failure, if any
    QString path; // the PDF written last; empty when none was
    std::vector<PDFSavePage> pages;
};

// The PDF writer: writes a new PDF at a path that does not exist yet from the
// page list {"path", "page", "rotate"}; false, leaving nothing, on failure.
using PDFWriter = std::function<bool(const QString& path, const QVariantList& pages, const PDFWriterOptions&)>;

// Writes the editor's pages as a PDF. A worker thread walks through the
// writer calls and progress steps and hands each to the GUI thread, waiting
// for it; it touches no widget. Every PDF is written under a temporary name
// in its folder and then given its free name, never replacing a file. The
// progress sheet hangs on `window` with its stop button; the window's
// title-bar buttons are off meanwhile. GUI thread.
class PDFSaveRun : public QObject {
    Q_OBJECT
public:
    PDFSaveRun(PDFWriter writer, QObject* parent = nullptr);
    ~PDFSaveRun() override;

    void setSheetWindow(QWidget* window) { m_window = window; }
    bool isRunning() const { return m_worker.joinable(); }
    // Starts the run; `finished` follows on the GUI thread.
    void start(const PDFSaveRequest& request);

    // One writer call on the GUI thread: the temporary file, then the free
    // name. Answers the path written or the failure.
    static platform::OSErr writeNewPDF(const PDFWriter& writer, const QString& folder, const QString& name,
        const QVariantList& pages, const PDFWriterOptions& options, QString& written);

Q_SIGNALS:
    void finished(const PDFSaveResult& result);

private:
    void work(PDFSaveRequest request);
    // Runs `call` on the GUI thread and waits for it.
    void onGuiThread(const std::function<void()>& call);
    void sheetStart(int steps);
    bool sheetStep();
    void sheetEnd();
    void complete();

    PDFWriter m_writer;
    QPointer<QWidget> m_window;
    std::thread m_worker;
    std::atomic<bool> m_cancel {false};
    bool m_sheetShown = false;
    PDFSaveResult m_result; // written by the GUI thread only
};

} // namespace pdfedit

Q_DECLARE_METATYPE(pdfedit::PDFSaveResult)
