/*
 * Decides from a task key which action a button stands for, whether it is enabled and what its
 * tool tip says. A key is first looked up in one constant table; the row's action then selects the
 * rule, and its purpose number is put to the questions in the context. The rules read program
 * state only through that context, which CurrentTaskContext fills from the global settings and the
 * launcher. Unknown keys give no action, a disabled button and an unchanged tip.
 */
#include "browser/TaskActions.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/Kickora.h"

#include <array>

namespace browser {
namespace {

constexpr int kPurposePDF = 8;

struct TaskRow {
    const char* key;
    TaskAction action;
    int purpose; // 0: none; the purpose whose application the tip names and that enables the task
};

// Keys are matched exactly, case included. A new row also needs a case in EnableTaskForKey, or its
// button stays disabled. Two rows may share a purpose, as print_Reprint and print_Album do.
constexpr std::array<TaskRow, 11> kTaskRows = {{
    {"save_PC", TaskAction::SavePC, 0},
    {"save_PDF", TaskAction::SavePDF, 0},
    {"print_Reprint", TaskAction::PrintYaki, 1},
    {"print_CDR", TaskAction::PrintCDR, 2},
    {"send_Mail", TaskAction::SendMail, 0},
    {"edit_Retouch", TaskAction::EditRetouch, 3},
    {"edit_Edit", TaskAction::EditEdit, 0},
    {"edit_OCR", TaskAction::EditOCR, 4},
    {"edit_PDF", TaskAction::EditPDF, kPurposePDF},
    {"print_Album", TaskAction::PrintAlbum, 1},
    {"edit_mendora", TaskAction::EditCorrect, 0},
}};

const TaskRow* rowForKey(const QString& actionKey)
{
    for (const TaskRow& row : kTaskRows)
        if (actionKey == QLatin1String(row.key))
            return &row;
    return nullptr;
}

// A question left unset in the context counts as a no, so a default-built context enables no task
// that depends on an application.
bool ask(const std::function<bool(int)>& question, int purpose)
{
    return question && question(purpose);
}

bool purposeEnabled(const TaskContext& context, int purpose)
{
    return ask(context.purposeConfigured, purpose) && ask(context.purposeInstalled, purpose);
}

QString purposeName(const TaskContext& context, int purpose)
{
    return context.purposeName ? context.purposeName(purpose) : QString();
}

} // namespace

std::optional<TaskAction> TaskActionForKey(const QString& actionKey)
{
    const TaskRow* row = rowForKey(actionKey);
    return row ? std::optional(row->action) : std::nullopt;
}

bool EnableTaskForKey(const QString& actionKey, const TaskContext& context)
{
    const TaskRow* row = rowForKey(actionKey);
    if (!row)
        return false;
    switch (row->action) {
    case TaskAction::SavePC: return context.areaType != 3;
    case TaskAction::SavePDF:
    // Enabled without asking about purpose 1, which serves only the tool tip for this task.
    case TaskAction::PrintYaki:
    case TaskAction::SendMail:
    case TaskAction::EditCorrect: return true;
    case TaskAction::EditEdit: return false;
    // Needs both a card or disk media mode and a PDF application; one alone is not enough.
    case TaskAction::EditPDF:
        return (context.mediaMode == core::kMediaMemoryCard || context.mediaMode == core::kMediaDisk) &&
            purposeEnabled(context, kPurposePDF);
    case TaskAction::PrintCDR:
    case TaskAction::EditRetouch:
    case TaskAction::EditOCR:
    case TaskAction::PrintAlbum: return purposeEnabled(context, row->purpose);
    }
    return false;
}

QString TaskTooltip(const QString& tipsText, const QString& actionKey, const TaskContext& context)
{
    const TaskRow* row = rowForKey(actionKey);
    if (!row)
        return tipsText;
    switch (row->action) {
    case TaskAction::PrintYaki: {
        // Only the configured question is asked here, not the installed one. If the answer is no,
        // a localised general text stands in for the name.
        const QString name =
            ask(context.purposeConfigured, 1) ? purposeName(context, 1) : platform::LocalizedString("IDS_GOAL1_MSG_8");
        return tipsText.arg(name);
    }
    case TaskAction::PrintCDR:
    case TaskAction::EditRetouch:
    case TaskAction::EditOCR:
    // With the tips text "Open %1" and the name "Paint" the result is "Open Paint".
    case TaskAction::PrintAlbum: return tipsText.arg(purposeName(context, row->purpose));
    case TaskAction::EditPDF:
        if (context.pdfApplicationName.isEmpty())
            return platform::LocalizedString("IDS_GOAL2_MSG_11");
        return tipsText.arg(context.pdfApplicationName);
    default: return tipsText;
    }
}

// The area type, media mode and PDF application are fixed at the moment of the call, while the
// launcher is asked only when a question is put. The launcher pointer is captured bare, so use the
// context while the launcher exists. With no launcher, purposes other than PDF answer no and have
// an empty name.
TaskContext CurrentTaskContext(int areaType)
{
    TaskContext context;
    context.areaType = areaType;
    context.mediaMode = core::gMFPGlobal.MediaMode;
    context.pdfApplicationName = core::mfp_Util_GetAppNameByExtention("pdf");
    // The registry serves purposes 1 to 4; PDF editing is served by the desktop's application for PDF files.
    const bool pdfApplication = !context.pdfApplicationName.isEmpty();
    const platform::Kickora* launcher = core::gMFPGlobal.launcher;
    context.purposeConfigured = [launcher, pdfApplication](int purpose) {
        return purpose == kPurposePDF ? pdfApplication : launcher && launcher->enableAppl(purpose);
    };
    context.purposeInstalled = [launcher, pdfApplication](int purpose) {
        return purpose == kPurposePDF ? pdfApplication : launcher && launcher->existAppl(purpose);
    };
    context.purposeName = [launcher](int purpose) {
        return launcher ? launcher->getLaunchAppl_Code2InstallName(purpose) : QString();
    };
    return context;
}

} // namespace browser
