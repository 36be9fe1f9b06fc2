#pragma once

#include "search/FileCriteria.h"
#include "search/QuerySource.h"
#include "search/WalkPool.h"
#include "seekora/Seekora.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace seekora {

// Carries out one search request: a metadata query (when one exists) and/or a
// folder walk on at most five threads. Every result is handed to the
// distributor on the Qt event loop's thread, which reports it and detects the
// end; the finished call then comes through SearchController::endSearchProcess.
// Everything but the walk threads runs on the event loop's thread; the walk
// threads take the next folder from the pool themselves and hand over only
// results, a few at a time.
class SEEKORA_EXPORT SearchEngine : public std::enable_shared_from_this<SearchEngine> {
public:
    SearchEngine();
    ~SearchEngine();
    SearchEngine(const SearchEngine&) = delete;
    SearchEngine& operator=(const SearchEngine&) = delete;

    // The engine of the current search, created on first use.
    static std::shared_ptr<SearchEngine> sharedSearchEngine();
    static bool isAvailableSpotlight();

    void startFileSearch(SearchParam* param);
    void setSearchCancel(bool cancel);
    bool checkSearchParam() const;
    bool isSearching() const { return m_isSearching; }

    bool isExifSearch() const;
    bool isPDFSearch() const;
    bool isTokenDateSearch() const;

    // The EXIF reading of one file: keyword found in its EXIF text, shooting date in the token range.
    void exifSearch(const WalkedFile& file, bool* keywordFound, bool* dateInRange) const;
    bool PDFSearch(const std::string& path) const;
    // The text encoding of PDF page text, from the user's preferred languages.
    static unsigned long getSearchEncoding();

private:
    static constexpr int kMaxWalkThreads = 5;

    struct ResultMessage {
        bool found = false; // a result; else an end signal
        std::string path;
        bool fromQuery = false;
    };
    enum class Walk { Files, Contents };

    // Query
    void spotlightSearch();
    void getSpotlightResult();
    void stopSpotlight();
    void picUpResultData();

    // Walk
    class ResultBatch;
    void manuallyFileSearch();
    void searchPool(Walk walk, FolderJob first);
    void searchThread(Walk walk, const FolderJob& job);
    void walkEnded();
    // Tests one entry; a result goes to the batch. True for a folder to walk.
    bool searchEntry(Walk walk, const WalkedFile& file, EntryKind kind, ResultBatch& batch);
    bool andSearch(const WalkedFile& file) const;
    bool orSearch(const WalkedFile& file) const;
    bool contentAndSearch(const WalkedFile& file) const;
    bool exifOrPart(const WalkedFile& file) const;
    bool contentWalkTest(const WalkedFile& file) const;
    SearchFileType walkType(Walk walk) const;

    // Results
    void searchResultDistribution(const ResultMessage& message);
    bool checkDuplicatePath(const std::string& path) const;
    bool isTwoSource() const;
    void postResults(std::vector<std::string> paths);
    void scheduleEnd(int milliseconds);
    void sendEndSignal(int milliseconds);

    std::unique_ptr<QuerySource> m_metaQuery;
    bool m_isSearching = false;
    std::atomic<bool> m_bCancel {false};
    bool m_isUseSpotlight = false;
    bool m_isSearchSpotlight = false;
    bool m_isEndWait = false;
    bool m_isStopSpotligth = false;
    bool m_endScheduled = false;
    SearchParam* m_searchPredicate = nullptr;
    size_t m_resultCheckCount = 0;
    std::unordered_set<std::string> m_reported; // every path reported so far
    std::string m_defaultPath;
    bool m_isCheckSubFolder = false;
    std::mutex m_lock;
    int m_endCount = 0;
    std::atomic<int> m_returnCount {0};
    int m_getCount = 0;
    unsigned long m_encoding = 0;

    // The request as the walk threads read it.
    std::string m_fileNameKey;
    std::optional<std::string> m_keyword;
    std::vector<std::string> m_fileList;
    bool m_hasFileList = false;

    // Last, so that its threads end before anything they read goes.
    WalkPool m_walk {kMaxWalkThreads};
};

// The glue between the exported functions and the engine.
class SEEKORA_EXPORT SearchController {
public:
    static void startUpSearchProcess(SearchParam* param);
    static void CancelSearchProcess();
    // Releases the engine that scheduled it and sends the finished call to `record`.
    static void endSearchProcess(std::shared_ptr<SearchEngine> engine, SearchParam* record);
};

} // namespace seekora
