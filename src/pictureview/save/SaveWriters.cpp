// The writers of one output file and the image-size check of the dialogs.

#include "core/alerts/Alerts.h"
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/save/SaveDialogs.h"
#include "pictureview/save/SaveEngine.h"
#include "pictureview/save/SaveFiles.h"
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/Emitra.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/MFPEXIFManager.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/listora/Listora.h"

#include <QDateTime>
#include <QImageReader>

namespace pictureview::save {

using platform::FSSpec;
using platform::OSErr;

namespace {

// Writes the file or PDF page that one queue record asks for, and checks picture sizes for the
// save dialogs. mSave1File and mMailSend1File look up the picture, render its retouching into a
// work file where needed, and pass the result to a format writer or to the PDF the queue has
// already opened. The format writers convert into a temporary file and then rename it. Errors
// mostly go through failRecord, which shows them and returns userCanceledErr so that the queue
// ends the run. mValidateImageSize stands apart from this path and is meant to be asked before a
// run.
platform::PixelRect mailSizeRect(std::int32_t sizeIndex)
{
    switch (sizeIndex) {
    case 1: return {0, 0, 600, 800};
    case 2: return {0, 0, 768, 1024};
    default: return {0, 0, 480, 640};
    }
}

bool isPDFName(const FSSpec& file)
{
    // Four-character type codes have a fixed length, so the space after PDF is part of the code
    // and must stay.
    return platform::CIngesta::GetFileTypeStatic(file) == platform::FourCharCode("PDF ");
}

} // namespace

// ---- Format writers ------------------------------------------------------

OSErr SaveEngine::convertThroughTemporary(const QString& source, FSSpec& dest, const char* extension,
    const std::function<OSErr(const FSSpec&, const FSSpec&)>& write)
{
    FSSpec sourceSpec;
    if (const OSErr error = platform::mfp_File_MakeFSSpecFromPathNSStr(source, sourceSpec))
        return error;
    TemporaryFile temporary;
    // The temporary file is made in the destination's own folder, so the last step is a rename
    // within one folder and not a copy across volumes. The final name appears only once the
    // conversion has succeeded.
    if (const OSErr error = temporary.create(dest.parent, extension))
        return error;
    if (const OSErr error = write(sourceSpec, temporary.spec()))
        return error;
    return temporary.renameTo(dest);
}

OSErr SaveEngine::mExe_SaveJPEG(const QString& source, FSSpec& dest)
{
    return convertThroughTemporary(source, dest, ".jpg", &platform::CEmitra::ConvertFile);
}

OSErr SaveEngine::mExe_SaveTIFF(const QString& source, FSSpec& dest)
{
    return convertThroughTemporary(source, dest, ".tif", &platform::CEmitra::ConvertFile);
}

OSErr SaveEngine::mExe_SavePICT(const QString& source, FSSpec& dest)
{
    return convertThroughTemporary(source, dest, ".pct", &platform::CEmitra::ConvertFile);
}

OSErr SaveEngine::mExe_SavePDF(const QString& source, FSSpec& dest, bool searchable, std::int32_t regCode)
{
    return convertThroughTemporary(source, dest, ".pdf", [&](const FSSpec& from, const FSSpec& to) {
        // A source that is a PDF already is converted directly, so searchable and regCode have no
        // effect on it; other sources are built into a one-page export with both settings.
        if (isPDFName(from))
            return platform::CEmitra::ConvertFile(from, to);
        return platform::CEmitra::ExportToPDF({from}, to, searchable, regCode);
    });
}

// Writes a PDF from a complete list of sources in one go, unlike the queue, which adds a page per
// step. Without addFileSpec the new file is renamed to dest; with it, the new pages are an
// intermediate that gets joined to a copy of that PDF.
OSErr SaveEngine::mExe_SaveMultiPDF(
    const std::vector<FSSpec>& sources, FSSpec& dest, bool searchable, std::int32_t regCode, const FSSpec* addFileSpec)
{
    TemporaryFile newPages;
    if (const OSErr error = newPages.create(dest.parent, ".pdf"))
        return error;
    if (const OSErr error = platform::CEmitra::ExportToPDF(sources, newPages.spec(), searchable, regCode))
        return error;
    if (!addFileSpec)
        return newPages.renameTo(dest);
    // The user's PDF is never touched: the pages go into a copy of it.
    return AppendIntoCopy(*addFileSpec, newPages.spec(), dest);
}

OSErr SaveEngine::mExe_SaveAddMultiPDF(const FSSpec& newPages, FSSpec& dest)
{
    // The PDF to extend is read from the dialog's preview when the run finishes, so the path must
    // still be set by then. If it is empty, the error makes finishMultiPDF keep the new pages as a
    // file of their own.
    const QString sourcePDF = SavePDFDialogPort::shared().previewController().sourcePDFPath;
    if (sourcePDF.isEmpty())
        return platform::fnfErr;
    return AppendIntoCopy(FSSpec::fromPath(sourcePDF), newPages, dest);
}

// Renders trim, rotation and mirroring into a file in the work folder. A picture a.jpg from
// elsewhere becomes a.jpg there, while an a.jpg that already lies in the work folder becomes
// RT_a.jpg. A null trim stands for a default TrimRatio.
OSErr SaveEngine::mSaveMakeWorkingRetouchedFile(const FSSpec& source, FSSpec& dest, const platform::TrimRatio* trim,
    bool thumbnail, std::int32_t rotateKind, bool reverseH, bool reverseV)
{
    FSSpec working {WorkFolder(), source.name};
    // A picture that lives in the work folder itself is never rewritten.
    if (working.path() == source.path())
        working.name = "RT_" + source.name;
    const OSErr error = platform::Emitra::exportRetouchedFileFromFSSpec(
        source, trim ? *trim : platform::TrimRatio {}, thumbnail, rotateKind, reverseH, reverseV, working);
    // dest is valid either way: after an error it names the untouched source. Callers that ignore
    // the return value go on with that file.
    dest = error == platform::noErr ? working : source;
    return error;
}

// ---- Record writers ------------------------------------------------------

platform::PicData* SaveEngine::pictureOf(const SaveAction& action, std::int32_t* index)
{
    // Gives a pointer into the list's own array, not a copy, so a change made through it, such as
    // clearing checked, reaches the list. Null means there is no list or the index has fallen out
    // of range, for instance because the list has shrunk since the record was made.
    platform::Listora* list = m_saveActionsPicView ? m_saveActionsPicView->mGetListora() : nullptr;
    if (!list || action.picIndex < 0 || action.picIndex >= list->numOfPicDataHEntry())
        return nullptr;
    if (index)
        *index = action.picIndex;
    return list->getPicDataH() + action.picIndex;
}

// Returns the file to read: the original, or a rendered work copy if retouching is wanted and
// present. The view is used without a test, so call this after pictureOf has returned a picture.
// The check with 4 decides whether anything is rendered, and the check with 0 whether the stored
// trim takes part.
FSSpec SaveEngine::workingSource(const platform::PicData& picture, std::int32_t index, bool retouch)
{
    FSSpec source = FSSpec::fromPath(picture.pathNSStr);
    const platform::PicData* first = m_saveActionsPicView->mGetListora()->getPicDataH();
    if (!retouch || !platform::Listora::isRetouchImage(index, first, 4))
        return source;
    const bool trimmed = platform::Listora::isRetouchImage(index, first, 0);
    const platform::TrimRatio trim = trimmed ? picture.trimRect : platform::TrimRatio {};
    FSSpec working;
    mSaveMakeWorkingRetouchedFile(
        source, working, &trim, false, picture.quarterTurns, picture.mirrorH != 0, picture.mirrorV != 0);
    return working;
}

// Whatever the error was, the queue gets userCanceledErr: the user has seen the alert, and the
// rest of the run, including an unfinished PDF, is to be given up.
OSErr SaveEngine::failRecord(OSErr error)
{
    core::mfp_Alert_ForWriteFile(error);
    mSavingProgressSheet_FileEnd();
    return platform::userCanceledErr;
}

void SaveEngine::markSaved(const QString& sourcePath)
{
    // The current list is preferred and may differ from the one the run was built from, so the
    // picture is found by its path and not by the record's index. The first match is marked and
    // the search ends.
    platform::Listora* list = platform::Listora::currentListora();
    if (!list && m_saveActionsPicView)
        list = m_saveActionsPicView->mGetListora();
    if (!list)
        return;
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        platform::PicData& picture = list->getPicDataH()[i];
        if (picture.pathNSStr == sourcePath) {
            picture.saved = 1;
            if (m_services.redrawContent)
                m_services.redrawContent();
            return;
        }
    }
}

OSErr SaveEngine::writeJpegWithExif(const QString& source, FSSpec& dest)
{
    platform::MFPEXIFManager exif;
    // The camera model of a scan is the printer that made it.
    exif.setModelName(core::gMFPGlobal.currentModelName.toQString());
    exif.setImageSize(QSizeF(QImageReader(source).size()));
    exif.setScanDate(QDateTime::currentDateTime());
    // The user data is shared by the whole converter, so it is set just for this conversion and
    // taken away again before the error is returned. An early return between the two calls would
    // put this picture's data into later files.
    platform::CEmitra::SetUserData(exif.createUserData());
    const OSErr error = mExe_SaveJPEG(source, dest);
    platform::CEmitra::SetUserData(std::nullopt);
    return error;
}

// Writes one record in one of three ways: as a page of the open PDF, as a converted file, or as a
// plain copy from a card. userCanceledErr ends the run. A kind and mode that fit none of these
// return noErr with nothing written, so the queue moves on.
OSErr SaveEngine::mSave1File(SaveAction& action)
{
    platform::ListoraLock lock(m_saveActionsPicView ? m_saveActionsPicView->mGetListora() : nullptr);
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    const bool announce = mode >= core::kMediaDocument && mode <= core::kMediaDisk;
    const bool scanMode = mode == core::kMediaDocument || mode == core::kMediaFilm;
    std::int32_t index = 0;
    platform::PicData* picture = pictureOf(action, &index);
    if (!picture)
        return failRecord(platform::fnfErr);
    const std::filesystem::path folder = action.destDir.toStdString();
    const QString sourcePath = picture->pathNSStr;

    if (action.fileKind == kKindMultiPDF || action.fileKind == kKindAddPDF) {
        // This name is just for the progress sheet; the page goes into the PDF that openMultiPDF
        // has already named and opened.
        QString shown;
        if (const OSErr error = FreeName(folder, action.saveName.toQString(), ".pdf", shown))
            return failRecord(error);
        if (announce)
            mSavingProgressSheet_FileStart(shown, action.destPath);
        const FSSpec source = workingSource(*picture, index, true);
        if (const OSErr error = platform::CEmitra::ExportToMultiPDFBody(source))
            return failRecord(error);
        // The page counts as saved once the whole PDF sits under its name.
        m_pagesToMarkSaved.push_back(sourcePath);
        // False from the sheet means the user canceled; the queue then discards the PDF together
        // with the pages added so far.
        return mSavingProgressSheet_FileEnd() ? platform::noErr : platform::userCanceledErr;
    }

    FSSpec written;
    if (action.fileKind == kKindPDF || scanMode) {
        // Depends on the order of the kinds: JPEG, TIFF and PICT pass, as does a single PDF, and a
        // later kind is skipped without an error.
        if (action.fileKind != kKindPDF && action.fileKind > kKindPICT)
            return platform::noErr;
        QString name;
        if (const OSErr error = FreeName(folder, action.saveName.toQString(), ExtensionForKind(action.fileKind), name))
            return failRecord(error);
        if (announce)
            mSavingProgressSheet_FileStart(name, action.destPath);
        // Retouching is rendered in the two scan modes only, so a single PDF made from a card or
        // disk picture uses the file as it is. Pages of a multi-page PDF are rendered in every
        // mode.
        const FSSpec source = workingSource(*picture, index, scanMode);
        written = FSSpec {folder, name.toStdString()};
        OSErr error = platform::noErr;
        switch (action.fileKind) {
        case kKindJPEG: error = writeJpegWithExif(source.qpath(), written); break;
        case kKindTIFF: error = mExe_SaveTIFF(source.qpath(), written); break;
        case kKindPICT: error = mExe_SavePICT(source.qpath(), written); break;
        default: error = mExe_SavePDF(source.qpath(), written, action.searchable != 0, action.regCode); break;
        }
        if (error)
            return failRecord(error);
    } else if (mode == core::kMediaMemoryCard) {
        // Card pictures are copied as they are.
        QString name = action.uniName;
        // Works on a copy of uniName, so the record keeps the picture's own name while the copy on
        // disk gets the name settled here.
        if (const OSErr error = core::mfp_Util_GetSeqFileNameForMemCard(action.srcRef, action.destDirRef, name))
            return failRecord(error);
        mSavingProgressSheet_FileStart(name, action.destPath);
        written = FSSpec {action.destDirRef.path(), name.toStdString()};
        if (const OSErr error = platform::mfp_File_CopyFile(action.srcRef, written))
            return failRecord(error);
    } else {
        return platform::noErr;
    }

    // The file exists by now, so it enters the history even if the user cancels at the next line.
    // In that case the picture is not marked as saved.
    if (announce)
        addItemToHistory(written.qpath(), false, false, mode);
    if (!mSavingProgressSheet_FileEnd())
        return platform::userCanceledErr;
    markSaved(sourcePath);
    return platform::noErr;
}

// Makes the copy that goes out by mail but sends nothing itself: it notes the file in writtenSpec,
// and finishFiles hands the noted files over at the end. Pages of a PDF take the same way as in
// mSave1File, without being noted for marking as saved. addedFiles is only counted up, so the
// caller must set it first.
OSErr SaveEngine::mMailSend1File(SaveAction& action, std::int32_t& addedFiles)
{
    platform::ListoraLock lock(m_saveActionsPicView ? m_saveActionsPicView->mGetListora() : nullptr);
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    std::int32_t index = 0;
    platform::PicData* picture = pictureOf(action, &index);
    if (!picture)
        return failRecord(platform::fnfErr);
    const std::filesystem::path folder = action.destDir.toStdString();

    if (action.fileKind == kKindMultiPDF) {
        QString shown;
        if (const OSErr error = FreeName(folder, action.saveName.toQString(), ".pdf", shown))
            return failRecord(error);
        if (mode >= core::kMediaDocument && mode <= core::kMediaDisk)
            mSavingProgressSheet_FileStart(shown, action.destPath);
        const FSSpec source = workingSource(*picture, index, true);
        if (const OSErr error = platform::CEmitra::ExportToMultiPDFBody(source))
            return failRecord(error);
        return mSavingProgressSheet_FileEnd() ? platform::noErr : platform::userCanceledErr;
    }

    FSSpec sourceSpec;
    if (const OSErr error = platform::mfp_File_MakeFSSpecFromPathNSStr(picture->pathNSStr, sourceSpec))
        return failRecord(error);
    bool asPDF = action.fileKind == kKindPDF;
    // Attachments are either JPEG or PDF. If TIFF was asked for, a PDF source stays a PDF and
    // another picture becomes a JPEG; the choice is written back, so the record names the kind
    // really made.
    if (action.fileKind != kKindJPEG && action.fileKind != kKindPDF) {
        asPDF = isPDFName(sourceSpec);
        action.fileKind = asPDF ? kKindPDF : kKindJPEG;
    }
    const char* extension = asPDF ? ".pdf" : ".jpg";
    QString name;
    if (const OSErr error = FreeName(folder, action.saveName.toQString(), extension, name))
        return failRecord(error);
    mSavingProgressSheet_FileStart(name, action.destPath);

    const platform::PicData* first = m_saveActionsPicView->mGetListora()->getPicDataH();
    const bool retouched = platform::Listora::isRetouchImage(index, first, 4);
    const platform::TrimRatio trim =
        platform::Listora::isRetouchImage(index, first, 0) ? picture->trimRect : platform::TrimRatio {};
    FSSpec source = sourceSpec;
    std::optional<FSSpec> reduced;
    // Retouching comes before the reduction, because the trim has to be applied to the full
    // picture and the size limit to what is left of it. The reduced file is an intermediate in the
    // work folder, still to be written under its final name.
    if (action.changeSize) {
        QString workName;
        if (const OSErr error = FreeName(WorkFolder(), QStringLiteral("MAIL_WK"), extension, workName))
            return failRecord(error);
        reduced = FSSpec {WorkFolder(), workName.toStdString()};
        FSSpec toReduce = sourceSpec;
        if (retouched)
            mSaveMakeWorkingRetouchedFile(sourceSpec, toReduce, &trim, false, picture->quarterTurns,
                picture->mirrorH != 0, picture->mirrorV != 0);
        // A sizeIndex of 1 gives the bounds 600 and 800, 2 gives 768 and 1024, and any other value
        // falls back to 480 and 640.
        if (const OSErr error = platform::CEmitra::ResizeFile(toReduce, *reduced, mailSizeRect(action.sizeIndex))) {
            // This attachment is dropped; the others still go out.
            picture->checked = 0;
            // With forMail cleared, finishFiles passes this record over. The error goes back as it
            // is, not through failRecord, since userCanceledErr would end the run for the other
            // attachments too.
            action.forMail = 0;
            core::mfp_Alert_ForWriteFile(error);
            return error;
        }
        source = *reduced;
    } else if (retouched) {
        mSaveMakeWorkingRetouchedFile(
            sourceSpec, source, &trim, false, picture->quarterTurns, picture->mirrorH != 0, picture->mirrorV != 0);
    }

    FSSpec written {folder, name.toStdString()};
    const OSErr error = asPDF ? mExe_SavePDF(source.qpath(), written, action.searchable != 0, action.regCode)
                              : mExe_SaveJPEG(source.qpath(), written);
    // Removed before the error is looked at, so the intermediate goes after a failed write as
    // well.
    if (reduced)
        platform::mfp_File_Delete_Ten_Second(*reduced);
    if (error)
        return failRecord(error);
    if (action.mailerKind == -1)
        ++addedFiles;
    // Set only after a good write, since a non-empty name here is what makes finishFiles attach
    // the file. If the user cancels on the next lines, the run ends and the copy is not sent.
    action.writtenSpec = written;
    addItemToHistory(written.qpath(), true, false, mode);
    return mSavingProgressSheet_FileEnd() ? platform::noErr : platform::userCanceledErr;
}

// ---- The size check of the dialogs ---------------------------------------

bool SaveEngine::mValidateImageSize(
    PicGridModel* view, std::int32_t fileKind, QWidget* dialog, bool* pdfHighCompression, bool* pdfDetailSetting)
{
    // Both options start as allowed, and the outputs are set before the first return, so a missing
    // or empty list gives true with both options on.
    bool highCompression = true;
    bool detail = true;
    if (pdfHighCompression)
        *pdfHighCompression = true;
    if (pdfDetailSetting)
        *pdfDetailSetting = true;
    platform::Listora* list = view ? view->mGetListora() : nullptr;
    if (!list)
        return true;
    platform::ListoraLock lock(list);
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    const bool pdfKind = fileKind >= kKindPDF && fileKind <= kKindAddPDF;
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        platform::PicData& picture = list->getPicDataH()[i];
        if (!picture.checked || picture.status != platform::PicData::kValid || picture.pathNSStr.isNull())
            continue;
        // The file entries are filled in on first need and stay in the list, so this check changes
        // the pictures, also for kinds that have no size limit.
        if (picture.fileSpec.isNone())
            picture.fileSpec = FSSpec::fromPath(picture.pathNSStr);
        if (picture.altFileSpec.isNone())
            picture.altFileSpec = FSSpec::fromPath(picture.pathNSStr);
        platform::PixelRect rect;
        // Scans are measured by their trimmed area, since that is what gets written; in other
        // modes the size of the file counts.
        const OSErr error = (mode == core::kMediaDocument || mode == core::kMediaFilm)
            ? platform::CIngesta::GetTrimmingRect(picture.fileSpec, picture.trimRect, rect)
            : platform::CIngesta::GetFileInfoFromFSSpec(picture.fileSpec, &rect, nullptr, nullptr);
        // A picture whose size cannot be read is passed over and does not block the save.
        if (error)
            continue;
        // The limit is inclusive: a width of 4095 passes and 4096 is refused. Height is not
        // limited for this kind.
        if (fileKind == kKindPICT && rect.width() > 4095) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, dialog);
            return false;
        }
        if (!pdfKind)
            continue;
        // Either side may be the one that is too long: 10500 by 10500 passes, 10501 by 100 does
        // not. The first such picture ends the check, and the outputs keep what the pictures
        // before it have left there.
        if (rect.width() > 10500 || rect.height() > 10500) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR4_MSG_4"), {}, dialog);
            return false;
        }
        // Once a picture refuses an option, the option stays refused.
        if (highCompression && m_services.pdfHighCompressionAvailable &&
            !m_services.pdfHighCompressionAvailable(picture.fileSpec))
            highCompression = false;
        if (detail && m_services.checkResolutionAvailable && !m_services.checkResolutionAvailable(picture.fileSpec))
            detail = false;
        // Written after each picture, so the outputs hold the result so far. If three pictures
        // answer yes, no and yes, the value goes true, false, false, and the third is not even
        // asked.
        if (pdfHighCompression)
            *pdfHighCompression = highCompression;
        if (pdfDetailSetting)
            *pdfDetailSetting = detail;
    }
    return true;
}

} // namespace pictureview::save
