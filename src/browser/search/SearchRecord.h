#pragma once

#include "seekora/Seekora.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace browser {

// The items of the place pop-up.
enum SearchPlaceItem : int {
    kPlaceDefaultSaveFolder = 0, // always with sub-folders
    kPlaceChooseFolder = 1, // opens the folder chooser, then shows item 3
    kPlaceRecentFiles = 2,
    kPlaceChosenFolder = 3,
};

// Folder view modes of the browser that decide where an easy search looks.
inline constexpr int kViewModeDefaultSaveFolder = 4;
inline constexpr int kViewModeFolder = 5;
inline constexpr int kViewModeHistory = 6;

// The detail search's controls as the pane reads them.
struct DetailCriteria {
    QString fileNameKey;
    QString keyword;
    bool modifiedOn = false;
    QDate modFirst;
    QDate modLast;
    bool tokenOn = false;
    QDate tokenFirst;
    QDate tokenLast;
    bool searchInExif = false;
    bool searchInPDF = false;
    bool subFolders = false;
    bool distinct = false;
    bool andSearch = false;
    int placeIndex = kPlaceDefaultSaveFolder;
};

// Where a search may look; an empty path or list stands for none.
struct SearchPlaces {
    QString defaultSaveFolder;
    QString pictureFolder; // the folder mode's current picture folder
    QString searchFolder; // the folder of pop-up item 3
    QStringList recentFiles;
};

// The one search request of the pane. It owns a copy of every string, date
// and path it hands to the library, kept unchanged until the next fill, so
// the library may read them until its finished call.
class SearchRecord {
public:
    explicit SearchRecord(SearchResultCallback callback);
    SearchRecord(const SearchRecord&) = delete;
    SearchRecord& operator=(const SearchRecord&) = delete;

    void fillForEasySearch(const QString& key, int diskViewMode, const SearchPlaces& places);
    void fillForDetailSearch(const DetailCriteria& criteria, const SearchPlaces& places);

    // The request as the library takes it.
    SearchParam* request() { return &m_param; }
    const SearchParam& param() const { return m_param; }

private:
    void resetPredicate();
    void setPlace(int32_t folderKind, const QString& folder, const SearchPlaces& places);
    const char* keep(std::string& store, const QString& text);
    // Paths are handed on as the bytes that open them.
    const char* keepPath(const QString& path);
    const time_t* keepDate(int slot, std::time_t value);
    const SearchPathList* keepFileList(const QStringList& paths);

    SearchResultCallback m_callback;
    SearchParam m_param {};
    std::string m_fileNameKey;
    std::string m_keyword;
    std::string m_folderPath;
    std::array<std::time_t, 4> m_dates {};
    std::vector<std::string> m_files;
    std::vector<const char*> m_filePointers;
    SearchPathList m_fileList {};
};

} // namespace browser
