// The picture-view manager's hand-off of the checked pictures to other
// applications (editing, OCR, PDF editing, disc labels, photo and album
// printing), and checking or unchecking a whole grid.
#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "pdfedit/PdfEditServices.h"
#include "pictureview/AppServices.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/HandOffPages.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/mfpPicViewManageDetailSupport.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/pdf/CPDFImport.h"
#include "platform/kickora/Kickora.h"
#include "platform/listora/Listora.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <filesystem>

namespace pictureview {

using namespace detailsupport;
using platform::ApplInfo;
using platform::CIngesta;
using platform::Listora;
using platform::ListoraLock;
using platform::PicData;

namespace {

// The hand-off copies made by the manager's save engine.
class SaveEngineHandOff final : public HandOffFiles {
public:
    // An empty type list goes on as a null pointer, which the save engine reads as keeping the
    // source's own extension. A filled list lets it choose an extension that matches the receiver.
    bool mSetupAESendFile2(const platform::FSSpec& source, platform::FSSpec& forSendFile,
        const platform::TrimRatio* trimRatio, std::int32_t rotateKind, bool reverseH, bool reverseV,
        const std::vector<platform::OSType>& supportTypes) override
    {
        return mfpPicViewManage::shared().saveEngine().mSetupAESendFile2(source, forSendFile, trimRatio, rotateKind,
            reverseH, reverseV, supportTypes.empty() ? nullptr : &supportTypes);
    }
};

const platform::OSType kPdfType = platform::FourCharCode("PDF ");
const platform::OSType kJpegType = platform::FourCharCode("JPEG");
// The most checked pictures one hand-off takes. Both users compare with greater than, so 999 pass
// and 1000 are refused.
constexpr std::int32_t kMaxHandOff = 999;

// In these two modes the editing hand-offs skip their file-type checks, and photo and album
// printing send prepared copies, with trim, rotation and mirroring passed along, instead of the
// files themselves.
bool ScanModes()
{
    const std::int32_t mode = core::gMFPGlobal.MediaMode;
    return mode == core::kMediaDocument || mode == core::kMediaFilm;
}

// The purpose's application by name; a purpose without one is named by
// what it does, so that the message that nothing serves it reads right.
QString ApplName(std::int32_t purpose)
{
    const platform::Kickora* launcher = core::gMFPGlobal.launcher;
    const QString name = launcher ? launcher->getLaunchAppl_Code2InstallName(purpose) : QString();
    // With no launcher or an empty install name the purpose number goes into the string key, so
    // purpose 3 looks up IDS_DETAIL_PURPOSE_3.
    return name.isEmpty() ? platform::LocalizedString(QStringLiteral("IDS_DETAIL_PURPOSE_%1").arg(purpose)) : name;
}

// Today's subfolder of the automatic save folder may be used (it need not
// exist yet); the check shows its own alert when not.
bool TodayFolderUsable()
{
    const QString path =
        core::gMFPGlobal.autoSaveDir.pathNSStr + QLatin1Char('/') + platform::mfp_File_TodaySubDirName();
    return core::mfp_Util_CheckFilePath(path, false, nullptr);
}

// Calls `visit` with each checked valid record of the list in order until it answers NO.
template <typename Visit> void ForEachCheckedValid(Listora* list, Visit visit)
{
    // Without a list or records nothing is visited, so a flag that the caller's lambda sets keeps
    // its starting value. Callers choose that value to suit the empty case.
    if (!list || !list->getPicDataH())
        return;
    // The lock covers the whole walk, visits included. The records pointer is fetched under it and
    // must not be kept by a visitor after the walk.
    ListoraLock lock(list);
    PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
        if (records[i].checked && records[i].isValid() && !visit(records[i]))
            return;
    }
}

// Asks by the file reference first and by the path string when that gives 0, so a record whose
// reference yields no type can still be recognised by its path.
platform::OSType FileTypeOf(const PicData& record)
{
    const platform::OSType type = CIngesta::GetFileTypeStatic(record.fileSpec);
    return type ? type : CIngesta::GetFileTypeStatic(record.pathNSStr.toStdString());
}

bool AnyCheckedValidOfType(Listora* list, platform::OSType type)
{
    bool found = false;
    ForEachCheckedValid(list, [&](const PicData& record) {
        // The flag is overwritten at each visit, so the walk has to stop on the first match. If it
        // went on, a later picture of another type would turn the answer back to NO.
        found = FileTypeOf(record) == type;
        return !found;
    });
    return found;
}

bool DefaultPrinterExists()
{
    return !QPrinterInfo::defaultPrinterName().isEmpty();
}

} // namespace

// Runs its checks in order and shows one alert for the first that fails: nothing checked,
// application not usable, too many pictures, picture depth too low. With needsAllInfo set the
// application checks are skipped, so the caller can look at the filled-in information and choose
// another route itself. A null view is refused here, which lets callers use the view freely after
// a YES.
bool mfpPicViewManage::mGetAndValidateApplication(
    PicGridModel* view, ApplInfo* applInfomation, std::int32_t purposeID, bool needsAllInfo)
{
    Listora* list = view ? view->mGetListora() : nullptr;
    const std::int32_t checked = view ? view->mGetNumOfCheckedItem() : 0;
    if (!list || !list->getPicDataH() || checked <= 0) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
        return false;
    }
    ApplInfo scratch;
    // The lookup and the later checks need a place for the information even when the caller wants
    // none back.
    ApplInfo& info = applInfomation ? *applInfomation : scratch;
    const platform::Kickora* launcher = core::gMFPGlobal.launcher;
    // An entry alone is not enough: the lookup must succeed, alisH must be non-zero and the
    // application's file must exist. Each missing part leads to the same alert below.
    const bool found =
        launcher && launcher->getLaunchApplInfo(purposeID, &info) && info.alisH != 0 && info.spec.exists();
    const QString name = ApplName(purposeID);

    if (!needsAllInfo) {
        if (!found) {
            FormatAlert(QStringLiteral("IDS_ERROR7_MSG_30"), name);
            return false;
        }
        if (info.bVersionInvalid == 1) {
            FormatAlert(QStringLiteral("IDS_ERROR9_MSG_12"), name, name);
            return false;
        }
        // A single picture passes whatever the application supports; from two on it must accept
        // several files at once.
        if (checked > 1 && !info.supportPluralFiles) {
            FormatAlert(QStringLiteral("IDS_ERROR7_MSG_4"), name);
            return false;
        }
    }
    // This limit also holds when needsAllInfo skipped the block above. It applies only to
    // applications that take several files.
    if (checked > kMaxHandOff && info.supportPluralFiles) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_11"));
        return false;
    }

    ListoraLock lock(list);
    PicData* records = list->getPicDataH();
    for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
        PicData& record = records[i];
        if (!record.checked)
            continue;
        // The alternate reference is written into the record itself, so it stays filled in after
        // this check. A record with neither a reference name nor a path has nothing to measure and
        // is passed over.
        if (record.altFileSpec.name.empty() && !record.pathNSStr.isEmpty())
            record.altFileSpec = platform::FileRef::fromPath(record.pathNSStr);
        if (record.altFileSpec.name.empty())
            continue;
        // A depth that cannot be read gives nothing to compare: that picture is not refused.
        std::int16_t depth = 0;
        if (CIngesta::GetImageDepth(record.altFileSpec, depth) != platform::noErr)
            continue;
        // The application's value is the lowest depth it accepts: with 8, a picture of depth 1 is
        // refused while depths 8 and 24 pass. One refused picture stops the whole hand-off.
        if (info.supportedBitSample > depth) {
            FormatAlert(QStringLiteral("IDS_ERROR9_MSG_2"), name);
            return false;
        }
    }
    return true;
}

// The common route of editing, OCR and disc labels: folder check, application check, the file-type
// rule of the purpose, then the launch controller. The view is used without a null test after
// mGetAndValidateApplication, because that call has already refused a null one.
void mfpPicViewManage::detailEditHandOff(PicGridModel* view, std::int32_t purpose, std::int32_t controlType)
{
    if (!TodayFolderUsable())
        return;
    ApplInfo info;
    if (!mGetAndValidateApplication(view, &info, purpose))
        return;
    Listora* list = view->mGetListora();
    if (purpose == platform::kPurposeDiscLabel) {
        // Disc labels have a type rule only for memory card and disk modes, where the checked
        // valid pictures must all be JPEG. In other modes they go on without a type check.
        const std::int32_t mode = core::gMFPGlobal.MediaMode;
        if (mode == core::kMediaMemoryCard || mode == core::kMediaDisk) {
            bool allJpeg = true;
            ForEachCheckedValid(list, [&](const PicData& record) {
                // The walk ends at the first picture that is not a JPEG, which keeps the flag at
                // NO. One TIFF among ten JPEGs is enough to refuse them all.
                allJpeg = CIngesta::GetFileTypeStatic(record.fileSpec) == kJpegType;
                return allJpeg;
            });
            if (!allJpeg) {
                FormatAlert(QStringLiteral("IDS_ERROR9_MSG_4"), ApplName(purpose));
                return;
            }
        }
    } else if (!ScanModes() && AnyCheckedValidOfType(list, kPdfType)) {
        // Reached for purposes other than disc labels, outside the document and film modes, when
        // at least one checked valid picture is a PDF.
        FormatAlert(QStringLiteral("IDS_ERROR9_MSG_41"), ApplName(purpose));
        return;
    }
    StartHandOff(view, info, controlType);
}

// The last argument tells the launch controller which kind of hand-off this is: 0 for editing, 1
// for OCR, 2 for PDF editing and 3 for disc labels.
void mfpPicViewManage::mAct_EditEdit(PicGridModel* view)
{
    detailEditHandOff(view, platform::kPurposeImageEdit, 0);
}

// Retouching shares the editing purpose and control type, so a change to mAct_EditEdit applies to
// both.
void mfpPicViewManage::mAct_EditRetouch(PicGridModel* view)
{
    mAct_EditEdit(view);
}

void mfpPicViewManage::mAct_EditOCR(PicGridModel* view)
{
    detailEditHandOff(view, platform::kPurposeOCR, 1);
}

void mfpPicViewManage::mAct_PrintCDR(PicGridModel* view)
{
    detailEditHandOff(view, platform::kPurposeDiscLabel, 3);
}

// The receiver is found by the pdf extension and not by a purpose, so mGetAndValidateApplication
// is not used, and the checks for an empty selection and for the limit are made here. The limit
// holds without regard to what the application supports.
void mfpPicViewManage::mAct_EditPDF(PicGridModel* view)
{
    if (!TodayFolderUsable())
        return;
    Listora* list = view ? view->mGetListora() : nullptr;
    const std::int32_t checked = view ? view->mGetNumOfCheckedItem() : 0;
    if (!list || !list->getPicDataH() || checked <= 0) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
        return;
    }
    if (checked > kMaxHandOff) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_11"));
        return;
    }
    const QString pdfApplication = core::mfp_Util_GetAppNameByExtention("pdf");
    // Only a null name counts as having no application for PDF; an empty string that is not null
    // would go on.
    if (pdfApplication.isNull()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR12_MSG_1"));
        return;
    }
    // Outside the scan modes each checked valid picture must be a PDF and must pass
    // PDFQueryOriginal. The first that fails shows its own alert and ends the walk, so the user
    // sees one alert at most.
    if (!ScanModes()) {
        bool refused = false;
        ForEachCheckedValid(list, [&](const PicData& record) {
            if (CIngesta::GetFileTypeStatic(record.fileSpec) != kPdfType) {
                FormatAlert(QStringLiteral("IDS_ERROR9_MSG_43"), pdfApplication);
                refused = true;
            } else if (!platform::CPDFImport::PDFQueryOriginal(record.fileSpec)) {
                core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_SAVEPDF_MSG_26"));
                refused = true;
            }
            return !refused;
        });
        if (refused)
            return;
    }
    // No purpose was looked up, so the application information goes along in its default state.
    StartHandOff(view, ApplInfo {}, 2);
}

// The files photo and album printing hand over, in list order: the pictures
// themselves, or in the scan modes their prepared copies. A PDF stops with
// the format alert naming `applName`; answers NO then.
bool mfpPicViewManage::detailPhotoPrintPaths(PicGridModel* view, const QString& applName, QStringList& paths) const
{
    // The view is used without a null test: both callers come here only after
    // mGetAndValidateApplication has accepted it. The PDF check runs in every mode and before the
    // first copy is prepared, so a refusal leaves no copies behind.
    Listora* list = view->mGetListora();
    if (AnyCheckedValidOfType(list, kPdfType)) {
        FormatAlert(QStringLiteral("IDS_ERROR9_MSG_41"), applName);
        return false;
    }
    const bool scanModes = ScanModes();
    // Another preparer when one is installed; the manager's own save engine otherwise.
    SaveEngineHandOff ownHandOff;
    // The reference may point at the local object above, which therefore has to live until the
    // walk below has ended.
    HandOffFiles& handOff = HandOffFiles::installed() ? *HandOffFiles::installed() : ownHandOff;
    std::vector<platform::OSType> types;
    // Only prepared copies need the receiver's types. Zero entries are dropped, and if none remain
    // the manager's own engine keeps each source's extension.
    if (scanModes && core::gMFPGlobal.launcher) {
        ApplInfo info;
        if (core::gMFPGlobal.launcher->getLaunchApplInfo(platform::kPurposePhotoPrint, &info))
            for (platform::OSType type : info.supportedFileTypes)
                if (type)
                    types.push_back(type);
    }
    ForEachCheckedValid(list, [&](const PicData& record) {
        if (!scanModes) {
            if (!record.pathNSStr.isEmpty())
                paths.push_back(record.pathNSStr);
            return true;
        }
        const platform::FSSpec source =
            record.fileSpec.isNone() ? platform::FileRef::fromPath(record.pathNSStr) : record.fileSpec;
        platform::FSSpec prepared;
        // A full trim rectangle is passed as null. The save engine takes any non-null trim as a
        // request to retouch, so passing it would rewrite a picture that could simply be copied.
        const bool trimmed = !record.trimRect.isFull();
        // A picture whose copy cannot be prepared is left out and the walk goes on. The list can
        // thus be shorter than the selection, and callers test it for being empty.
        if (handOff.mSetupAESendFile2(source, prepared, trimmed ? &record.trimRect : nullptr, record.quarterTurns,
                record.mirrorH, record.mirrorV, types))
            paths.push_back(prepared.qpath());
        return true;
    });
    return true;
}

// Prints through the external application when it is enabled and otherwise through the program's
// own print panel. Validation is asked with needsAllInfo set, since a missing application must not
// stop the second route.
void mfpPicViewManage::mAct_PrintYaki(PicGridModel* view, const void* /*cCasheObj*/)
{
    // Here the day folder matters only in disk mode, whereas detailEditHandOff checks it in each
    // mode.
    if (core::gMFPGlobal.MediaMode == core::kMediaDisk && !TodayFolderUsable())
        return;
    ApplInfo info;
    if (!mGetAndValidateApplication(view, &info, platform::kPurposePhotoPrint, true))
        return;
    const QString applName = info.enable ? ApplName(platform::kPurposePhotoPrint)
                                         : platform::LocalizedString(QStringLiteral("IDS_GOAL1_MSG_8"));
    QStringList paths;
    if (!detailPhotoPrintPaths(view, applName, paths))
        return;
    if (paths.isEmpty()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
        return;
    }
    if (info.enable) {
        // Photo printing passes 4 and album printing 0. Any result but noErr shows the same alert
        // as an application that was not found.
        if (core::gMFPGlobal.launcher->launchQPXEx(4, paths) != platform::noErr)
            FormatAlert(QStringLiteral("IDS_ERROR7_MSG_30"), applName);
        return;
    }
    // A callback set in m_detail answers in place of the system's printer query. The question
    // arises only on the panel route; the external application is started without it.
    const bool printer = m_detail.hasDefaultPrinter ? m_detail.hasDefaultPrinter() : DefaultPrinterExists();
    if (!printer) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR6_MSG_1"));
        return;
    }
    // The grid model has no window of its own: the dialog hangs on the active main window.
    if (pdfedit::PrintPanelService* print = pdfedit::PrintPanelService::installed())
        print->openPanelWithFiles(paths, true, core::MFPMainWindow::currentActiveWindow());
}

// Takes the same paths as mAct_PrintYaki but does not look at the enable flag and has no print
// panel to turn to, so the launcher is its one way out.
void mfpPicViewManage::mAct_PrintAlbum(PicGridModel* view)
{
    if (core::gMFPGlobal.MediaMode == core::kMediaDisk && !TodayFolderUsable())
        return;
    ApplInfo info;
    if (!mGetAndValidateApplication(view, &info, platform::kPurposePhotoPrint))
        return;
    const QString applName = ApplName(platform::kPurposePhotoPrint);
    QStringList paths;
    if (!detailPhotoPrintPaths(view, applName, paths))
        return;
    if (paths.isEmpty()) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
        return;
    }
    if (core::gMFPGlobal.launcher->launchQPXEx(0, paths) != platform::noErr)
        FormatAlert(QStringLiteral("IDS_ERROR7_MSG_30"), applName);
}

platform::OSErr mfpPicViewManage::mSendOpenDocumentToFinder(
    const std::vector<platform::FSSpec>& docs, std::int32_t numDocs)
{
    platform::OSErr result = platform::noErr;
    // The count is held between 0 and the number of documents: 3 documents with numDocs 5 give 3,
    // and numDocs -1 gives 0, which answers noErr without opening anything.
    const std::size_t count = std::min<std::size_t>(docs.size(), std::size_t(std::max(numDocs, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        result = platform::CheckExists(docs[i]);
        // A missing file is passed over and the remaining ones are still opened.
        if (result != platform::noErr)
            continue;
        // The desktop's opener, with the absolute path as its one argument.
        const QString path = QString::fromStdString(std::filesystem::absolute(docs[i].path()).string());
        // A YES here means that the opener was started, not that the desktop managed to open the
        // file.
        if (!QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
            result = platform::fnfErr;
    }
    return result;
}

// Records that are already checked or not valid are skipped, so the browser is told only of newly
// checked pictures and a grid with nothing to change is not redrawn.
void mfpPicViewManage::mAct_AllSelect(PicGridModel* view)
{
    Listora* list = view ? view->mGetListora() : nullptr;
    if (!list || !list->getPicDataH())
        return;
    bool changed = false;
    BrowserServices* browser = BrowserServices::installed();
    {
        ListoraLock lock(list);
        PicData* records = list->getPicDataH();
        for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
            PicData& record = records[i];
            if (record.checked || !record.isValid())
                continue;
            record.checked = 1;
            list->path(i);
            // Only a null tooltip is asked for; an empty but non-null text counts as present.
            if (record.toolTipText.isNull())
                view->mSetToolTipToData(records, i);
            if (browser)
                browser->addImageToSelectedImageView(record);
            changed = true;
        }
    }
    // Redraw draws at once by default, so it waits until the block above has released the list.
    if (changed)
        Redraw(view);
}

// Unlike mAct_AllSelect this clears each record and reports it to the browser whether or not it
// was checked or valid. Any non-empty grid is redrawn.
void mfpPicViewManage::mAct_AllUnselect(PicGridModel* view)
{
    Listora* list = view ? view->mGetListora() : nullptr;
    if (!list || !list->getPicDataH())
        return;
    BrowserServices* browser = BrowserServices::installed();
    {
        ListoraLock lock(list);
        PicData* records = list->getPicDataH();
        for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
            records[i].checked = 0;
            list->path(i);
            // Removal identifies the picture by its path, while adding hands over the whole
            // record.
            if (browser)
                browser->removeImageFromSelectedImageView(records[i].pathNSStr);
        }
    }
    if (list->numOfItems() > 0)
        Redraw(view);
}

} // namespace pictureview
