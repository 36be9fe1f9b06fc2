/*
 * Runs a search from request to finished call. A start copies the request's strings and then
 * begins a query, a folder walk or both; walk threads test files and post batches of paths to the
 * event loop's thread, where query results arrive too. The distributor there reports each result
 * and compares the number announced with the number received, so that the end is scheduled only
 * when nothing is still under way. Scheduling the end detaches the engine from the shared pointer,
 * and a delayed call then tells the caller that the search is over.
 */
#include "search/SearchEngine.h"

#include "pdf/PDFFile.h"
#include "pdf/TextMatch.h"
#include "search/ExifAnalysis.h"

#include "platform/classic/LocaleId.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace seekora {

namespace {

// Milliseconds: the first two delay the finished call, after a refused request and after a normal
// end; the third delays the walk's end signal.
constexpr int kRefusedDelay = 100;
constexpr int kFinishDelay = 500;
constexpr int kWalkEndDelay = 1000;

// The engine of the current search; touched only on the event loop's thread.
std::shared_ptr<SearchEngine> g_shared;

QuerySourceFactory& Factory()
{
    // A local static is built on first use, so a factory can be installed even while other globals
    // are still being initialized.
    static QuerySourceFactory factory;
    return factory;
}

void PostToMain(std::function<void()> call)
{
    // Queued even when the caller is already on that thread, so calls run in the order posted and
    // never inside their caller. Without an application object the call is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

void After(int milliseconds, std::function<void()> call)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(milliseconds, app, std::move(call));
}

std::string_view LastComponent(std::string_view path)
{
    // "/a/b/" gives "b"; the size check keeps a lone "/" from being emptied, and its last
    // component is then the empty string.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

EntryKind KindOf(unsigned char type)
{
    // Some file systems leave the type unknown, and devices or sockets land in the default too;
    // the filter must then ask the file system.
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
    // With a null buffer realpath() allocates the result, which must be freed here. It fails for a
    // missing folder, and the trimmed text then serves as the reference.
    char* real = ::realpath(trimmed.c_str(), nullptr);
    if (!real)
        return trimmed;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A file named by its full path (the list's entries, the query's results).
WalkedFile FileAtPath(const std::string& path)
{
    // The result points into `path`, so the string must outlive it.
    return {AT_FDCWD, path.c_str(), LastComponent(path), {}};
}

std::string Parent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // "/a/b" gives "/a", and "/a" gives "/" rather than an empty string.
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
    // Walk threads poll this flag between entries and PDFSearch passes it on, so they can stop
    // early when the pool is destroyed after this body.
    m_bCancel = true;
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
    // MacJapanese leaves the switch and shares the final return with values outside the
    // enumeration.
    switch (platform::CurrentSearchTextEncoding()) {
    case platform::SearchTextEncoding::MacJapanese: break;
    case platform::SearchTextEncoding::MacRoman: return kSearchEncodingMacRoman;
    case platform::SearchTextEncoding::Latin1: return kSearchEncodingISOLatin1;
    }
    return kSearchEncodingMacJapanese;
}

bool SearchEngine::isExifSearch() const
{
    // The optional is tested for presence, not length: an empty keyword still counts as given.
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
    // At least one criterion is needed. A keyword counts only together with EXIF or PDF search:
    // keyword "x" with neither flag and nothing else is refused.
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
            // The bare pointer is deliberate in effect: a shared one stored in a source the engine
            // owns would keep the engine alive for good.
            m_metaQuery->gathered = [this] { getSpotlightResult(); };
            m_metaQuery->finished = [this] { stopSpotlight(); };
        }
    }
    // All state is reset before any thread starts, since the walk threads read most of it without
    // a lock.
    m_bCancel = false;
    m_resultCheckCount = 0;
    // Only the pointer is kept. Flags, dates and the callback are read through it during the
    // search, so the record must stay valid until the finished call.
    m_searchPredicate = param;
    m_isCheckSubFolder = param && param->isCheckSubFolder;
    m_isUseSpotlight = isAvailableSpotlight() && m_metaQuery;
    m_isSearchSpotlight = m_isEndWait = m_isStopSpotligth = m_endScheduled = false;
    m_endCount = 0;
    m_returnCount = 0;
    m_getCount = 0;
    m_reported.clear();
    m_fileNameKey = param && param->fileNameKey ? param->fileNameKey : "";
    m_keyword = param && param->keyword ? std::optional<std::string>(param->keyword) : std::nullopt;
    m_fileList.clear();
    m_hasFileList = param && param->fileList;
    if (m_hasFileList) {
        // A null array ends the loop at once, and null entries are skipped.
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
    // A query takes one folder as its scope, so a list of paths is served by the walk.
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
    m_walk.clear();
    // Stopping the query also sends its end signal, so a cancelled search still reaches its
    // finished call.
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
    // In an OR search the query covers names and dates while this walk tests contents. Each source
    // gives one end signal, and the distributor waits for both.
    if (isTwoSource()) {
        m_isSearching = true;
        searchPool(Walk::Contents, {false, nullptr, {}, m_defaultPath});
    }

    QuerySource::Request request;
    request.scope = m_defaultPath;
    // With AND, only types that the content criteria concern are requested: a PDF keyword plus a
    // shooting date asks for pdf and jpg. With OR, a name or date may match a file of any
    // searchable type.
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
            // Stands in for the end signal of the query that is not started. The walk's own signal
            // is posted to this thread, so it cannot be counted before this.
            ++m_endCount;
        } else {
            m_isSearching = true;
            searchResultDistribution({});
        }
        return;
    }
    m_isSearching = true;
    // When the start fails, an end signal is sent in the query's place; otherwise the search would
    // wait for it forever.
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
    // The index survives between calls, so only new results are handled: after 5 of them, a list
    // of 8 yields items 5 to 7. This relies on the source keeping its order.
    for (; m_resultCheckCount < results.size(); ++m_resultCheckCount) {
        const std::string& path = results[m_resultCheckCount];
        // The query may return files from the whole tree; without sub-folders, only those directly
        // in the folder count.
        if (!m_isCheckSubFolder && Parent(path) != reference)
            continue;
        // Counted before distribution, so that the announced number is never behind the received
        // one.
        ++m_returnCount;
        searchResultDistribution({true, path, true});
    }
}

void SearchEngine::stopSpotlight()
{
    if (!m_metaQuery)
        return;
    // Gathering ends first, then the remaining results are picked up, and only then does the end
    // signal go out, so none is missed.
    m_metaQuery->stop();
    picUpResultData();
    m_isSearchSpotlight = false;
    // A cancel and the source's own finish can both come here; the flag keeps the end signal to
    // one, which matters where signals are counted.
    if (!m_isStopSpotligth) {
        m_isStopSpotligth = true;
        searchResultDistribution({});
    }
}

// ---- walk

// The results a walk thread has found and not yet handed over. They go to the
// event loop's thread in small batches: when enough have gathered, when the
// first of them has waited a while, and when the thread is done with a folder.
class SearchEngine::ResultBatch {
public:
    explicit ResultBatch(SearchEngine& engine)
        : m_engine(engine)
    {
    }
    // Covers each way out of searchThread, so a folder's last results are posted before its job is
    // over.
    ~ResultBatch() { flush(); }
    ResultBatch(const ResultBatch&) = delete;
    ResultBatch& operator=(const ResultBatch&) = delete;

    void add(std::string path)
    {
        // The wait runs from the first path of a batch; later ones do not extend it.
        if (m_paths.empty())
            m_since = Clock::now();
        m_paths.push_back(std::move(path));
        if (m_paths.size() >= kMaxBatch)
            flush();
    }
    void flushIfWaited()
    {
        // Polled between entries rather than driven by a timer, so a slow file test delays the
        // handover.
        if (!m_paths.empty() && Clock::now() - m_since >= kMaxWait)
            flush();
    }
    void flush()
    {
        if (!m_paths.empty())
            m_engine.postResults(std::exchange(m_paths, {}));
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kMaxBatch = 32;
    static constexpr std::chrono::milliseconds kMaxWait {30};

    SearchEngine& m_engine;
    std::vector<std::string> m_paths;
    Clock::time_point m_since;
};

void SearchEngine::manuallyFileSearch()
{
    m_isSearching = true;
    if (m_hasFileList)
        searchPool(Walk::Files, {true, nullptr, {}, {}});
    else if (m_searchPredicate->folderPath)
        searchPool(Walk::Files, {false, nullptr, {}, m_searchPredicate->folderPath});
    else
        sendEndSignal(kWalkEndDelay);
}

void SearchEngine::searchPool(Walk walk, FolderJob first)
{
    // The walk ends when its pool drains; the thread that sees it tells the event loop's
    // thread after its last results. An engine on its way out is told nothing.
    std::weak_ptr<SearchEngine> weak = weak_from_this();
    // The engine owns the pool, so a shared pointer stored in this callback would keep the engine
    // alive; the weak one does not.
    m_walk.start(
        std::move(first), [this, walk](const FolderJob& job) { searchThread(walk, job); },
        [weak] {
            if (std::shared_ptr<SearchEngine> self = weak.lock())
                PostToMain([self] { self->walkEnded(); });
        });
}

void SearchEngine::walkEnded()
{
    // Joined before the end signal is scheduled, so that no walk thread can still raise
    // m_returnCount when it is compared.
    m_walk.join();
    sendEndSignal(kWalkEndDelay);
}

SearchFileType SearchEngine::walkType(Walk walk) const
{
    const bool exif = isExifSearch() || isTokenDateSearch();
    const bool pdf = isPDFSearch();
    // The content walk looks only at types its criteria concern. For a PDF keyword with a shooting
    // date it takes every searchable type, where an AND walk takes pdf and jpg.
    if (walk == Walk::Contents)
        return exif ? (pdf ? kSearchAll : kSearchTifJpg) : (pdf ? kSearchPdf : kSearchAll);
    // With OR, a name or modification date may match any searchable type, so nothing is narrowed.
    if (!m_searchPredicate->isAndSearch)
        return kSearchAll;
    return exif ? (pdf ? kSearchPdfJpg : kSearchTifJpg) : (pdf ? kSearchPdf : kSearchAll);
}

void SearchEngine::searchThread(Walk walk, const FolderJob& job)
{
    ResultBatch batch(*this);
    if (job.fileList) {
        // Only this job enumerates the list; folders in it go to the pool.
        for (const std::string& path : m_fileList) {
            if (m_bCancel)
                break;
            // A folder in the list obeys the sub-folder setting like one met in a walk: without
            // it, the folder is passed over.
            if (searchEntry(walk, FileAtPath(path), EntryKind::Unknown, batch))
                m_walk.push({false, nullptr, {}, path});
            batch.flushIfWaited();
        }
        return;
    }
    const int fd = OpenFolder(job);
    // A folder that cannot be opened is skipped, and the walk goes on with the others.
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    // fdopendir() takes over the descriptor only when it succeeds; after a failure it must be
    // closed here.
    if (!dir) {
        ::close(fd);
        return;
    }
    SubFolders subFolders(job, fd);
    while (!m_bCancel) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        // Besides hidden items this skips "." and "..", which would lead the walk round in
        // circles.
        if (entry->d_name[0] == '.')
            continue;
        // The name lies in the directory stream's buffer and holds only until the next readdir(),
        // so jobs and batches take copies.
        const WalkedFile file {fd, entry->d_name, entry->d_name, job.path};
        if (searchEntry(walk, file, KindOf(entry->d_type), batch))
            m_walk.push(subFolders.job(file.name, file.path()));
        batch.flushIfWaited();
    }
    ::closedir(dir);
}

bool SearchEngine::searchEntry(Walk walk, const WalkedFile& file, EntryKind kind, ResultBatch& batch)
{
    bool isFolder = false;
    // A true answer means a file to test, which never leads to a new job; a folder to walk comes
    // back through isFolder instead.
    if (defaultFilter(file, kind, walkType(walk), &isFolder)) {
        const bool holds = walk == Walk::Contents ? contentWalkTest(file)
            : m_searchPredicate->isAndSearch      ? andSearch(file)
                                                  : orSearch(file);
        if (holds)
            batch.add(file.path());
        return false;
    }
    return isFolder && m_isCheckSubFolder;
}

// ---- criteria

void SearchEngine::exifSearch(const WalkedFile& file, bool* keywordFound, bool* dateInRange) const
{
    *keywordFound = false;
    *dateInRange = false;
    const auto analysis = ExifAnalysis::startExifAnalysisAt(file.dirFd, file.at);
    // With no readable EXIF both answers stay false, so the file fails any criterion that rests on
    // them.
    if (!analysis)
        return;
    const SearchParam* p = m_searchPredicate;
    if (isTokenDateSearch()) {
        if (const auto text = analysis->getExifInfo(ExifAnalysis::kTagDateTimeOriginal)) {
            std::tm parts {};
            // All six numbers are required. "2024/05/01 12:30:00" gives year 2024 and month 5,
            // which become 124 and 4, as tm counts years from 1900 and months from 0.
            if (std::sscanf(text->c_str(), "%d/%d/%d %d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) == 6) {
                parts.tm_year -= 1900;
                parts.tm_mon -= 1;
                // Lets mktime() decide whether daylight saving applied; the text is taken as local
                // time.
                parts.tm_isdst = -1;
                const time_t shot = std::mktime(&parts);
                // A failed conversion leaves the date out of range. A missing bound leaves its
                // side open, and both bounds are inclusive.
                if (shot != static_cast<time_t>(-1))
                    *dateInRange = !(p->tokenStartDate && shot < *p->tokenStartDate) &&
                        !(p->tokenEndDate && shot > *p->tokenEndDate);
            }
        }
    }
    if (p->searchInExif && m_keyword && !m_keyword->empty()) {
        // The first tag holding the keyword is enough, so the rest are not read.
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
    // The text search runs only if the file opens, so a file that is not a readable PDF simply
    // does not match.
    return file.Open(path.c_str(), &m_bCancel) &&
        file.FindText(m_keyword->c_str(), m_searchPredicate->isDistinct, m_encoding);
}

bool SearchEngine::contentAndSearch(const WalkedFile& file) const
{
    const SearchParam* p = m_searchPredicate;
    const bool keywordGiven = m_keyword && !m_keyword->empty();
    bool keyword = false;
    bool date = false;
    // When both kinds are searched, the keyword may be in either. EXIF is read first, so the PDF
    // is opened only when EXIF lacks the keyword; a file with the keyword but shot outside the
    // range still fails.
    if (isPDFSearch() && isExifSearch()) {
        exifSearch(file, &keyword, &date);
        if (!keyword && !PDFSearch(file.path()))
            return false;
        return !isTokenDateSearch() || date;
    }
    // From here on each given criterion must hold by itself; an empty keyword sets none.
    if (p->searchInPDF && keywordGiven && !PDFSearch(file.path()))
        return false;
    if (isExifSearch() || isTokenDateSearch()) {
        exifSearch(file, &keyword, &date);
        if (p->searchInExif && keywordGiven && !keyword)
            return false;
        if (isTokenDateSearch() && !date)
            return false;
    }
    // Also reached when there are no content criteria, so a search by name alone accepts the file.
    return true;
}

bool SearchEngine::andSearch(const WalkedFile& file) const
{
    const SearchParam* p = m_searchPredicate;
    // The tests go from cheap to costly: the name in memory, then the file's date, then its
    // contents.
    if (!m_fileNameKey.empty() && !keyWordSearch(file.name, m_fileNameKey, p->isDistinct != 0))
        return false;
    if (!fileModDateSearch(file, p->modStartDate, p->modEndDate))
        return false;
    return contentAndSearch(file);
}

bool SearchEngine::exifOrPart(const WalkedFile& file) const
{
    if (!isExifSearch() && !isTokenDateSearch())
        return false;
    bool keyword = false;
    bool date = false;
    exifSearch(file, &keyword, &date);
    const SearchParam* p = m_searchPredicate;
    // exifSearch leaves `keyword` false for an empty one, so only the shooting date can then
    // match.
    return (p->searchInExif && m_keyword && !m_keyword->empty() && keyword) || (isTokenDateSearch() && date);
}

bool SearchEngine::orSearch(const WalkedFile& file) const
{
    const SearchParam* p = m_searchPredicate;
    if (!m_fileNameKey.empty() && keyWordSearch(file.name, m_fileNameKey, p->isDistinct != 0))
        return true;
    // Asked only when a bound is given: with none there is no date criterion that could make the
    // file match.
    if ((p->modStartDate || p->modEndDate) && fileModDateSearch(file, p->modStartDate, p->modEndDate))
        return true;
    if (isPDFSearch() && PDFSearch(file.path()))
        return true;
    return exifOrPart(file);
}

bool SearchEngine::contentWalkTest(const WalkedFile& file) const
{
    // Names and modification dates are left to the query that runs beside this walk.
    return (isPDFSearch() && PDFSearch(file.path())) || exifOrPart(file);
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

void SearchEngine::postResults(std::vector<std::string> paths)
{
    // Raised on the walk thread before posting, so that paths still in the event queue count as
    // outstanding: 32 posted with 20 delivered keeps the end back.
    m_returnCount += static_cast<int>(paths.size());
    // During destruction shared_from_this() would throw here; lock() gives null instead. Captured
    // in the call, the pointer keeps the engine alive until delivery.
    std::shared_ptr<SearchEngine> self = weak_from_this().lock();
    if (!self)
        return; // an engine on its way out
    PostToMain([self, paths = std::move(paths)] {
        for (const std::string& path : paths)
            self->searchResultDistribution({true, path, false});
    });
}

void SearchEngine::sendEndSignal(int milliseconds)
{
    auto self = shared_from_this();
    After(milliseconds, [self] { self->searchResultDistribution({}); });
}

void SearchEngine::searchResultDistribution(const ResultMessage& message)
{
    // Once the end is scheduled nothing more is reported, so no result can follow the finished
    // call.
    if (m_endScheduled)
        return;
    if (message.found) {
        std::lock_guard<std::mutex> hold(m_lock);
        // Counted even if the result is dropped below, or the two totals would never meet.
        ++m_getCount;
        bool drop = false;
        if (m_searchPredicate->isAndSearch)
            drop = message.fromQuery && !contentAndSearch(FileAtPath(message.path)); // the query knows no content
        else if (m_isUseSpotlight && isExifSearch())
            drop = checkDuplicatePath(message.path);
        // The query and the content walk can find the same file. Each reported path is recorded,
        // so the check works whichever source comes first.
        if (!drop) {
            if (m_searchPredicate->callback)
                m_searchPredicate->callback(message.path.c_str(), SearchStatusFound);
            m_reported.insert(message.path);
        }
    }
    if (isTwoSource()) {
        if (!message.found)
            ++m_endCount;
        // Until both sources have ended, results are reported but cannot end the search.
        if (m_endCount < 2)
            return;
    }
    if (message.found && !m_isEndWait)
        return;
    // An end signal may overtake results. With 40 announced and 39 received it only sets
    // m_isEndWait; the last result then makes the totals equal and schedules the end.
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
    // Keeps the engine alive through the delay, although the shared pointer may let it go just
    // below.
    auto self = shared_from_this();
    // A start from now on gets a fresh engine; the finished call releases only this one.
    if (g_shared == self)
        g_shared.reset();
    // Read now, because a start during the delay puts another record in gSearchPredicate.
    SearchParam* record = gSearchPredicate;
    After(milliseconds, [self, record] { SearchController::endSearchProcess(self, record); });
}

// ---- controller

void SearchController::startUpSearchProcess(SearchParam* param)
{
    std::shared_ptr<SearchEngine> engine = SearchEngine::sharedSearchEngine();
    // Set before the start, since a refused request schedules its end inside that call and reads
    // this record.
    gSearchPredicate = param;
    engine->startFileSearch(param);
}

void SearchController::CancelSearchProcess()
{
    // With no search running this marks a fresh, idle engine as cancelled; the next start clears
    // the flag.
    SearchEngine::sharedSearchEngine()->setSearchCancel(true);
}

void SearchController::endSearchProcess(std::shared_ptr<SearchEngine> engine, SearchParam* record)
{
    engine.reset();
    // The null path goes with the finished status, while results carry a path. A search started
    // from this callback gets a new engine, as this one has already been detached.
    if (record && record->callback)
        record->callback(nullptr, SearchStatusFinished);
}

} // namespace seekora
