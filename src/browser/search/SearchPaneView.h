/*
 * Connects the search controls with a SearchViewMgr in both directions. The constructor builds the
 * widgets and gives the manager its callbacks, readCriteria collects the input for a search, and
 * showPlacePopup brings the manager's place back to the screen. The manager is held by reference
 * and used again in the destructor, so it must outlive the view.
 */
#pragma once

#include "browser/search/SearchRecord.h"

#include "platform/foundation/NotificationCenter.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace uikit {
class CalendarComboBox;
}

namespace browser {

using uikit::CalendarComboBox;
class MFPSearchTextField;
class QECDiscContainerView;
class QECDiscView;
class SearchViewMgr;

// The search pane's widgets: place, file-name and content keywords, two
// date ranges and the content options in a stack of disclosure views, and
// the search button. It reads its controls for the pane's logic and shows
// the place pop-up the logic keeps.
class SearchPaneView : public QWidget {
    Q_OBJECT
public:
    explicit SearchPaneView(SearchViewMgr& manager, QWidget* parent = nullptr);
    ~SearchPaneView() override;

    // Takes a snapshot of the controls without checking it. The texts are within the limit when
    // searchStartButton has trimmed the fields first.
    DetailCriteria readCriteria() const;
    // The search button and the detail-search notification of the pane's fields.
    void searchStartButton();

    // The controls returned here and below stay owned by the view's widget tree, so callers must
    // not delete them.
    MFPSearchTextField* fileNameKeyField() const { return oFileNameKeyField; }
    MFPSearchTextField* keywordField() const { return oKeywordField; }
    QComboBox* folderSelection() const { return oFolderSelection; }
    QPushButton* searchButton() const { return oSearchStartButton; }
    QECDiscView* detailsBox() const { return oDetailsBox; }
    QCheckBox* searchExifCheck() const { return oSearchExifChk; }
    QCheckBox* subFolderCheck() const { return oSubFolderChk; }
    QCheckBox* modifiedCheck() const { return oModifiedChk; }
    CalendarComboBox* modifiedFirstDay() const { return oModStartDate; }
    QECDiscContainerView* containerView() const { return oContainerView; }
    QECDiscView* modifiedDateBox() const { return oModDateBox; }

private:
    QWidget* buildPlaceBox();
    QWidget* buildKeywordBox();
    // Fills the three references with new controls, and returns the content widget without the
    // check box, which goes into the title strip.
    QWidget* buildDateBox(QCheckBox*& check, CalendarComboBox*& first, CalendarComboBox*& last, const char* checkKey,
        const char* toolTipKey);
    QWidget* buildDetailsBox();
    // Opens the box when its range gets checked and enables the two days to match.
    void dateChk(QCheckBox* check, QECDiscView* box, CalendarComboBox* first, CalendarComboBox* last);
    // Refills the combo box from the manager and updates whether subfolders can be chosen.
    void showPlacePopup();

    SearchViewMgr& m_manager;
    // These pointers are null until the build methods run in the constructor, and Qt's
    // parent-child tree deletes the widgets.
    MFPSearchTextField* oFileNameKeyField = nullptr;
    MFPSearchTextField* oKeywordField = nullptr;
    QCheckBox* oModifiedChk = nullptr;
    QCheckBox* oTokenChk = nullptr;
    QCheckBox* oSearchExifChk = nullptr;
    QCheckBox* oSearchPdfChk = nullptr;
    QCheckBox* oSubFolderChk = nullptr;
    QCheckBox* oDistinctUpperChk = nullptr;
    QRadioButton* oOrSearchChk = nullptr;
    QRadioButton* oAndSearchChk = nullptr;
    QECDiscContainerView* oContainerView = nullptr;
    QECDiscView* oSearchPlaceBox = nullptr;
    QECDiscView* oModDateBox = nullptr;
    QECDiscView* oTokenDateBox = nullptr;
    QECDiscView* oDetailsBox = nullptr;
    QComboBox* oFolderSelection = nullptr;
    CalendarComboBox* oModStartDate = nullptr;
    CalendarComboBox* oModEndDate = nullptr;
    CalendarComboBox* oTokenStartDate = nullptr;
    CalendarComboBox* oTokenEndDate = nullptr;
    QPushButton* oSearchStartButton = nullptr;
    // Kept so that the destructor can remove the observer.
    platform::NotificationCenter::ObserverId m_detailObserver = 0;
};

} // namespace browser
