#pragma once

#include "browser/search/SearchNotifications.h"
#include "browser/search/SearchPlacePopup.h"
#include "browser/search/SearchRecord.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

namespace browser {

class MFPProgressPanel;
class SearchClock;
class SearchLibrary;
class SearchPaneHost;

// The search pane's logic: it fills the one search record, starts,
// cancels and restarts searches, shows the progress panel meanwhile and
// hands every found path on. Searches are serialised by four flags:
//
//   Idle --request--> Searching --request--> Cancelling with a reserve
//   Searching --panel cancel--> Cancelling without a reserve
//   Searching/Cancelling --finished call--> Ending (0.5 s) --> Idle
//   Cancelling --poll (0.1 s) finds the search over--> Idle, or the reserve starts
//
// Requests while Ending or Cancelling are dropped. Main thread only.
class SearchViewMgr {
public:
    SearchViewMgr(SearchPaneHost& host, SearchLibrary& library, SearchClock& clock, MFPProgressPanel& panel);
    ~SearchViewMgr();
    SearchViewMgr(const SearchViewMgr&) = delete;
    SearchViewMgr& operator=(const SearchViewMgr&) = delete;

    // The pane the library's results go to (the one made last), or null.
    static SearchViewMgr* sharedSeachViewMgr();
    // Receives the library's results and its finished call.
    static int addListAndCheckStatus(const char* path, SEARCH_STATUS status);

    bool isEasySeach() const { return m_isEasySearch; }
    void setupSearchView();
    void addResultData(const QString& path) { m_resultItem.append(path); }
    int resultCount() const { return static_cast<int>(m_resultItem.size()); }

    // The easy search with the text of `field` (which is disabled with the
    // pane's fields while an alert is up).
    void easySearchAction(QLineEdit* field);
    // The detail search with the pane's controls as read by the caller.
    void searchStartButton(const DetailCriteria& criteria);
    void cancelSearch();

    // One of the pane's text fields is being edited.
    void setEditingText(bool editing) { m_isEditText = editing; }
    bool isEditingText() const { return m_isEditText; }

    // Enables or disables the pane's two text fields while an alert is up.
    void setTextFieldsEnabler(std::function<void(bool)> enable) { m_enableTextFields = std::move(enable); }
    // How the folder chooser asks the user (the pane's widget sets a dialog).
    void setFolderChooser(SearchPlacePopup::FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // Told after the place pop-up changed outside the user's own pick.
    void setPlaceChangedHandler(std::function<void()> changed) { m_placeChanged = std::move(changed); }

    // The place pop-up's action; item 1 opens the folder chooser 0.1 s later.
    void popupSelected(int index);
    void selectSearchFolder();
    const SearchPlacePopup& placePopup() const { return m_popup; }

    const SearchParam& searchPredicate() const { return m_record.param(); }
    const QStringList& resultItems() const { return m_resultItem; }
    const QDateTime& startDate() const { return m_startDate; }
    bool isSearching() const { return m_bSearching; }

private:
    void startSearch(const std::optional<QString>& key);
    void reserveSearch();
    void beginCancel();
    void checkSearchCancel();
    void reStartSearch();
    void endShearch();
    void endSearchTimer();
    SearchPlaces places() const;
    void showAlertWithFieldsDisabled(QLineEdit* field, const QString& key, QWidget* window);
    void placeChanged();

    SearchPaneHost& m_host;
    SearchLibrary& m_library;
    SearchClock& m_clock;
    MFPProgressPanel& m_panel;
    SearchRecord m_record;
    SearchPlacePopup m_popup;
    QStringList m_resultItem;
    QDateTime m_startDate;
    bool m_bSearching = false;
    bool m_isCancelWait = false;
    bool m_isReserve = false;
    bool m_isEditText = false;
    bool m_isEasySearch = false;
    bool m_endWait = false;
    std::optional<QString> m_searchKey; // the text of a reserved easy search
    DetailCriteria m_reservedCriteria; // the controls of a reserved detail search
    std::function<void(bool)> m_enableTextFields;
    SearchPlacePopup::FolderChooser m_chooseFolder;
    std::function<void()> m_placeChanged;
    platform::NotificationCenter::ObserverId m_easyObserver = 0;
};

} // namespace browser
