/*
 * Builds the detail-search form and translates between its controls and the SearchViewMgr. A click
 * on the search button, or Return in a keyword field by way of a notification, reaches
 * searchStartButton, which trims the fields, reads the criteria and hands them to the manager. In
 * the other direction the manager calls back to enable the fields, choose a folder or refresh the
 * place pop-up. These callbacks capture the view, so the destructor takes them back.
 */
#include "browser/search/SearchPaneView.h"

#include "uikit/CalendarComboBox.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchNotifications.h"
#include "browser/search/SearchViewMgr.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace browser {

namespace {

// These heights include the 22 of the title strip, so a date box of 84 leaves 62 for its content.
constexpr int kPlaceBoxHeight = 56;
constexpr int kDateBoxHeight = 84;
constexpr int kDetailsBoxHeight = 190;

// Returns the control so that it can be created, labelled and stored in one expression. A null
// toolTipKey leaves the tool tip unset.
template <typename Control> Control* titled(Control* control, const char* titleKey, const char* toolTipKey)
{
    control->setText(platform::LocalizedString(titleKey));
    if (toolTipKey)
        control->setToolTip(platform::LocalizedString(toolTipKey));
    return control;
}

QIcon namedIcon(const char* name)
{
    const uikit::Image image = uikit::Image::named(QString::fromLatin1(name));
    // With no image under that name the item gets an empty icon and shows just its title.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.rendered(uikit::Image::rasterScale())));
}

} // namespace

SearchPaneView::SearchPaneView(SearchViewMgr& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildKeywordBox());
    oContainerView = new QECDiscContainerView(this);
    oSearchPlaceBox =
        new QECDiscView(platform::LocalizedString("IDS_SUB_MSG_16"), buildPlaceBox(), kPlaceBoxHeight, true);
    oModDateBox = new QECDiscView(QString(),
        buildDateBox(oModifiedChk, oModStartDate, oModEndDate, "IDS_SUB_MSG_19", "IDS_ORVEX_MSG_40"), kDateBoxHeight,
        true);
    // buildDateBox has set oModifiedChk by now but given it no parent. Moving it into the title
    // strip gives it one and keeps it reachable while the box is closed.
    oModDateBox->setTitleWidget(oModifiedChk);
    oTokenDateBox = new QECDiscView(QString(),
        buildDateBox(oTokenChk, oTokenStartDate, oTokenEndDate, "IDS_SUB_MSG_22", "IDS_ORVEX_MSG_41"), kDateBoxHeight,
        true);
    oTokenDateBox->setTitleWidget(oTokenChk);
    oDetailsBox =
        new QECDiscView(platform::LocalizedString("IDS_SUB_MSG_23"), buildDetailsBox(), kDetailsBoxHeight, true);
    oDetailsBox->setTitleToolTip(platform::LocalizedString("IDS_ORVEX_MSG_42"));
    oDetailsBox->discButton()->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_42"));
    // The boxes join the stack open, at their full heights. Three are then closed through the
    // container so that it restacks them, which leaves the place box open at the start.
    for (QECDiscView* box : {oSearchPlaceBox, oModDateBox, oTokenDateBox, oDetailsBox})
        oContainerView->addDisclosureView(box);
    for (QECDiscView* box : {oModDateBox, oTokenDateBox, oDetailsBox})
        oContainerView->changeView(box, false);
    layout->addWidget(oContainerView);
    oSearchStartButton = titled(new QPushButton(this), "IDS_SUB_MSG_15", "IDS_ORVEX_MSG_50");
    connect(oSearchStartButton, &QPushButton::clicked, this, [this] { searchStartButton(); });
    layout->addWidget(oSearchStartButton, 0, Qt::AlignRight);
    layout->addStretch();

    // The manager keeps these handlers beyond this constructor, and they use the view's members
    // when it calls them.
    m_manager.setTextFieldsEnabler([this](bool enabled) {
        oFileNameKeyField->setEnabled(enabled);
        oKeywordField->setEnabled(enabled);
    });
    // A cancelled dialog returns an empty string, which the manager receives as the answer.
    m_manager.setFolderChooser([this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly);
    });
    m_manager.setPlaceChangedHandler([this] { showPlacePopup(); });
    m_detailObserver = platform::NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(kDoDetailSearchNotification), nullptr, [this](const platform::Notification&) {
            // The field that posts has already emitted editingEnded, which cleared the manager's
            // flag. A request that arrives while the flag is set is dropped.
            if (!m_manager.isEditingText())
                searchStartButton();
        });
    // Comes last because it needs both oFolderSelection and oSubFolderChk, which different build
    // methods create.
    showPlacePopup();
}

SearchPaneView::~SearchPaneView()
{
    // The manager outlives the view, so a handler or observer left in place would run on a deleted
    // object.
    platform::NotificationCenter::defaultCenter().removeObserver(m_detailObserver);
    m_manager.setTextFieldsEnabler({});
    m_manager.setFolderChooser({});
    m_manager.setPlaceChangedHandler({});
}

QWidget* SearchPaneView::buildKeywordBox()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    oFileNameKeyField = new MFPSearchTextField(box);
    oKeywordField = new MFPSearchTextField(box);
    form->addRow(new QLabel(platform::LocalizedString("IDS_SUB_MSG_17"), box), oFileNameKeyField);
    form->addRow(new QLabel(platform::LocalizedString("IDS_SUB_MSG_18"), box), oKeywordField);
    for (MFPSearchTextField* field : {oFileNameKeyField, oKeywordField}) {
        // Makes Return post the detail-search notification, the one the constructor observes,
        // instead of the easy-search one.
        field->setDetailSearch(true);
        connect(field, &MFPSearchTextField::editingBegan, this, [this] { m_manager.setEditingText(true); });
        connect(field, &MFPSearchTextField::editingEnded, this, [this] { m_manager.setEditingText(false); });
    }
    return box;
}

QWidget* SearchPaneView::buildPlaceBox()
{
    auto* box = new QWidget;
    // The width is provisional, since the disclosure view stretches its content to its own width.
    // The height is what remains under the title strip.
    box->resize(200, kPlaceBoxHeight - 22);
    oFolderSelection = new QComboBox(box);
    oFolderSelection->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_39"));
    oFolderSelection->move(8, 4);
    // activated reports choices by the user, not changes made by code, so refilling the list in
    // showPlacePopup does not select a place again.
    connect(oFolderSelection, &QComboBox::activated, this, [this](int index) {
        m_manager.popupSelected(index);
        oSubFolderChk->setEnabled(m_manager.placePopup().canSubFolder());
    });
    return box;
}

// Creates one date range and stores its three controls through the references, which must name
// members of the view because the toggle handler goes on using them after this method returns.
QWidget* SearchPaneView::buildDateBox(
    QCheckBox*& check, CalendarComboBox*& first, CalendarComboBox*& last, const char* checkKey, const char* toolTipKey)
{
    auto* box = new QWidget;
    box->resize(200, kDateBoxHeight - 22);
    check = titled(new QCheckBox, checkKey, toolTipKey);
    first = new CalendarComboBox(box);
    last = new CalendarComboBox(box);
    // Matches the unchecked box, as toggled has not fired yet.
    first->setEnabled(false);
    last->setEnabled(false);
    auto* form = new QFormLayout(box);
    form->addRow(new QLabel(platform::LocalizedString("IDS_SUB_MSG_20"), box), first);
    form->addRow(new QLabel(platform::LocalizedString("IDS_SUB_MSG_21"), box), last);
    connect(check, &QCheckBox::toggled, this, [this, &check, &first, &last] {
        // The address of the check member tells which range this is. The disclosure view is looked
        // up at the time of the click because it is created after this method returns.
        dateChk(check, &check == &oModifiedChk ? oModDateBox : oTokenDateBox, first, last);
    });
    return box;
}

QWidget* SearchPaneView::buildDetailsBox()
{
    auto* box = new QWidget;
    box->resize(200, kDetailsBoxHeight - 22);
    auto* column = new QVBoxLayout(box);
    oSearchExifChk = titled(new QCheckBox(box), "IDS_SUB_MSG_24", "IDS_ORVEX_MSG_43");
    oSearchPdfChk = titled(new QCheckBox(box), "IDS_SUB_MSG_25", "IDS_ORVEX_MSG_44");
    oSubFolderChk = titled(new QCheckBox(box), "IDS_SUB_MSG_26", "IDS_ORVEX_MSG_45");
    oDistinctUpperChk = titled(new QCheckBox(box), "IDS_SUB_MSG_27", "IDS_ORVEX_MSG_46");
    // A keyword is looked for in both kinds of content until the user says otherwise.
    oSearchExifChk->setChecked(true);
    oSearchPdfChk->setChecked(true);
    for (QCheckBox* check : {oSearchExifChk, oSearchPdfChk, oSubFolderChk, oDistinctUpperChk})
        column->addWidget(check);
    column->addWidget(new QLabel(platform::LocalizedString("IDS_SUB_MSG_18"), box));
    oAndSearchChk = titled(new QRadioButton(box), "IDS_SUB_MSG_28", "IDS_ORVEX_MSG_47");
    oOrSearchChk = titled(new QRadioButton(box), "IDS_SUB_MSG_29", "IDS_ORVEX_MSG_48");
    // The group is exclusive, so readCriteria learns the choice from oAndSearchChk alone.
    auto* matrix = new QButtonGroup(box);
    matrix->addButton(oAndSearchChk);
    matrix->addButton(oOrSearchChk);
    oAndSearchChk->setChecked(true);
    column->addWidget(oAndSearchChk);
    column->addWidget(oOrSearchChk);
    return box;
}

// Checking a range opens its view; its two days are usable while it is checked.
void SearchPaneView::dateChk(QCheckBox* check, QECDiscView* box, CalendarComboBox* first, CalendarComboBox* last)
{
    // Unchecking leaves the view open, and the arrow button can still close it.
    if (check->isChecked())
        oContainerView->changeView(box, true);
    first->setEnabled(check->isChecked());
    last->setEnabled(check->isChecked());
}

void SearchPaneView::showPlacePopup()
{
    const SearchPlacePopup& popup = m_manager.placePopup();
    const QStringList titles = popup.itemTitles();
    // Icons and titles are paired by index, so the order here must follow itemTitles(), which may
    // give no more than four entries. The last icon is the system's own for the current search
    // folder.
    const QIcon icons[] = {namedIcon("TreeIconMybox"), namedIcon("TreeIconFolder"), namedIcon("TreeIconRecentFile"),
        QFileIconProvider().icon(QFileInfo(popup.searchFolderPath()))};
    // The list is rebuilt from scratch because the folder behind an entry may have changed.
    // Clearing loses the selection, which is set again from the pop-up model.
    oFolderSelection->clear();
    for (int index = 0; index < titles.size(); ++index)
        oFolderSelection->addItem(icons[index], titles[index]);
    oFolderSelection->setCurrentIndex(popup.selectedIndex());
    oSubFolderChk->setEnabled(popup.canSubFolder());
}

// The days are read even for an unchecked range, so modifiedOn and tokenOn decide whether they
// count. The place comes from the manager's pop-up model, not from the combo box.
DetailCriteria SearchPaneView::readCriteria() const
{
    DetailCriteria criteria;
    criteria.fileNameKey = oFileNameKeyField->text();
    criteria.keyword = oKeywordField->text();
    criteria.modifiedOn = oModifiedChk->isChecked();
    criteria.modFirst = oModStartDate->currentDate();
    criteria.modLast = oModEndDate->currentDate();
    criteria.tokenOn = oTokenChk->isChecked();
    criteria.tokenFirst = oTokenStartDate->currentDate();
    criteria.tokenLast = oTokenEndDate->currentDate();
    criteria.searchInExif = oSearchExifChk->isChecked();
    criteria.searchInPDF = oSearchPdfChk->isChecked();
    criteria.subFolders = oSubFolderChk->isChecked();
    criteria.distinct = oDistinctUpperChk->isChecked();
    criteria.andSearch = oAndSearchChk->isChecked();
    criteria.placeIndex = m_manager.placePopup().selectedIndex();
    return criteria;
}

void SearchPaneView::searchStartButton()
{
    // Text set by code may still be over the limit, so both fields are cut before readCriteria
    // copies them.
    oFileNameKeyField->checkString();
    oKeywordField->checkString();
    const DetailCriteria criteria = readCriteria();
    // The boxes that say where the keyword is looked for are shown with the alert about them.
    if (!criteria.keyword.isEmpty() && !criteria.searchInExif && !criteria.searchInPDF)
        oContainerView->changeView(oDetailsBox, true);
    // Called even when neither kind of content is chosen, so the manager has to handle that case.
    m_manager.searchStartButton(criteria);
}

} // namespace browser
