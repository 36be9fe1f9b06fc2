// The files handed to other applications and written by a push scan.

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/save/SaveDialogs.h"
#include "pictureview/save/SaveEngine.h"
#include "pictureview/save/SaveFiles.h"
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/Emitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/listora/Listora.h"

#include <QFileInfo>

namespace pictureview::save {

using platform::FSSpec;
using platform::OSErr;

namespace {

// The text after the last dot, without the dot and in its original case: a.tar.gz gives gz, and a
// name with no dot gives an empty string. Callers compare it without regard to case.
QString extensionOf(const FSSpec& file)
{
    const QString name = QString::fromStdString(file.name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A dot in first place does not start an extension here, so .jpg stays whole, while a.b.jpg gives
// a.b. This keeps the base name from becoming empty for such files.
QString stemOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? name : name.left(dot);
}

// A null and an empty type list mean the same: the source keeps its extension and is not converted
// for the receiver's sake.
QString wantedExtension(const FSSpec& source, const std::vector<platform::OSType>* types)
{
    if (types && !types->empty())
        return QString::fromStdString(platform::CIngesta::GetMatchExtention(source, *types));
    return extensionOf(source);
}

// Any non-null trim counts, even one that covers the full picture, so callers pass null when there
// is nothing to cut.
bool needsRetouch(const platform::TrimRatio* trim, std::int32_t rotateKind, bool reverseH, bool reverseV)
{
    return trim || rotateKind != 0 || reverseH || reverseV;
}

// Writes `source` into `target`'s folder under `target`'s name: retouched
// when asked (then in the wanted format), copied when the format stays, else
// converted. `target` then names the file; on failure nothing is left.
OSErr writeHandOff(const FSSpec& source, FSSpec& target, bool retouch, const platform::TrimRatio* trim,
    std::int32_t rotateKind, bool reverseH, bool reverseV, bool sameFormat, bool forceConvert = false)
{
    // The output is built under a temporary name in the target's own folder. The last step is then
    // a rename within that folder, and the target name is taken only once the content is complete.
    TemporaryFile output;
    // ConvertFile is given no format apart from the two files, so the temporary file has to bear
    // the target's extension from the start.
    const QString extension = QLatin1Char('.') + extensionOf(target);
    if (const OSErr error = output.create(target.parent, extension.toUtf8().constData()))
        return error;
    OSErr error = platform::noErr;
    if (retouch) {
        if (sameFormat) {
            error = platform::Emitra::exportRetouchedFileFromFSSpec(
                source, trim ? *trim : platform::TrimRatio {}, false, rotateKind, reverseH, reverseV, output.spec());
        } else {
            // The retouched picture keeps its format; the receiver wants another.
            TemporaryFile retouched;
            // The intermediate file goes to the work folder under the source's extension. A
            // rotated TIFF meant for a JPEG receiver is written here as TIFF and then converted
            // into the output.
            error = retouched.create(WorkFolder(), (QLatin1Char('.') + extensionOf(source)).toUtf8().constData());
            if (!error)
                error = platform::Emitra::exportRetouchedFileFromFSSpec(source, trim ? *trim : platform::TrimRatio {},
                    false, rotateKind, reverseH, reverseV, retouched.spec());
            // Each step runs only while no error has occurred, so the first failure is the one
            // reported.
            if (!error)
                error = platform::CEmitra::ConvertFile(retouched.spec(), output.spec());
        }
    } else if (sameFormat && !forceConvert) {
        // A plain copy is enough only when there is nothing to retouch, the format stays and the
        // caller has not forced a conversion.
        error = output.copyFrom(source);
    } else {
        error = platform::CEmitra::ConvertFile(source, output.spec());
    }
    if (error)
        return error;
    return output.renameTo(target);
}

} // namespace

// The variant decides folder and base name: 1 and 4 use today's folder, 2 and 3 the qpx folder; 1
// and 2 are named IMG, 3 keeps the source's stem and 4 takes that of nameFile. Variant 4 with
// nameFile Trip.tif, source scan.jpg and no types asks for a free name from Trip and .jpg. An
// empty result means failure, and the two out parameters are then left untouched.
QString SaveEngine::sendFileName(int variant, const FSSpec& source, const FSSpec* nameFile,
    const std::vector<platform::OSType>* types, QString* folderOut, QString* extensionOut)
{
    const QString extension = wantedExtension(source, types);
    if (variant == 1 || variant == 4) {
        // The callback has to run before todayDir is read below. A missing callback counts as a
        // failure, just as a NO from it does.
        if (!m_services.resolveOrvelloDir || !m_services.resolveOrvelloDir(true))
            return {};
    }
    const QString folder =
        (variant == 1 || variant == 4) ? core::gMFPGlobal.todayDir.pathNSStr : core::gMFPGlobal.qpxDir.pathNSStr;
    if (folder.isEmpty())
        return {};
    QString base;
    switch (variant) {
    case 1:
    case 2: base = TextOf(QStringLiteral("IMG")); break;
    case 3: base = stemOf(QString::fromStdString(source.name)); break;
    default: base = stemOf(QString::fromStdString(nameFile ? nameFile->name : source.name)); break;
    }
    QString name;
    // FreeName answers with an error code, so a non-zero value means that no name was found.
    if (FreeName(folder.toStdString(), base, QLatin1Char('.') + extension, name))
        return {};
    if (folderOut)
        *folderOut = folder;
    if (extensionOut)
        *extensionOut = extension;
    return name;
}

// The four name queries and setupSendFile share sendFileName, but a name asked for here is not
// passed on: the set-up call works out its own when it runs.
QString SaveEngine::mGetAESendFileName(const FSSpec& source, const std::vector<platform::OSType>* types)
{
    return sendFileName(1, source, nullptr, types, nullptr, nullptr);
}

QString SaveEngine::mGetAESendFileName2(const FSSpec& source, const std::vector<platform::OSType>* types)
{
    return sendFileName(2, source, nullptr, types, nullptr, nullptr);
}

QString SaveEngine::mGetAESendFileName3(const FSSpec& source, const std::vector<platform::OSType>* types)
{
    return sendFileName(3, source, nullptr, types, nullptr, nullptr);
}

QString SaveEngine::mGetAESendFileName4(
    const FSSpec& source, const FSSpec& nameFile, const std::vector<platform::OSType>* types)
{
    return sendFileName(4, source, &nameFile, types, nullptr, nullptr);
}

// Finds the name, checks the source, writes the file and only then sets sendFile, so on failure
// the caller's reference is unchanged. A missing name or source answers NO without an alert from
// here, while a write error shows one.
bool SaveEngine::setupSendFile(int variant, const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio* trim,
    std::int32_t rotateKind, bool reverseH, bool reverseV, const std::vector<platform::OSType>* types,
    const FSSpec* nameFile)
{
    QString folder;
    QString extension;
    const QString name = sendFileName(variant, source, nameFile, types, &folder, &extension);
    if (name.isEmpty() || platform::CheckExists(source) != platform::noErr)
        return false;
    // Only variants 1 and 2 apply trim, rotation and mirroring; 3 and 4 hand over the whole
    // picture.
    const bool retouch = (variant == 1 || variant == 2) && needsRetouch(trim, rotateKind, reverseH, reverseV);
    // Formats are compared by extension alone, ignoring case. JPG and jpg are the same and lead to
    // a copy, but jpeg and jpg differ and lead to a conversion.
    const bool sameFormat = extension.compare(extensionOf(source), Qt::CaseInsensitive) == 0;
    FSSpec target {folder.toStdString(), name.toStdString()};
    if (const OSErr error = writeHandOff(source, target, retouch, trim, rotateKind, reverseH, reverseV, sameFormat)) {
        core::mfp_Alert_ForWriteFile(error);
        return false;
    }
    sendFile = target;
    return true;
}

bool SaveEngine::mSetupAESendFile(const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio* trim,
    std::int32_t rotateKind, bool reverseH, bool reverseV, const std::vector<platform::OSType>* types)
{
    return setupSendFile(1, source, sendFile, trim, rotateKind, reverseH, reverseV, types, nullptr);
}

bool SaveEngine::mSetupAESendFile2(const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio* trim,
    std::int32_t rotateKind, bool reverseH, bool reverseV, const std::vector<platform::OSType>* types)
{
    return setupSendFile(2, source, sendFile, trim, rotateKind, reverseH, reverseV, types, nullptr);
}

// The trim parameter is accepted but not used: this variant sends the picture uncut.
bool SaveEngine::mSetupAESendFile3(
    const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio*, const std::vector<platform::OSType>* types)
{
    return setupSendFile(3, source, sendFile, nullptr, 0, false, false, types, nullptr);
}

// sendFile is input and output at once: on entry its name supplies the stem, and on success it
// names the written file. Its old extension is dropped in favour of the one wanted for the source.
bool SaveEngine::mSetupAESendFile4(
    const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio*, const std::vector<platform::OSType>* types)
{
    // The second reference carries the name to use; the file itself is the source.
    const FSSpec nameFile = sendFile;
    return setupSendFile(4, source, sendFile, nullptr, 0, false, false, types, &nameFile);
}

// ---- Push scan ---------------------------------------------------------------

void SaveEngine::getExtTypeForPushScan(const core::ScanActionInfo& task, QString& outExt)
{
    // Document types 3 and 4 use the index stored for the feeder, the others the ordinary one.
    const bool feeder = core::gMFPGlobal.pushScanDocType == 3 || core::gMFPGlobal.pushScanDocType == 4;
    std::int32_t index = feeder ? task.curSpportFileID_ADF : task.curSpportFileID;
    // A stored index outside the list means the first type.
    if (index < 0 || index > 5 || index >= std::int32_t(task.supportFileTypes.size()))
        index = 0;
    // An index of -1 or 7 has become 0 by now, and entry 0 is read without a further test, so the
    // task must hold at least one type.
    const platform::OSType type = task.supportFileTypes[std::size_t(index)];
    // A type outside these four leaves outExt as it came in. The callers pass an empty string, so
    // the file name is then formed without an extension.
    if (type == platform::FourCharCode("JPEG"))
        outExt = QStringLiteral(".jpg");
    else if (type == platform::FourCharCode("TIFF"))
        outExt = QStringLiteral(".tif");
    else if (type == platform::FourCharCode("PICT"))
        outExt = QStringLiteral(".pct");
    else if (type == platform::FourCharCode("PDF "))
        outExt = QStringLiteral(".pdf");
}

// The result names a folder and not a file; callers add the file name themselves.
OSErr SaveEngine::getNewFSSpec(const core::ScanActionInfo& task, FSSpec& outSpec)
{
    QString folder = task.folderSpec.qpath();
    if (task.makeTodayDir) {
        platform::FSRef ref;
        if (const OSErr error = platform::mfp_File_CreateTodaySubDir(0, folder, folder, ref))
            return error;
    }
    // This test follows the making of the day folder, so it covers the task's own folder and the
    // subfolder alike.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return platform::fnfErr;
    outSpec = FSSpec::fromPath(folder);
    return platform::noErr;
}

namespace {

// Used when no currentPushScanTask callback is set. The task is returned by value because the
// preferences it comes from are local to this function.
std::optional<core::ScanActionInfo> storedPushScanTask()
{
    core::PushScanPref pref;
    if (!core::PrinterSettings().mGetCurrentPushScanPref(pref, core::gMFPGlobal.currentPrinterName))
        return std::nullopt;
    const std::int32_t operation = core::gMFPGlobal.pushScanOperationID;
    // The ID is used as an array index below, so a value outside the known operations gives no
    // task.
    if (operation < 0 || operation >= core::kNumPushOperations)
        return std::nullopt;
    return pref.pushScanInfo[0][std::size_t(operation)];
}

// The task's file name when it may name a file, else the localised "IMG".
QString pushScanBaseName(const core::ScanActionInfo& task)
{
    const QString name = task.fileName.toQString();
    return IsTypedFileName(name) ? name : TextOf(QStringLiteral("IMG"));
}

} // namespace

QString SaveEngine::mGetAESendFileNameFromPushScan(QString& outSavePath)
{
    const std::optional<core::ScanActionInfo> task = currentPushScanTask ? currentPushScanTask() : storedPushScanTask();
    if (!task)
        return {};
    QString extension;
    getExtTypeForPushScan(*task, extension);
    FSSpec folder;
    if (getNewFSSpec(*task, folder))
        return {};
    // The path is set as soon as the folder is known, so it can be filled even when the name comes
    // back empty because no free one was found.
    outSavePath = folder.qpath();
    QString name;
    if (FreeName(folder.path(), pushScanBaseName(*task), extension, name))
        return {};
    return name;
}

// Works out task, extension, folder and name anew and does not rely on an earlier
// mGetAESendFileNameFromPushScan. sendFile changes only on success, and an alert from here appears
// only for a write error.
bool SaveEngine::mSetupAESendFileFromPushScan(const FSSpec& source, FSSpec& sendFile, const platform::TrimRatio* trim,
    std::int32_t rotateKind, bool reverseH, bool reverseV)
{
    const std::optional<core::ScanActionInfo> task = currentPushScanTask ? currentPushScanTask() : storedPushScanTask();
    if (!task || platform::CheckExists(source) != platform::noErr)
        return false;
    QString extension;
    getExtTypeForPushScan(*task, extension);
    FSSpec folder;
    if (getNewFSSpec(*task, folder))
        return false;
    QString name;
    if (FreeName(folder.path(), pushScanBaseName(*task), extension, name))
        return false;
    FSSpec target {folder.path(), name.toStdString()};
    // The push-scan extension carries its dot, which has to go before comparing: .jpg becomes jpg
    // and matches a source ending in JPG.
    const bool sameFormat = extension.mid(1).compare(extensionOf(source), Qt::CaseInsensitive) == 0;
    const bool retouch = needsRetouch(trim, rotateKind, reverseH, reverseV);
    OSErr error = platform::noErr;
    // Taken by pictures without retouching that change format or go out as .jpg. A TIFF that stays
    // TIFF and any retouched picture use the other branch.
    if (!retouch && (!sameFormat || extension == QLatin1String(".jpg"))) {
        // A JPEG is converted even from a JPEG, so that it carries the scan's EXIF.
        MFPExifListManager& exifList = MFPExifListManager::sharedMFPExifListManager();
        const platform::MFPEXIFManager* exif = exifList.currentExifData();
        // The user data is set on CEmitra itself and not passed with the file, so it has to be in
        // place before the conversion starts.
        platform::CEmitra::SetUserData(exif ? std::optional(exif->createUserData()) : std::nullopt);
        error = writeHandOff(source, target, false, nullptr, 0, false, false, sameFormat, true);
        // Cleared before the error is tested, so that a failed write does not leave this scan's
        // data to be picked up by the next conversion.
        platform::CEmitra::SetUserData(std::nullopt);
        if (exif)
            exifList.setCurrentExifDataAtItemID(-1);
    } else {
        error = writeHandOff(source, target, retouch, trim, rotateKind, reverseH, reverseV, sameFormat);
    }
    // Both branches meet here, so a write error shows one alert whichever way the file was made.
    if (error) {
        core::mfp_Alert_ForWriteFile(error);
        return false;
    }
    sendFile = target;
    return true;
}

// Tells whether a checked valid picture has the asked type and, given a list, collects the
// distinct types in the order met. The list's size on entry is its capacity: with four places,
// checked JPEG, PDF and JPEG pictures give JPEG, PDF, 0, 0. An empty list collects nothing.
bool SaveEngine::mQueryIncludeFileType(
    PicGridModel* view, platform::OSType checkFileType, std::vector<platform::OSType>* typeList)
{
    if (typeList)
        std::fill(typeList->begin(), typeList->end(), platform::OSType(0));
    platform::Listora* list = view ? view->mGetListora() : nullptr;
    if (!list)
        return false;
    bool found = false;
    std::size_t filled = 0;
    for (std::int32_t i = 0; i < list->numOfPicDataHEntry(); ++i) {
        const platform::PicData& picture = list->getPicDataH()[i];
        if (!picture.checked || picture.status != platform::PicData::kValid)
            continue;
        // The path stands in when the record has no file reference, as in the photo printing
        // hand-off.
        const FSSpec file = picture.fileSpec.isNone() ? FSSpec::fromPath(picture.pathNSStr) : picture.fileSpec;
        const platform::OSType type = platform::CIngesta::GetFileTypeStatic(file);
        if (type == checkFileType) {
            found = true;
            // With no list to fill, the first match settles the answer; otherwise the walk must go
            // on to collect the remaining types.
            if (!typeList)
                return true;
        }
        // Only the entries filled so far are searched, so the zeros from clearing do not count as
        // types already found. Once the list is full further types are dropped, but the asked type
        // is still looked for.
        if (typeList && filled < typeList->size() &&
            std::find(typeList->begin(), typeList->begin() + std::ptrdiff_t(filled), type) ==
                typeList->begin() + std::ptrdiff_t(filled))
            (*typeList)[filled++] = type;
    }
    return found;
}

} // namespace pictureview::save
