/*
 * Holds the rules that decide where and under which name a save goes. Some functions only compute:
 * the menu key of a kind, the kind behind a menu row, the folder text and the name's stem. The
 * Check functions also tell the user, showing an alert over the given window when a rule fails,
 * and their result tells the caller whether to go on.
 */
#include "dialogs/SaveRules.h"

#include "core/alerts/Alerts.h"
#include "core/settings/PathChecks.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/Strings.h"

#include <QFileInfo>

namespace dialogs {

QString SaveFileKindItemKey(int kind)
{
    switch (kind) {
    case kKindJPEG: return QStringLiteral("IDS_DLG6_MSG_2");
    case kKindTIFF: return QStringLiteral("IDS_KEEP1_MSG_10");
    case kKindPICT: return QStringLiteral("IDS_KEEP1_MSG_14");
    case kKindPDF: return QStringLiteral("IDS_KEEP1_MSG_11");
    case kKindMultiPDF: return QStringLiteral("IDS_KEEP1_MSG_12");
    case kKindAddPDF: return QStringLiteral("IDS_KEEP1_MSG_110");
    // An unknown kind gives an empty key, which callers have to expect.
    default: return {};
    }
}

// Turns a menu row into a file kind through the table of kinds. With three entries, row 1 gives
// table[1], while -1 (no selection) and 3 give the fallback. The negative test must come before
// the cast to an unsigned index.
int KindOfSelectedItem(int selected, const std::vector<int>& table, int fallback)
{
    if (selected < 0 || selected >= int(table.size()))
        return fallback;
    return table[std::size_t(selected)];
}

QString ResolvedFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    // canonicalFilePath() resolves symbolic links and ".." but returns an empty string for a path
    // that doesn't exist. In that case the path is kept as it was given.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString DestinationText(const QString& folder, bool today, int variant)
{
    return today ? platform::mfp_File_MakePathTodaySubDir(variant, folder) : folder;
}

// Splits the name as a Pascal string and keeps the stem only; the number and the extension are
// dropped.
QString NameStem(const QString& name)
{
    platform::Str255 full;
    platform::mfp_Str_NSStr2PStr(name, full);
    platform::Str255 stem, number, extension;
    platform::mfp_Str_SplitScanFileName(full, stem, number, extension);
    return platform::mfp_Str_PStr2NSStr(stem);
}

// Gives the text as it survives a Str255, whose one-byte length allows at most 255 bytes.
QString PStrRoundTrip(const QString& text)
{
    platform::Str255 pstr;
    platform::mfp_Str_NSStr2PStr(text, pstr);
    return platform::mfp_Str_PStr2NSStr(pstr);
}

// Reports the first broken rule only, so the order decides which message the user sees when
// several fail. Length is measured in bytes, not characters, and a name of exactly kMaxNameBytes
// still passes.
NameRule FirstBrokenNameRule(const QString& name, const QString& folder)
{
    if (name.isEmpty())
        return NameRule::Empty;
    if (core::mfp_Util_GetNumBytesOfNSString(name) > kMaxNameBytes)
        return NameRule::TooLong;
    if (!core::mfp_Util_ValidateFilePathLen(folder))
        return NameRule::FolderPathTooLong;
    // '/' separates folders and ':' did so in classic Mac paths; a leading dot hides a file on
    // Unix systems. So "a/b" and ".a" are refused, while "a.b" passes.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('.')) ||
        core::ContainsControlCharacter(name))
        return NameRule::BadName;
    return NameRule::Passed;
}

// Shows at most one alert and returns the rule, so the caller can react to the kind of failure.
// Passed shows nothing.
NameRule CheckNameRules(const QString& name, const QString& folder, QWidget* window)
{
    const NameRule rule = FirstBrokenNameRule(name, folder);
    switch (rule) {
    case NameRule::Passed: break;
    case NameRule::Empty: core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_9"), {}, window); break;
    case NameRule::TooLong:
        // This message takes the limit as an argument, so it is looked up and filled in here,
        // where the other cases pass only a key.
        core::mfp_Alert_StdOkAlert_NSStr(2,
            platform::LocalizedString(QStringLiteral("IDS_ERROR9_MSG_8")).arg(QString::number(kMaxNameBytes)), {},
            window);
        break;
    case NameRule::FolderPathTooLong:
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_1"), {}, window);
        break;
    case NameRule::BadName:
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR4_MSG_11"), {}, window);
        break;
    }
    return rule;
}

// The chosen folder is checked first, and today's subfolder only if that passed and `today` is
// set. The subfolder path is built by the same call as in DestinationText(), so with the same
// variant the checked path is the displayed one.
bool CheckDestinationFolder(const QString& folder, bool today, int variant, QWidget* window)
{
    if (!core::mfp_Util_CheckFilePath(folder, true, window))
        return false;
    return !today ||
        core::mfp_Util_CheckFilePath(platform::mfp_File_MakePathTodaySubDir(variant, folder), false, window);
}

// Tests for an empty text only; whether the folder is usable is left to CheckDestinationFolder().
bool CheckDestinationText(const QString& text, QWidget* window)
{
    if (!text.isEmpty())
        return true;
    core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("ERR_MSG_PC_SAVE_NO_DEST_FOLDER"), {}, window);
    return false;
}

} // namespace dialogs
