#pragma once

#include <QString>
#include <functional>
#include <optional>

// Which task buttons of the browser are enabled and what their tool tips
// say, and which action of the current media-mode controller each one runs.
namespace browser {

enum class TaskAction {
    SavePC,
    SavePDF,
    PrintYaki,
    PrintCDR,
    SendMail,
    EditRetouch,
    EditEdit,
    EditOCR,
    EditPDF,
    PrintAlbum,
    EditCorrect,
};

// The action of a task key; none for keys without one.
std::optional<TaskAction> TaskActionForKey(const QString& actionKey);

// What the rules ask of the program: the thumbnail-area type, the media mode,
// and the application-launch registry for purposes 1 to 4 and 8.
struct TaskContext {
    int areaType = 0;
    int mediaMode = 0;
    std::function<bool(int)> purposeConfigured; // an application is configured
    std::function<bool(int)> purposeInstalled; // and installed
    std::function<QString(int)> purposeName;
    QString pdfApplicationName; // the application that opens "pdf" files; empty when none
};

bool EnableTaskForKey(const QString& actionKey, const TaskContext& context);

// The tool tip from the already localised tips text; a `%1` in it takes the
// application's name where the key names one.
QString TaskTooltip(const QString& tipsText, const QString& actionKey, const TaskContext& context);

// The context of the running program for an area type.
TaskContext CurrentTaskContext(int areaType);

} // namespace browser
