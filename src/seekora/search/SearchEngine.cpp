#include "search/SearchEngine.h"

#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"
#include "search/ExifAnalysis.h"

#include "platform/classic/LocaleId.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <system_error>
#include <thread>

namespace seekora {

namespace {

constexpr int kMaxWalkThreads = 5;
constexpr int kRefusedDelay = 100;
constexpr int kFinishDelay = 500;
constexpr int kWalkEndDelay = 1000;

// The engine of the current search; touched only on the event loop's thread.
std::shared_ptr<SearchEngine> g_shared;

QuerySourceFactory& Factory()
{
    static QuerySourceFactory factory;
    return factory;
}

void PostToMain(std::function<void()> call)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

void After(int milliseconds, std::function<void()> call)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(milliseconds, app, std::move(call));
}

std::string LastComponent(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const char* name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

EntryKind KindOf(unsigned char type)
{
    switch (type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK: return EntryKind::Link;
    default: return EntryKind::Unknown;
    }
}

// The folder as the query's results name their parents: blanks trimmed, links resolved.
std::string ReferenceFolder(const std::string& folder)
{
    const size_t first = folder.find_first_not_of(" \t\r\n");
    const size_t last = folder.find_last_not_of(" \t\r\n");
    const std::string trimmed = first == std::string::npos ? "" : folder.substr(first, last - first + 1);
    char* real = ::realpath(trimmed.c_str(), nullptr);
    if (!real)
        return trimmed;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

std::string Parent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void SetQuerySourceFactory(QuerySourceFactory factory)
{
    Factory() = std::move(factory);
}

SearchEngine::SearchEngine() = default;

SearchEngine::~SearchEngine()
{
    if (m_metaQuery && m_isSearchSpotlight)
        m_metaQuery->stop();
}

std::shared_ptr<SearchEngine> SearchEngine::sharedSearchEngine()
{
    if (!g_shared)
        g_shared = std::make_shared<SearchEngine>();
    return g_shared;
}

bool SearchEngine::isAvailableSpotlight()
{
    // No metadata index on this platform unless a query source was installed.
    return gbSpotlight != 0 && static_cast<bool>(Factory());
}

unsigned long SearchEngine::getSearchEncoding()
{
    switch (platform::CurrentSearchTextEncoding()) {
    case platform::SearchTextEncoding::MacJapanese: break;
    case platform::SearchTextEncoding::MacRoman: return kSearchEncodingMacRoman;
    case platform::SearchTextEncoding::Latin1: return kSearchEncodingISOLatin1;
    }
    return kSearchEncodingMacJapanese;
}

bool SearchEngine::isExifSearch() const
{
    return m_searchPredicate && m_searchPredicate->searchInExif && m_keyword;
}

bool SearchEngine::isPDFSearch() const
{
    return m_searchPredicate && m_searchPredicate->searchInPDF && m_keyword;
}

bool SearchEngine::isTokenDateSearch() const
{
    return m_searchPredicate && (m_searchPredicate->tokenStartDate || m_searchPredicate->tokenEndDate);
}

bool SearchEngine::checkSearchParam() const
{
    const SearchParam* p = m_searchPredicate;
    if (!p)
        return false;
    return p->fileNameKey || (p->keyword && (p->searchInExif || p->searchInPDF)) || p->modStartDate || p->modEndDate ||
        p->tokenStartDate || p->tokenEndDate;
}

void SearchEngine::startFileSearch(SearchParam* param)
{
    if (m_isSearching) {
        // One search at a time: the running one is cancelled and this request dropped.
        setSearchCancel(true);
        return;
    }
    if (!m_metaQuery && isAvailableSpotlight()) {
        m_metaQuery = Factory()();
        if (m_metaQuery) {
            m_metaQuery->gathered = [this] { getSpotlightResult(); };
            m_metaQuery->finished = [this] { stopSpotlight(); };
        }
    }
    m_bCancel = false;
    m_resultCheckCount = 0;
    m_searchPredicate = param;
    m_isCheckSubFolder = param && param->isCheckSubFolder;
    m_isUseSpotlight = isAvailableSpotlight() && m_metaQuery;
    m_isSearchSpotlight = m_isEndWait = m_isStopSpotligth = m_endScheduled = m_listStarted = false;
    m_endCount = 0;
    m_returnCount = 0;
    m_getCount = 0;
    m_threadCount = 0;
    m_reported.clear();
    m_dirPool.clear();
    m_fileNameKey = param && param->fileNameKey ? param->fileNameKey : "";
    m_keyword = param && param->keyword ? std::optional<std::string>(param->keyword) : std::nullopt;
    m_fileList.clear();
    m_hasFileList = param && param->fileList;
    if (m_hasFileList) {
        for (int32_t i = 0; i < param->fileList->count && param->fileList->paths; ++i) {
            if (param->fileList->paths[i])
                m_fileList.emplace_back(param->fileList->paths[i]);
        }
    }
    m_encoding = getSearchEncoding();

    if (!checkSearchParam()) {
        scheduleEnd(kRefusedDelay);
        return;
    }
    if (m_hasFileList)
        m_isUseSpotlight = false;
    if (m_isUseSpotlight)
        spotlightSearch();
    else
        manuallyFileSearch();
}

void SearchEngine::setSearchCancel(bool cancel)
{
    m_bCancel = cancel;
    if (!cancel)
        return;
    m_dirPool.clear();
    if (m_isSearchSpotlight)
        stopSpotlight();
}

// ---- query

void SearchEngine::spotlightSearch()
{
    const SearchParam* p = m_searchPredicate;
    if (!m_metaQuery || !p->folderPath) {
        scheduleEnd(kRefusedDelay);
        return;
    }
    m_defaultPath = p->folderPath;
    const bool andMode = p->isAndSearch != 0;
    if (isTwoSource()) {
        m_isSearching = true;
        m_threadCount = 0;
        m_dirPool.clear();
        searchPool(Walk::Contents, m_defaultPath);
    }

    QuerySource::Request request;
    request.scope = m_defaultPath;
    if (andMode) {
        if (isPDFSearch())
            request.extensions.push_back("pdf");
        if (isExifSearch() || isTokenDateSearch())
            request.extensions.push_back("jpg");
        if (request.extensions.empty())
            request.extensions = {"pdf", "pct", "jpg", "tif"};
    } else {
        request.extensions = {"jpg", "tif", "pdf", "pct"};
    }
    int criteria = 0;
    if (!m_fileNameKey.empty()) {
        request.nameKey = m_fileNameKey;
        request.nameCaseSensitive = p->isDistinct != 0;
        ++criteria;
    }
    if (p->modStartDate && p->modEndDate) {
        request.modifiedAfter = *p->modStartDate;
        request.modifiedBefore = *p->modEndDate;
        ++criteria;
    }
    request.allCriteria = andMode;
    if (criteria == 0 && !andMode) {
        // Nothing for the query to look for: only the content walk reports.
        if (isTwoSource()) {
            ++m_endCount;
        } else {
            m_isSearching = true;
            searchResultDistribution({});
        }
        return;
    }
    m_isSearching = true;
    if (m_metaQuery->start(request))
        m_isSearchSpotlight = true;
    else
        searchResultDistribution({});
}

void SearchEngine::getSpotlightResult()
{
    picUpResultData();
}

void SearchEngine::picUpResultData()
{
    if (!m_metaQuery)
        return;
    const std::vector<std::string> results = m_metaQuery->results();
    const std::string reference = ReferenceFolder(m_defaultPath);
    for (; m_resultCheckCount < results.size(); ++m_resultCheckCount) {
        const std::string& path = results[m_resultCheckCount];
        if (!m_isCheckSubFolder && Parent(path) != reference)
            continue;
        ++m_returnCount;
        searchResultDistribution({true, path, true});
    }
}

void SearchEngine::stopSpotlight()
{
    if (!m_metaQuery)
        return;
    m_metaQuery->stop();
    picUpResultData();
    m_isSearchSpotlight = false;
    if (!m_isStopSpotligth) {
        m_isStopSpotligth = true;
        searchResultDistribution({});
    }
}

// ---- walk

void SearchEngine::manuallyFileSearch()
{
    m_isSearching = true;
    m_threadCount = 0;
    m_dirPool.clear();
    if (m_hasFileList || m_searchPredicate->folderPath)
        searchPool(Walk::Files, m_hasFileList ? std::string() : std::string(m_searchPredicate->folderPath));
    else
        sendEndSignal(kWalkEndDelay);
}

void SearchEngine::searchPool(Walk walk, std::optional<std::string> folder)
{
    if (walk == Walk::Files && m_hasFileList && !m_listStarted) {
        // Only this first thread enumerates the list; folders in it go to the pool.
        m_listStarted = true;
        ++m_threadCount;
        startThread(walk, std::string(), true);
    } else {
        if (folder)
            m_dirPool.push_back(std::move(*folder));
        else
            --m_threadCount;
        if (m_bCancel)
            m_dirPool.clear();
        if (!m_dirPool.empty() && m_threadCount < kMaxWalkThreads) {
            std::string next = std::move(m_dirPool.front());
            m_dirPool.pop_front();
            ++m_threadCount;
            startThread(walk, next, false);
        }
    }
    if (m_threadCount <= 0)
        sendEndSignal(kWalkEndDelay);
}

void SearchEngine::startThread(Walk walk, const std::string& folder, bool listThread)
{
    auto self = shared_from_this();
    try {
        std::thread([self, walk, folder, listThread] { self->searchThread(walk, folder, listThread); }).detach();
    } catch (const std::system_error&) {
        PostToMain([self, walk] { self->searchPool(walk, std::nullopt); });
    }
}

SearchFileType SearchEngine::walkType(Walk walk) const
{
    const bool exif = isExifSearch() || isTokenDateSearch();
    const bool pdf = isPDFSearch();
    if (walk == Walk::Contents)
        return exif ? (pdf ? kSearchAll : kSearchTifJpg) : (pdf ? kSearchPdf : kSearchAll);
    if (!m_searchPredicate->isAndSearch)
        return kSearchAll;
    return exif ? (pdf ? kSearchPdfJpg : kSearchTifJpg) : (pdf ? kSearchPdf : kSearchAll);
}

void SearchEngine::searchThread(Walk walk, const std::string& folder, bool listThread)
{
    auto self = shared_from_this();
    const SearchFileType type = walkType(walk);
    const bool andMode = m_searchPredicate->isAndSearch != 0;
    auto handle = [&](const std::string& path, const std::string& name, EntryKind kind) {
        bool isFolder = false;
        if (defaultFilter(path, name, kind, type, &isFolder)) {
            const bool holds = walk == Walk::Contents ? contentWalkTest(path)
                : andMode                             ? andSearch(path, name)
                                                      : orSearch(path, name);
            if (holds)
                postResult(path);
        } else if (isFolder && m_isCheckSubFolder) {
            PostToMain([self, walk, path] { self->searchPool(walk, path); });
        }
    };
    if (listThread) {
        for (const std::string& path : m_fileList) {
            if (m_bCancel)
                break;
            handle(path, LastComponent(path), EntryKind::Unknown);
        }
    } else if (DIR* dir = ::opendir(folder.c_str())) {
        while (!m_bCancel) {
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            if (entry->d_name[0] == '.')
                continue;
            handle(Join(folder, entry->d_name), entry->d_name, KindOf(entry->d_type));
        }
        ::closedir(dir);
    }
    PostToMain([self, walk] { self->searchPool(walk, std::nullopt); });
}

// ---- criteria

void SearchEngine::exifSearch(const std::string& path, bool* keywordFound, bool* dateInRange) const
{
    *keywordFound = false;
    *dateInRange = false;
    const auto analysis = ExifAnalysis::startExifAnalysisAtPath(path);
    if (!analysis)
        return;
    const SearchParam* p = m_searchPredicate;
    if (isTokenDateSearch()) {
        if (const auto text = analysis->getExifInfo(ExifAnalysis::kTagDateTimeOriginal)) {
            std::tm parts {};
            if (std::sscanf(text->c_str(), "%d/%d/%d %d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) == 6) {
                parts.tm_year -= 1900;
                parts.tm_mon -= 1;
                parts.tm_isdst = -1;
                const time_t shot = std::mktime(&parts);
                if (shot != static_cast<time_t>(-1))
                    *dateInRange = !(p->tokenStartDate && shot < *p->tokenStartDate) &&
                        !(p->tokenEndDate && shot > *p->tokenEndDate);
            }
        }
    }
    if (p->searchInExif && m_keyword && !m_keyword->empty()) {
        for (unsigned tag : {ExifAnalysis::kTagImageDescription, ExifAnalysis::kTagMake, ExifAnalysis::kTagModel,
                 ExifAnalysis::kTagUserComment}) {
            const auto text = analysis->getExifInfo(tag);
            if (text && keyWordSearch(*text, *m_keyword, p->isDistinct != 0)) {
                *keywordFound = true;
                break;
            }
        }
    }
}

bool SearchEngine::PDFSearch(const std::string& path) const
{
    if (!m_keyword)
        return false;
    CPDFFile file;
    return file.Open(path.c_str(), &m_bCancel) &&
        file.FindText(m_keyword->c_str(), m_searchPredicate->isDistinct, m_encoding);
}

bool SearchEngine::contentAndSearch(const std::string& path) const
{
    const SearchParam* p = m_searchPredicate;
    const bool keywordGiven = m_keyword && !m_keyword->empty();
    bool keyword = false;
    bool date = false;
    if (isPDFSearch() && isExifSearch()) {
        exifSearch(path, &keyword, &date);
        if (!keyword && !PDFSearch(path))
            return false;
        return !isTokenDateSearch() || date;
    }
    if (p->searchInPDF && keywordGiven && !PDFSearch(path))
        return false;
    if (isExifSearch() || isTokenDateSearch()) {
        exifSearch(path, &keyword, &date);
        if (p->searchInExif && keywordGiven && !keyword)
            return false;
        if (isTokenDateSearch() && !date)
            return false;
    }
    return true;
}

bool SearchEngine::andSearch(const std::string& path, const std::string& name) const
{
    const SearchParam* p = m_searchPredicate;
    if (!m_fileNameKey.empty() && !keyWordSearch(name, m_fileNameKey, p->isDistinct != 0))
        return false;
    if (!fileModDateSearch(path, p->modStartDate, p->modEndDate))
        return false;
    return contentAndSearch(path);
}

bool SearchEngine::exifOrPart(const std::string& path) const
{
    if (!isExifSearch() && !isTokenDateSearch())
        return false;
    bool keyword = false;
    bool date = false;
    exifSearch(path, &keyword, &date);
    const SearchParam* p = m_searchPredicate;
    return (p->searchInExif && m_keyword && !m_keyword->empty() && keyword) || (isTokenDateSearch() && date);
}

bool SearchEngine::orSearch(const std::string& path, const std::string& name) const
{
    const SearchParam* p = m_searchPredicate;
    if (!m_fileNameKey.empty() && keyWordSearch(name, m_fileNameKey, p->isDistinct != 0))
        return true;
    if ((p->modStartDate || p->modEndDate) && fileModDateSearch(path, p->modStartDate, p->modEndDate))
        return true;
    if (isPDFSearch() && PDFSearch(path))
        return true;
    return exifOrPart(path);
}

bool SearchEngine::contentWalkTest(const std::string& path) const
{
    return (isPDFSearch() && PDFSearch(path)) || exifOrPart(path);
}

// ---- results

bool SearchEngine::isTwoSource() const
{
    return m_isUseSpotlight && !m_searchPredicate->isAndSearch &&
        (isExifSearch() || isPDFSearch() || isTokenDateSearch());
}

bool SearchEngine::checkDuplicatePath(const std::string& path) const
{
    return m_reported.count(path) > 0;
}

void SearchEngine::postResult(const std::string& path)
{
    ++m_returnCount;
    auto self = shared_from_this();
    PostToMain([self, path] { self->searchResultDistribution({true, path, false}); });
}

void SearchEngine::sendEndSignal(int milliseconds)
{
    auto self = shared_from_this();
    After(milliseconds, [self] { self->searchResultDistribution({}); });
}

void SearchEngine::searchResultDistribution(const ResultMessage& message)
{
    if (m_endScheduled)
        return;
    if (message.found) {
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_getCount;
        bool drop = false;
        if (m_searchPredicate->isAndSearch)
            drop = message.fromQuery && !contentAndSearch(message.path); // the query knows no content
        else if (m_isUseSpotlight && isExifSearch())
            drop = checkDuplicatePath(message.path);
        if (!drop) {
            if (m_searchPredicate->callback)
                m_searchPredicate->callback(message.path.c_str(), SearchStatusFound);
            m_reported.insert(message.path);
        }
    }
    if (isTwoSource()) {
        if (!message.found)
            ++m_endCount;
        if (m_endCount < 2)
            return;
    }
    if (message.found && !m_isEndWait)
        return;
    if (m_returnCount == m_getCount)
        scheduleEnd(kFinishDelay);
    else
        m_isEndWait = true;
}

void SearchEngine::scheduleEnd(int milliseconds)
{
    if (m_endScheduled)
        return;
    m_endScheduled = true;
    m_isSearching = false;
    auto self = shared_from_this();
    // A start from now on gets a fresh engine; the finished call releases only this one.
    if (g_shared == self)
        g_shared.reset();
    SearchParam* record = gSearchPredicate;
    After(milliseconds, [self, record] { SearchController::endSearchProcess(self, record); });
}

// ---- controller

void SearchController::startUpSearchProcess(SearchParam* param)
{
    std::shared_ptr<SearchEngine> engine = SearchEngine::sharedSearchEngine();
    gSearchPredicate = param;
    engine->startFileSearch(param);
}

void SearchController::CancelSearchProcess()
{
    SearchEngine::sharedSearchEngine()->setSearchCancel(true);
}

void SearchController::endSearchProcess(std::shared_ptr<SearchEngine> engine, SearchParam* record)
{
    engine.reset();
    if (record && record->callback)
        record->callback(nullptr, SearchStatusFinished);
}

} // namespace seekora
