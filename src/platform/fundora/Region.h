#pragma once

#include <QLocale>
#include <QString>

// The system's region code (the classic script manager's region numbers, which
// the OCR tables use) and whether searchable PDFs can be offered for it.
namespace platform {

inline constexpr int kRegionJapan = 14;

// The region code of `locale`: 0 for English and everything not listed.
int RegionCodeForLocale(const QLocale& locale);
// The region code of the user's locale (the script manager's variable 40).
int SystemRegionCode();
// The OCR language of a region code ("eng", "fra" …); empty when there is none.
QString OcrLanguageForRegion(int regionCode);
// Whether the OCR engine has the language of the system's region.
bool isSupportRegion();
// Same for a given region and tessdata folder (empty: the usual places).
bool IsOcrLanguageInstalled(int regionCode, const QString& tessdataFolder = {});
// Whether the OCR engine has the data file `name` ("osd" for text direction).
bool IsOcrDataInstalled(const QString& name);

} // namespace platform
