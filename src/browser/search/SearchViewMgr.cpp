/*
 * Takes requests from the easy search field and the detail controls, checks them and runs one
 * library search at a time. startSearch fills the record, opens the panel and starts the library,
 * which answers through a static callback that finds the pane by sSearchViewMgr. A request made
 * during a running search is stored, the search is cancelled, and a timer poll starts the stored
 * one when m_bSearching has fallen. Only endSearchTimer clears that flag, so a restart depends on
 * the library's finished or stopped call.
 */
#include "browser/search/SearchViewMgr.h"

#include "browser/search/MFPProgressPanel.h"
#include "browser/search/SearchDates.h"
#include "browser/search/SearchLibrary.h"
#include "browser/search/SearchPaneHost.h"
#include "core/alerts/Alerts.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"

#include <QFile>
#include <QLineEdit>
#include <algorithm>

namespace browser {

namespace {

constexpr int kCancelPollMs = 100;
constexpr int kEndWaitMs = 500;
constexpr int kFolderChooserDelayMs = 100;
// Indexed by SearchPlaceItem, so the order must follow that enum: place 2, the recent files, gives
// the history mode 6.
constexpr int kViewModeByPlace[] = {kViewModeDefaultSaveFolder, kViewModeFolder, kViewModeHistory, kViewModeFolder};

// The library's callback is a plain function without a context argument, so it reaches the pane
// through this pointer.
SearchViewMgr* sSearchViewMgr = nullptr;

QString folderPath(const platform::DirInfo& folder)
{
    return platform::mfp_File_MakePathNSStrFromFSSpec(folder.fsRef);
}

} // namespace

SearchViewMgr::SearchViewMgr(SearchPaneHost& host, SearchLibrary& library, SearchClock& clock, MFPProgressPanel& panel)
    : m_host(host)
    , m_library(library)
    , m_clock(clock)
    , m_panel(panel)
    , m_record(&SearchViewMgr::addListAndCheckStatus)
{
    sSearchViewMgr = this;
    m_easyObserver = platform::NotificationCenter::defaultCenter().addObserver(this,
        QString::fromLatin1(kDoEasySearchNotification), nullptr, [this](const platform::Notification& notification) {
            // The notification's object must have been posted as a QObject pointer, since the cast
            // from void cannot check it. Null or another kind of object is then ignored by
            // qobject_cast.
            auto* object = static_cast<QObject*>(const_cast<void*>(notification.object));
            if (auto* field = qobject_cast<QLineEdit*>(object))
                easySearchAction(field);
        });
}

SearchViewMgr::~SearchViewMgr()
{
    platform::NotificationCenter::defaultCenter().removeObserver(m_easyObserver);
    if (sSearchViewMgr == this)
        sSearchViewMgr = nullptr;
}

SearchViewMgr* SearchViewMgr::sharedSeachViewMgr()
{
    return sSearchViewMgr;
}

// Returns 1 on every path, also when no pane exists; cancelling goes through SS_SearchCancel and
// not through this result.
int SearchViewMgr::addListAndCheckStatus(const char* path, SEARCH_STATUS status)
{
    SearchViewMgr* pane = sSearchViewMgr;
    if (!pane)
        return 1;
    switch (status) {
    case SearchStatusFound: {
        const QString found = QFile::decodeName(path);
        // The object is the address of a local string that ends with this case, so an observer
        // that keeps the path should take the copy under "path".
        platform::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kFileSearchedNotification), &found, {{QStringLiteral("path"), found}});
        pane->addResultData(found);
        break;
    }
    case SearchStatusFinished:
    case SearchStatusStopped:
        // Finished and stopped are handled alike: even a cancelled search passes through the end
        // wait before m_bSearching falls.
        pane->endShearch();
        pane->m_panel.closeProgressSheet();
        platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(kFileSearchEndedNotification));
        break;
    }
    return 1;
}

void SearchViewMgr::setupSearchView()
{
    // In another view mode the pop-up keeps its present item, but the sub-folder flag and the
    // handler are still brought up to date.
    switch (m_host.diskViewMode()) {
    case kViewModeFolder:
        m_popup.replaceSearchFolderIndexOfSearchPopUp(folderPath(core::gMFPGlobal.pictureDir));
        m_popup.selectItem(kPlaceChosenFolder);
        break;
    case kViewModeHistory: m_popup.selectItem(kPlaceRecentFiles); break;
    case kViewModeDefaultSaveFolder: m_popup.selectItem(kPlaceDefaultSaveFolder); break;
    }
    m_popup.setCanSubFolder();
    placeChanged();
}

void SearchViewMgr::popupSelected(int index)
{
    m_popup.selectItem(index);
    // The chooser runs later from the timer; until then item 1 is the selected one, and
    // selectSearchFolder moves on to item 3.
    if (index == kPlaceChooseFolder)
        m_clock.singleShot(kFolderChooserDelayMs, [this] { selectSearchFolder(); });
    m_popup.setCanSubFolder();
}

void SearchViewMgr::selectSearchFolder()
{
    m_popup.selectSearchFolder(m_chooseFolder);
    m_popup.setCanSubFolder();
    placeChanged();
}

void SearchViewMgr::placeChanged()
{
    if (m_placeChanged)
        m_placeChanged();
}

// Afterwards the field is enabled whatever its state was before. Both the field and the enabler
// may be missing.
void SearchViewMgr::showAlertWithFieldsDisabled(QLineEdit* field, const QString& key, QWidget* window)
{
    if (m_enableTextFields)
        m_enableTextFields(false);
    if (field)
        field->setEnabled(false);
    core::mfp_Alert_StdOkAlert_ResStr(2, key, {}, window);
    if (m_enableTextFields)
        m_enableTextFields(true);
    if (field)
        field->setEnabled(true);
}

void SearchViewMgr::easySearchAction(QLineEdit* field)
{
    if (m_isEditText)
        return;
    const QString text = field ? field->text() : QString();
    // The empty check comes before the state checks, so empty text brings the alert even while a
    // search runs. A null field counts as empty.
    if (text.isEmpty()) {
        showAlertWithFieldsDisabled(field, QStringLiteral("IDS_ORVEX_MSG_12"), nullptr);
        return;
    }
    if (m_endWait || m_isCancelWait)
        return;
    if (m_bSearching) {
        m_searchKey = text;
        reserveSearch();
        return;
    }
    // A reserve without a running search exists only while reStartSearch is setting up the stored
    // request; another request arriving then is dropped.
    if (!m_isReserve)
        startSearch(text);
}

void SearchViewMgr::searchStartButton(const DetailCriteria& criteria)
{
    // A date range alone is enough for a search; only a request without name, keyword and dates is
    // refused.
    if (criteria.fileNameKey.isEmpty() && criteria.keyword.isEmpty() && !criteria.modifiedOn && !criteria.tokenOn) {
        showAlertWithFieldsDisabled(nullptr, QStringLiteral("IDS_ORVEX_MSG_12"), nullptr);
        return;
    }
    // The keyword is looked for only in the places its boxes name: with none
    // ticked the search would pass it over without a word.
    if (!criteria.keyword.isEmpty() && !criteria.searchInExif && !criteria.searchInPDF) {
        showAlertWithFieldsDisabled(
            nullptr, QStringLiteral("IDS_SEARCH_KEYWORD_NEEDS_A_PLACE"), core::MFPMainWindow::currentActiveWindow());
        return;
    }
    if (!IsValidSearchRange(criteria.modifiedOn, criteria.modFirst, criteria.modLast) ||
        !IsValidSearchRange(criteria.tokenOn, criteria.tokenFirst, criteria.tokenLast)) {
        showAlertWithFieldsDisabled(
            nullptr, QStringLiteral("IDS_ORVEX_MSG_13"), core::MFPMainWindow::currentActiveWindow());
        return;
    }
    if (m_endWait || m_isCancelWait)
        return;
    // Stored before the branch because startSearch reads the detail criteria from this member,
    // both for an immediate start and for a reserved one.
    m_reservedCriteria = criteria;
    if (m_bSearching) {
        // An empty key marks the reserve as a detail search when reStartSearch picks it up.
        m_searchKey.reset();
        reserveSearch();
        return;
    }
    if (!m_isReserve)
        startSearch(std::nullopt);
}

void SearchViewMgr::reserveSearch()
{
    m_isReserve = true;
    beginCancel();
}

// The cancel only asks the library to stop; the poll finds out when it has. If the stopped call
// comes 30 ms after the cancel, m_bSearching falls at about 530 ms and the poll at about 600 ms
// ends the wait.
void SearchViewMgr::beginCancel()
{
    m_isCancelWait = true;
    m_library.SS_SearchCancel();
    m_clock.singleShot(kCancelPollMs, [this] { checkSearchCancel(); });
}

// Read at each start, so a reserved search uses the folders and recent files of the moment it
// begins, not of the request.
SearchPlaces SearchViewMgr::places() const
{
    return SearchPlaces {folderPath(core::gMFPGlobal.autoSaveDir), folderPath(core::gMFPGlobal.pictureDir),
        m_popup.searchFolderPath(), m_host.recentViewFiles()};
}

// A key means an easy search, no key a detail search from m_reservedCriteria. The results of the
// last search are kept until this point.
void SearchViewMgr::startSearch(const std::optional<QString>& key)
{
    m_resultItem.clear();
    int viewMode = 0;
    if (key) {
        m_isEasySearch = true;
        viewMode = m_host.diskViewMode();
        m_record.fillForEasySearch(*key, viewMode, places());
    } else {
        m_isEasySearch = false;
        m_record.fillForDetailSearch(m_reservedCriteria, places());
        // An index out of range is pulled to the nearest place, so 7 is read as 3 and the table is
        // never overrun.
        viewMode = kViewModeByPlace[std::clamp(m_reservedCriteria.placeIndex, 0, 3)];
    }
    m_host.setSearchedViewMode(viewMode);
    m_startDate = QDateTime::currentDateTime();
    m_panel.openProgressSheet(platform::LocalizedString(QStringLiteral("IDS_DLG7_MSG2")), [this] { cancelSearch(); });
    // Set before the library starts, so that a cancel arriving during the start call is not
    // ignored by cancelSearch.
    m_bSearching = true;
    m_library.SS_SearchStart(m_record.request());
    m_isReserve = false;
}

void SearchViewMgr::cancelSearch()
{
    if (m_bSearching && !m_isCancelWait)
        beginCancel();
}

void SearchViewMgr::checkSearchCancel()
{
    if (m_bSearching) {
        m_clock.singleShot(kCancelPollMs, [this] { checkSearchCancel(); });
        return;
    }
    m_isCancelWait = false;
    if (m_isReserve)
        reStartSearch();
}

void SearchViewMgr::reStartSearch()
{
    const std::optional<QString> key = std::move(m_searchKey);
    // A moved-from optional still holds a value, so the reset is what really empties the key.
    m_searchKey.reset();
    startSearch(key);
}

void SearchViewMgr::endShearch()
{
    // m_bSearching stays true during this wait, while m_endWait makes new requests drop instead of
    // being reserved.
    m_endWait = true;
    m_clock.singleShot(kEndWaitMs, [this] { endSearchTimer(); });
}

void SearchViewMgr::endSearchTimer()
{
    m_bSearching = false;
    m_endWait = false;
}

} // namespace browser
