/*
 * Carries presets from the picture actions to a dialog and the user's choices back. Each port is
 * one shared object with a fixed order of use: the setters and mInitDlog fill `detail` and
 * `prepared`, mStartDialog runs the dialog and returns 1 for OK, and then the getters read
 * `answers`. Starting or preparing a port does not clear its answers, so they are meaningful only
 * after a 1. The ports share this shape and differ in the options they carry.
 */
#pragma once

// The save, PDF and mail dialogs and the EXIF list as the picture actions
// see them: each records what it was prepared with and, when started, runs
// the program's real dialog through its `runner` (installed at start-up) and
// takes its answers back; without a runner (in tests) it answers from
// `answers` as `script` says. The save-as-PDF dialog's runner also takes back
// its page strip's order and chosen PDF. The EXIF list is a placeholder
// awaiting its subsystem: nothing installs its runner yet.

#include "pictureview/save/MFPExifListManager.h"
#include "platform/classic/PascalString.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace pictureview::save {

// The option values every save and mail dialog is preset with.
struct DetailSettings {
    std::int32_t jpegQuality = 0;
    std::int32_t pdfQuality = 0;
    std::int32_t pdfCorrection = 0;
    // Comes from the `available` argument of mSetDetailSettingParam, not from the dialog.
    bool pdfQualityAvailable = false;
    // Has a setter of its own; setting the quality values leaves it as it is.
    bool detailAvailable = true;
};

// What a placeholder dialog does when it is started: its answer (1 OK) and
// an optional check that runs as its OK button would, before it closes.
struct DialogScript {
    // The default 0 is not OK, so an unscripted dialog counts as cancelled.
    int result = 0;
    std::function<void()> beforeClose;
    int timesStarted = 0;

    int run()
    {
        // Counted first, so beforeClose already sees this start included.
        ++timesStarted;
        // Calling an empty std::function would throw.
        if (beforeClose)
            beforeClose();
        // Read after beforeClose, which can therefore still change the result.
        return result;
    }
};

// Save dialog for document and film scans, the one save dialog that is given a list of file kinds
// to offer.
class SavePCDialogPort {
public:
    static SavePCDialogPort& shared()
    {
        // Created at first use and then shared by all callers, so a runner installed once serves
        // every later start.
        static SavePCDialogPort dialog;
        return dialog;
    }

    // Replaced as a whole by mInitDlog, so no preset of an earlier opening remains.
    struct Prepared {
        QString name;
        QString destDir;
        std::vector<std::int32_t> fileKinds;
        std::int32_t fileKind = 0;
        bool saveTo = false;
        bool launchDoc = false;
        bool searchable = false;
        std::int32_t regCode = 0;
        // Only passed through to the dialog; the port neither owns it nor looks into it.
        const void* view = nullptr;
        QString title;
    };
    // mInitDlog leaves these alone, so after a cancelled dialog they can still hold earlier
    // choices.
    struct Answers {
        QString sigName;
        std::int32_t kind = 0;
        bool createTodayDir = false;
        bool launchDoc = false;
        bool searchable = false;
        std::int32_t regCode = 0;
        std::int32_t jpegQuality = 0;
        std::int32_t pdfQuality = 0;
        std::int32_t pdfCorrection = 0;
        QString destPath;
    };

    void mSetDetailSettingParam(std::int32_t jpeg, std::int32_t pdfQuality, std::int32_t correction, bool available)
    {
        // The whole struct is replaced, so detailAvailable is handed back in; left out, it would
        // return to its default, true.
        detail = {jpeg, pdfQuality, correction, available, detail.detailAvailable};
    }
    void mSetDetailSettingAvailable(bool available) { detail.detailAvailable = available; }
    void mInitDlog(const QString& name, const QString& destDir, std::int32_t numFileKinds, const std::int32_t* kinds,
        std::int32_t fileKind, bool saveTo, bool launchDoc, bool searchable, std::int32_t regCode, const void* view,
        const QString& title)
    {
        // The kinds are copied, so the caller's array is needed only during this call, but it must
        // hold at least numFileKinds values. Values are matched to fields by position: reordering
        // Prepared would swap neighbours of the same type unnoticed.
        prepared = {name, destDir, std::vector<std::int32_t>(kinds, kinds + numFileKinds), fileKind, saveTo, launchDoc,
            searchable, regCode, view, title};
    }
    void setShowNoSaveAlert(bool show) { showNoSaveAlert = show; }
    void mSetShowExifAlert(bool show) { showExifAlert = show; }
    int mStartDialog() { return runner ? runner(*this) : script.run(); }

    QString mGetSigName() const { return answers.sigName; }
    std::int32_t mGetKind() const { return answers.kind; }
    bool mGetCreateTodayDirFlag() const { return answers.createTodayDir; }
    bool mGetLaunchApplCBFlag() const { return answers.launchDoc; }
    bool mGetSearchable() const { return answers.searchable; }
    std::int32_t mGetPDFRegCode() const { return answers.regCode; }
    std::int32_t mGetJPEGQuality() const { return answers.jpegQuality; }
    std::int32_t mGetPDFQuality() const { return answers.pdfQuality; }
    std::int32_t mGetPDFCorrection() const { return answers.pdfCorrection; }
    QString mGetDestPath() const { return answers.destPath; }

    DetailSettings detail;
    Prepared prepared;
    // These two flags lie outside `prepared`, so mInitDlog does not reset them.
    bool showNoSaveAlert = false;
    bool showExifAlert = false;
    // Gets the port by reference and so can write the answers in place; its return value alone
    // tells OK from cancel.
    std::function<int(SavePCDialogPort&)> runner;
    DialogScript script;
    Answers answers;
};

// Save dialog for memory cards. It carries only a folder and two flags, so mAct_SaveStd settles
// kind, base name and text search by itself.
class SaveCardDialogPort {
public:
    static SaveCardDialogPort& shared()
    {
        static SaveCardDialogPort dialog;
        return dialog;
    }

    struct Prepared {
        QString destDir;
        bool saveTo = false;
        bool launchDoc = false;
        const void* view = nullptr;
    };
    struct Answers {
        QString destPath;
        bool createTodayDir = false;
        bool launchDoc = false;
    };

    void mInitDlog(const QString& destDir, bool saveTo, bool launchDoc)
    {
        // Set one by one because the view is not known yet; it arrives with mStartDialog.
        prepared.destDir = destDir;
        prepared.saveTo = saveTo;
        prepared.launchDoc = launchDoc;
    }
    int mStartDialog(const void* view)
    {
        // Must come before the start, since the runner can read it from `prepared`.
        prepared.view = view;
        return runner ? runner(*this) : script.run();
    }
    QString mGetDestPath() const { return answers.destPath; }
    bool mGetCreateTodayDirFlag() const { return answers.createTodayDir; }
    bool mGetLaunchApplCBFlag() const { return answers.launchDoc; }

    Prepared prepared;
    std::function<int(SaveCardDialogPort&)> runner;
    DialogScript script;
    Answers answers;
};

// The PDF save dialog's page strip: one entry per page in page order, each a
// map whose "itemID" is the picture index, and the PDF to append to.
struct PageOrderController {
    // The order of the entries is the page order: itemIDs 2, 0, 1 make the picture with index 2
    // the first page.
    QVariantList dataArray;
    QString sourcePDFPath;
};

// Save dialog for PDFs. It returns two names, of which mAct_SavePDF picks one by the kind.
class SavePDFDialogPort {
public:
    static SavePDFDialogPort& shared()
    {
        static SavePDFDialogPort dialog;
        return dialog;
    }

    struct Prepared {
        QString name;
        QString destDir;
        // Set when just one picture is checked.
        bool noMultiPDF = false;
        std::int32_t fileKind = 0;
        bool saveTo = false;
        bool launchDoc = false;
        bool searchable = false;
        std::int32_t regCode = 0;
    };
    struct Answers {
        // 3 is kKindPDF, one PDF per picture, and holds until a runner or a test sets another
        // kind.
        std::int32_t kind = 3;
        QString sigName;
        QString fileName;
        QString destPath;
        bool createTodayDir = false;
        bool launchDoc = false;
        bool searchable = false;
        std::int32_t regCode = 0;
        std::int32_t pdfQuality = 0;
        std::int32_t pdfCorrection = 0;
        // When false, mAct_SavePDF gives CEmitra 0 in place of pdfQuality.
        bool pdfQualityAvailable = false;
    };

    void mSetDetailSettingParam(std::int32_t pdfQuality, std::int32_t pdfCorrection, bool available)
    {
        // The fields are set singly, so jpegQuality and detailAvailable keep their values.
        detail.pdfQuality = pdfQuality;
        detail.pdfCorrection = pdfCorrection;
        detail.pdfQualityAvailable = available;
    }
    void mSetDetailSettingAvailable(bool available) { detail.detailAvailable = available; }
    void mInitDlog(const QString& name, const QString& destDir, bool noMultiPDF, std::int32_t fileKind, bool saveTo,
        bool launchDoc, bool searchable, std::int32_t regCode)
    {
        // Filled by position, with several bools side by side, so arguments and fields must keep
        // the same order.
        prepared = {name, destDir, noMultiPDF, fileKind, saveTo, launchDoc, searchable, regCode};
    }
    int mStartDialog() { return runner ? runner(*this) : script.run(); }

    std::int32_t mGetKind() const { return answers.kind; }
    QString mGetSigName() const { return answers.sigName; }
    QString mGetFileName() const { return answers.fileName; }
    QString mGetDestPath() const { return answers.destPath; }
    bool mGetCreateTodayDirFlag() const { return answers.createTodayDir; }
    bool mGetLaunchApplCBFlag() const { return answers.launchDoc; }
    bool mGetSearchable() const { return answers.searchable; }
    std::int32_t mGetPDFRegCode() const { return answers.regCode; }
    std::int32_t mGetPDFQuality() const { return answers.pdfQuality; }
    std::int32_t mGetPDFCorrection() const { return answers.pdfCorrection; }
    bool mGetPDFQualityAvailable() const { return answers.pdfQualityAvailable; }
    // Returns a reference, so changes made through it stay in the port after the dialog has
    // closed.
    PageOrderController& previewController() { return preview; }

    DetailSettings detail;
    Prepared prepared;
    std::function<int(SavePDFDialogPort&)> runner;
    DialogScript script;
    Answers answers;
    PageOrderController preview;
};

// The mail dialog's answers (both mail dialogs).
struct MailAnswers {
    QString fileName;
    QString destPath;
    // -1 means no choice; mAct_Mail then keeps the stored size settings.
    std::int32_t changeFileSize = -1;
    // Used only when changeFileSize is not -1.
    std::int32_t fileSize = -1;
    bool searchable = false;
    std::int32_t regCode = 0;
    // -1 means that the files are saved without going to a mailer.
    std::int32_t mailerKind = -1;
    std::int32_t jpegQuality = 0;
    std::int32_t pdfQuality = 0;
    std::int32_t pdfCorrection = 0;
    bool pdfQualityAvailable = false;
    // Only the dialog for scans has a getter for this; the default 0 is kKindJPEG.
    std::int32_t fileKind = 0;
};

// Mail dialog for scans, whose file kind is still open, so it also carries the kind, the text
// search and the PDF settings.
class MailSendDialogPort {
public:
    static MailSendDialogPort& shared()
    {
        static MailSendDialogPort dialog;
        return dialog;
    }

    struct Prepared {
        QString name;
        QString destDir;
        std::int32_t fileKind = 0;
        bool noMultiPDF = false;
        bool noJpeg = false;
        std::int32_t fileSize = 0;
        // mAct_Mail passes false to both mail dialogs, as it makes a day's subfolder anyway.
        bool saveTo = false;
        std::int32_t changeFileSize = 0;
        bool searchable = false;
        std::int32_t regCode = 0;
        const void* view = nullptr;
        QString title;
    };

    void mSetDetailSettingParam(std::int32_t jpeg, std::int32_t pdfQuality, std::int32_t correction, bool available)
    {
        // Hands detailAvailable back in, because the assignment replaces the whole struct.
        detail = {jpeg, pdfQuality, correction, available, detail.detailAvailable};
    }
    void mSetDetailSettingAvailable(bool available) { detail.detailAvailable = available; }
    void mInitDlog(const QString& name, const QString& destDir, std::int32_t fileKind, bool noMultiPDF, bool noJpeg,
        std::int32_t fileSize, bool saveTo, std::int32_t changeFileSize, bool searchable, std::int32_t regCode,
        const void* view, const QString& title)
    {
        // Filled by position; fileSize and changeFileSize have the same type, so the compiler
        // would not notice an exchange.
        prepared = {name, destDir, fileKind, noMultiPDF, noJpeg, fileSize, saveTo, changeFileSize, searchable, regCode,
            view, title};
    }
    int mStartDialog() { return runner ? runner(*this) : script.run(); }

    QString mGetFileName() const { return answers.fileName; }
    QString mGetDestPath() const { return answers.destPath; }
    std::int32_t mGetChangeFileSize() const { return answers.changeFileSize; }
    std::int32_t mGetFileSize() const { return answers.fileSize; }
    bool mGetSearchable() const { return answers.searchable; }
    std::int32_t mGetPDFRegCode() const { return answers.regCode; }
    std::int32_t mGetMailerKind() const { return answers.mailerKind; }
    std::int32_t mGetJPEGQuality() const { return answers.jpegQuality; }
    std::int32_t mGetPDFQuality() const { return answers.pdfQuality; }
    std::int32_t mGetPDFCorrection() const { return answers.pdfCorrection; }
    bool mGetPDFQualityAvailable() const { return answers.pdfQualityAvailable; }
    std::int32_t mGetFileKind() const { return answers.fileKind; }

    DetailSettings detail;
    Prepared prepared;
    std::function<int(MailSendDialogPort&)> runner;
    DialogScript script;
    MailAnswers answers;
};

// Mail dialog for pictures that already are JPEG or PDF files. It asks for no file kind, and the
// caller uses -1 for it.
class MailSendNonJPEGDialogPort {
public:
    static MailSendNonJPEGDialogPort& shared()
    {
        static MailSendNonJPEGDialogPort dialog;
        return dialog;
    }

    struct Prepared {
        QString name;
        QString destDir;
        std::int32_t fileSize = 0;
        bool saveTo = false;
        // Preset to -1 when a PDF is among the checked files.
        std::int32_t changeFileSize = 0;
    };

    void mSetDetailSettingParam(std::int32_t jpeg, std::int32_t pdfQuality, std::int32_t correction, bool available)
    {
        detail = {jpeg, pdfQuality, correction, available, detail.detailAvailable};
    }
    void mInitDlog(
        const QString& name, const QString& destDir, std::int32_t fileSize, bool saveTo, std::int32_t changeFileSize)
    {
        prepared = {name, destDir, fileSize, saveTo, changeFileSize};
    }
    int mStartDialog() { return runner ? runner(*this) : script.run(); }

    QString mGetFileName() const { return answers.fileName; }
    QString mGetDestPath() const { return answers.destPath; }
    std::int32_t mGetChangeFileSize() const { return answers.changeFileSize; }
    std::int32_t mGetFileSize() const { return answers.fileSize; }
    std::int32_t mGetMailerKind() const { return answers.mailerKind; }
    std::int32_t mGetJPEGQuality() const { return answers.jpegQuality; }

    DetailSettings detail;
    Prepared prepared;
    std::function<int(MailSendNonJPEGDialogPort&)> runner;
    DialogScript script;
    // The type is shared with the other mail dialog, but this port has no getters for the kind,
    // the text search or the PDF values, so a runner can leave those unset.
    MailAnswers answers;
};

} // namespace pictureview::save
