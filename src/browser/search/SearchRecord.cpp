/*
 * Turns search criteria into the plain structure the library reads, whose text, date and path
 * pointers lead into members of the same object. Each fill starts with resetPredicate, stores its
 * values through the keep functions and lets setPlace choose between one folder and a list of
 * files. A pointer left null marks a criterion that is not set. A new fill overwrites what the
 * earlier pointers led to, so it must not run while a search still reads them.
 */
#include "browser/search/SearchRecord.h"

#include "browser/search/SearchDates.h"

#include <QFile>

namespace browser {

namespace {

enum DateSlot { kModStart, kModEnd, kTokenStart, kTokenEnd };

// The library's folder kinds.
constexpr int32_t kKindDefaultSaveFolder = 1;
constexpr int32_t kKindFolder = 2;
constexpr int32_t kKindRecentFiles = 3;

} // namespace

SearchRecord::SearchRecord(SearchResultCallback callback)
    : m_callback(callback)
{
}

void SearchRecord::resetPredicate()
{
    // Clears the pointers together with their stores, so nothing from the last search, such as a
    // date range now switched off, reaches the next one.
    m_param = SearchParam {};
    m_fileNameKey.clear();
    m_keyword.clear();
    m_folderPath.clear();
    m_dates = {};
    m_files.clear();
    m_filePointers.clear();
    m_fileList = SearchPathList {};
}

// The returned pointer leads into `store` and holds until that string is next changed; empty text
// gives null rather than an empty string.
const char* SearchRecord::keep(std::string& store, const QString& text)
{
    if (text.isEmpty())
        return nullptr;
    store = text.toStdString();
    return store.c_str();
}

const char* SearchRecord::keepPath(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    m_folderPath = QFile::encodeName(path).toStdString();
    return m_folderPath.c_str();
}

const time_t* SearchRecord::keepDate(int slot, std::time_t value)
{
    // The array never grows, so the address of one slot stays good while the others are filled.
    m_dates[slot] = value;
    return &m_dates[slot];
}

// Expects m_files and m_filePointers to be empty, as resetPredicate leaves them; otherwise old
// paths would be searched again.
const SearchPathList* SearchRecord::keepFileList(const QStringList& paths)
{
    if (paths.isEmpty())
        return nullptr;
    for (const QString& path : paths)
        m_files.push_back(QFile::encodeName(path).toStdString());
    // The pointers are taken in a second pass because push_back may move the strings, and with
    // them the characters of short ones, to a new place.
    for (const std::string& path : m_files)
        m_filePointers.push_back(path.c_str());
    m_fileList = SearchPathList {m_filePointers.data(), static_cast<int32_t>(m_filePointers.size())};
    return &m_fileList;
}

// The recent-file kind searches the history's files, the others one folder.
void SearchRecord::setPlace(int32_t folderKind, const QString& folder, const SearchPlaces& places)
{
    m_param.folderKind = folderKind;
    if (folderKind == kKindRecentFiles)
        m_param.fileList = keepFileList(places.recentFiles);
    else
        m_param.folderPath = keepPath(folder);
}

void SearchRecord::fillForEasySearch(const QString& key, int diskViewMode, const SearchPlaces& places)
{
    resetPredicate();
    m_param.fileNameKey = keep(m_fileNameKey, key);
    // One key serves as both file name and keyword. Dates, distinct and and-search keep their
    // reset values.
    m_param.keyword = keep(m_keyword, key);
    m_param.searchInExif = 1;
    m_param.searchInPDF = 1;
    m_param.isCheckSubFolder = 1;
    if (diskViewMode == kViewModeDefaultSaveFolder)
        setPlace(kKindDefaultSaveFolder, places.defaultSaveFolder, places);
    else if (diskViewMode == kViewModeHistory)
        setPlace(kKindRecentFiles, {}, places);
    else
        setPlace(kKindFolder, places.pictureFolder, places);
    m_param.callback = m_callback;
}

void SearchRecord::fillForDetailSearch(const DetailCriteria& criteria, const SearchPlaces& places)
{
    resetPredicate();
    m_param.fileNameKey = keep(m_fileNameKey, criteria.fileNameKey);
    m_param.keyword = keep(m_keyword, criteria.keyword);
    if (criteria.modifiedOn) {
        m_param.modStartDate = keepDate(kModStart, SearchRangeStart(criteria.modFirst));
        m_param.modEndDate = keepDate(kModEnd, SearchRangeEnd(criteria.modLast));
    }
    if (criteria.tokenOn) {
        m_param.tokenStartDate = keepDate(kTokenStart, SearchRangeStart(criteria.tokenFirst));
        m_param.tokenEndDate = keepDate(kTokenEnd, SearchRangeEnd(criteria.tokenLast));
    }
    m_param.searchInExif = criteria.searchInExif;
    m_param.searchInPDF = criteria.searchInPDF;
    // The default save folder is searched with its sub-folders even when criteria.subFolders is
    // false.
    m_param.isCheckSubFolder = criteria.placeIndex == kPlaceDefaultSaveFolder || criteria.subFolders;
    m_param.isDistinct = criteria.distinct;
    m_param.isAndSearch = criteria.andSearch;
    if (criteria.placeIndex == kPlaceDefaultSaveFolder)
        setPlace(kKindDefaultSaveFolder, places.defaultSaveFolder, places);
    else if (criteria.placeIndex == kPlaceRecentFiles)
        setPlace(kKindRecentFiles, {}, places);
    else
        setPlace(kKindFolder, places.searchFolder, places);
    m_param.callback = m_callback;
}

} // namespace browser
