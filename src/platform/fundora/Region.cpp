/*
 * Maps a locale to a region code, the code to an OCR language, and checks whether the trained data
 * file for that language is on disk. Regional variants keep their own code in the first step and
 * are folded into the main code of their language in the second. The folders are searched anew on
 * each call, so newly installed data is noticed without a restart.
 */
#include "platform/fundora/Region.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

// One table row, read both ways: by language to find the region code, and by region code to find
// the OCR language.
struct RegionEntry {
    QLocale::Language language;
    int regionCode;
    const char* ocrLanguage;
};

// Languages the OCR tables know, with the region codes they had.
constexpr RegionEntry kRegions[] = {
    {QLocale::English, 0, "eng"},
    {QLocale::French, 1, "fra"},
    {QLocale::German, 3, "deu"},
    {QLocale::Italian, 4, "ita"},
    {QLocale::Dutch, 5, "nld"},
    {QLocale::Spanish, 8, "spa"},
    {QLocale::Portuguese, 10, "por"},
    {QLocale::Japanese, kRegionJapan, "jpn"},
    {QLocale::Russian, 49, "rus"},
    {QLocale::Polish, 88, "pol"},
};

QStringList tessdataFolders()
{
    QStringList folders;
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    // The variable may name the tessdata folder itself or its parent, so both are tried, ahead of
    // the system folders.
    if (!prefix.isEmpty())
        folders << prefix << prefix + QStringLiteral("/tessdata");
    const QDir share(QStringLiteral("/usr/share/tesseract-ocr"));
    // Each installed engine version has its own subfolder here. A missing share folder simply
    // yields no entries.
    for (const QString& version : share.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << share.filePath(version + QStringLiteral("/tessdata"));
    return folders;
}

bool hasTrainedData(const QStringList& folders, const QString& name)
{
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral(".traineddata")))
            return true;
    }
    return false;
}

} // namespace

int RegionCodeForLocale(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    // These variants come before the table, which matches by language alone and would give 10 for
    // Brazil and 1 for Canada.
    if (language == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        return 71;
    if (language == QLocale::French && locale.territory() == QLocale::Canada)
        return 11;
    for (const RegionEntry& entry : kRegions) {
        if (entry.language == language)
            return entry.regionCode;
    }
    return 0;
}

int SystemRegionCode()
{
    return RegionCodeForLocale(QLocale::system());
}

QString OcrLanguageForRegion(int regionCode)
{
    // Folds variants into the code the table lists: 71 becomes 10 and so "por", 11 becomes 1 and
    // so "fra". A code found in neither place gives an empty string.
    switch (regionCode) {
    case 11:
    case 18:
    case 91:
    case 98: regionCode = 1; break;
    case 19: regionCode = 3; break;
    case 73:
    case 86: regionCode = 8; break;
    case 71: regionCode = 10; break;
    case 26: regionCode = 5; break;
    default: break;
    }
    for (const RegionEntry& entry : kRegions) {
        if (entry.regionCode == regionCode)
            return QString::fromLatin1(entry.ocrLanguage);
    }
    return {};
}

bool IsOcrLanguageInstalled(int regionCode, const QString& tessdataFolder)
{
    const QString language = OcrLanguageForRegion(regionCode);
    if (language.isEmpty())
        return false;
    // A given folder replaces the usual places instead of being added to them.
    return hasTrainedData(tessdataFolder.isEmpty() ? tessdataFolders() : QStringList {tessdataFolder}, language);
}

// A system language missing from the table has region code 0, so the answer then depends on the
// English data.
bool isSupportRegion()
{
    return IsOcrLanguageInstalled(SystemRegionCode());
}

bool IsOcrDataInstalled(const QString& name)
{
    return hasTrainedData(tessdataFolders(), name);
}

} // namespace platform
