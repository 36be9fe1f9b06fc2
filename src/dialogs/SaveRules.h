#pragma once

#include <QString>
#include <vector>

class QWidget;

// What every save and mail dialog shares: the file kinds and their pop-up
// items, today's subfolder, and the name and folder rules with their
// messages, applied in one order.
namespace dialogs {

// SaveFileKind.
enum SaveFileKind : int {
    kKindJPEG = 0, // one file per picture
    kKindTIFF = 1,
    kKindPICT = 2,
    kKindPDF = 3, // one PDF per picture
    kKindMultiPDF = 4, // one PDF of every picture
    kKindAddPDF = 5, // pages added to an existing PDF
};

inline constexpr int kMaxNameBytes = 20;
inline constexpr int kMaxFileKinds = 10;
// Variants of today's subfolder.
inline constexpr int kTodaySave = 0;
inline constexpr int kTodayMail = 1;

// The pop-up item key of a kind; empty for a number that is no kind.
QString SaveFileKindItemKey(int kind);
inline bool IsPdfKind(int kind)
{
    return kind == kKindPDF || kind == kKindMultiPDF;
}

// The kind of the selected item of a kind pop-up, through the table of the
// items' kinds; `fallback` without a selected item.
int KindOfSelectedItem(int selected, const std::vector<int>& table, int fallback);

// The folder with its symbolic links resolved; as given when it does not exist.
QString ResolvedFolder(const QString& path);
// What the destination text shows: today's subfolder of `folder` or the folder itself.
QString DestinationText(const QString& folder, bool today, int variant);
// The name without its sequence part, as the file-name helpers split it.
QString NameStem(const QString& name);
// A text as it comes back from a 255-byte length-prefixed string.
QString PStrRoundTrip(const QString& text);

// The name rules, in the order they are applied.
enum class NameRule {
    Passed,
    Empty, // "IDS_ERROR9_MSG_9"
    TooLong, // "IDS_ERROR9_MSG_8" with the limit: above 20 bytes, a character from U+0100 on counting two
    FolderPathTooLong, // "IDS_ERROR13_MSG_1": the folder's path takes 950 bytes or more
    BadName, // "IDS_ERROR4_MSG_11": "/", ":" or a control character anywhere, or "." first
};

NameRule FirstBrokenNameRule(const QString& name, const QString& folder);
// Shows the level-2 alert of the first broken rule over `window` and answers the rule.
NameRule CheckNameRules(const QString& name, const QString& folder, QWidget* window);
// Every rule but the folder's concerns the name field, which then takes the focus.
inline bool RuleConcernsName(NameRule rule)
{
    return rule != NameRule::Passed && rule != NameRule::FolderPathTooLong;
}

// The folder exists and may be written; with `today` also today's subfolder
// of it (`variant`) is absent or a folder that may be written. The check
// shows its own alert over `window`.
bool CheckDestinationFolder(const QString& folder, bool today, int variant, QWidget* window);

// The level-2 alert of a destination text that is missing or empty.
bool CheckDestinationText(const QString& text, QWidget* window);

} // namespace dialogs
