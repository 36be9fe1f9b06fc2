/*
 * Runs the PDF editor's window: it builds the buttons around the page list, carries out their
 * actions and saves the pages. Clicks meet in buttonAction, which passes them to the tab view, the
 * undo manager or a notification; the tab view answers with selectionInfoChanged, from which the
 * button states are worked out again. saveAsPDF asks for the settings in a modal dialog and starts
 * m_saveRun, whose result arrives in savePDFEnd. m_needsToSave links these paths: undo news sets
 * it, a completed save clears it, and windowShouldClose asks the user while it is set.
 */
#include "pdfedit/window/PDFEditorWindow.h"

#include "core/alerts/Alerts.h"
#include "core/alerts/ProgramAlertPresenter.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/SaveRules.h"
#include "pdfedit/grid/ORVPDFUndoManager.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageTableView.h"
#include "pdfedit/window/MFPPDFEditPhotoView.h"
#include "pdfedit/window/MFPPDFEditTabView.h"
#include "pdfedit/window/MFPPDFSaveControl.h"
#include "pdfedit/window/MFPSubView.h"
#include "pdfedit/window/PDFEditNeighbours.h"
#include "pdfedit/window/PageChecks.h"
#include "pdfedit/window/SaveNaming.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/TextFit.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/ImageCustomButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pdfedit {
namespace {

// The PDF-save context of the general preferences.
constexpr std::size_t kPDFSaveGroup = 1;

QString text(const char* key)
{
    return platform::LocalizedString(key);
}

} // namespace

PDFEditorWindow::PDFEditorWindow(
    PDFEditNeighbours& neighbours, PDFWriter writer, MFPPDFSaveControl& saveDialog, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_neighbours(neighbours)
    , m_saveDialog(saveDialog)
    , m_saveRun(std::move(writer))
{
    setObjectName(QStringLiteral("MFPPDFEditWindow"));
    setWindowTitle(text("IDS_SUB_MSG_13"));
    buildWindow();
    m_saveRun.setSheetWindow(this);
    connect(&m_saveRun, &PDFSaveRun::finished, this, &PDFEditorWindow::savePDFEnd);
    connect(m_tabView, &MFPPDFEditTabView::selectionInfoChanged, this, &PDFEditorWindow::changedImageSelection);
    // This double-click goes past buttonAction and so past its resetUndo call, whereas the way
    // back to the thumbnails goes through it.
    connect(m_tabView, &MFPPDFEditTabView::previewRequested, this, [this] { previewButtonPressed(true); });
    connect(m_tabView, &MFPPDFEditTabView::thumbnailRequested, this, [this] { buttonAction(EditButton::Thumbnail); });

    auto& center = platform::NotificationCenter::defaultCenter();
    m_observers.push_back(
        center.addObserver(this, kMFPPDFEditUndoReset, nullptr, [this](const platform::Notification& note) {
            // A note without a "value" entry reads as 0 and so counts as "nothing to undo".
            undoResetNotified(note.userInfo.value(QStringLiteral("value")).toInt());
        }));
    m_observers.push_back(center.addObserver(
        this, kMFPPDFEditDidUndo, nullptr, [this](const platform::Notification&) { didUndoNotified(); }));
}

PDFEditorWindow::~PDFEditorWindow()
{
    // The callbacks hold a bare this pointer, so they are taken out by id before the window is
    // gone; a later notification would otherwise call into a destroyed object.
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const quint64 id : m_observers)
        center.removeObserver(id);
}

uikit::ImageCustomButton* PDFEditorWindow::makeButton(EditButton which, const QString& title, const char* toolTip)
{
    auto* button = new uikit::ImageCustomButton(QStringLiteral("PushButton"));
    button->setText(title);
    button->setToolTip(text(toolTip));
    // Without focus of its own, a clicked button leaves the keyboard focus where it was, for
    // instance in the page grid.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this, [this, which] { buttonAction(which); });
    // The map is how the rest of the class reaches a button. applyButtonStates looks up each index
    // below kEditButtonCount, so a new EditButton value also needs its button built in
    // buildWindow.
    m_buttons[which] = button;
    return button;
}

// Runs once from the constructor, before the signals are connected, because it creates m_tabView
// and the entries of m_buttons. The first size comes to 697 by 522: 150 + 1 + (5 × 102 + 2 × 6) +
// 24 across and 3 × 144 + 90 down.
void PDFEditorWindow::buildWindow()
{
    using enum EditButton;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The tool bar: view modes, zoom and turns.
    m_toolbarView = new MFPSubView;
    m_toolbarView->setObjectName(QStringLiteral("oToolbarView"));
    auto* toolbar = new QHBoxLayout(m_toolbarView);
    toolbar->setContentsMargins(8, 4, 8, 4);
    auto addTool = [&](EditButton which, const QString& glyph, const char* tip, const char* name) {
        uikit::ImageCustomButton* button = makeButton(which, glyph, tip);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(36, 28);
        toolbar->addWidget(button);
    };
    addTool(Thumbnail, QStringLiteral("▦"), "IDS_ORVEX_MSG_78", "oThumbailBtn");
    addTool(Preview, QStringLiteral("▭"), "IDS_ORVEX_MSG_79", "oPreviewBtn");
    toolbar->addSpacing(16);
    addTool(ZoomIn, QStringLiteral("+"), "IDS_ZOOM2_MSG_1", "oZoomInBtn");
    addTool(ZoomOut, QStringLiteral("−"), "IDS_ZOOM2_MSG_2", "oZoomOutBtn");
    addTool(Fit, QStringLiteral("⤢"), "IDS_ZOOM2_MSG_3", "oFitBtn");
    toolbar->addStretch(1);
    addTool(LeftRotate, QStringLiteral("↺"), "IDS_SCAN2_MSG_3", "oLeftRotateBtn");
    addTool(RightRotate, QStringLiteral("↻"), "IDS_SCAN2_MSG_2", "oRightRotateBtn");
    outer->addWidget(m_toolbarView);
    m_lineBox1 = new MFPSubView;
    m_lineBox1->setObjectName(QStringLiteral("oLineBox1"));
    m_lineBox1->setFixedHeight(1);
    outer->addWidget(m_lineBox1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);

    // The button area at the left.
    m_controlView = new MFPSubView;
    m_controlView->setObjectName(QStringLiteral("oControlView"));
    m_controlView->setFixedWidth(150);
    auto* controls = new QVBoxLayout(m_controlView);
    controls->setContentsMargins(10, 10, 10, 10);
    controls->setSpacing(6);
    m_ctrlBtnAreaTitle = new QLabel(text("IDS_EDIT_PDF_MSG1"));
    m_ctrlBtnAreaTitle->setObjectName(QStringLiteral("oCtrlBtnAreaTitle"));
    QFont bold = m_ctrlBtnAreaTitle->font();
    bold.setBold(true);
    m_ctrlBtnAreaTitle->setFont(bold);
    controls->addWidget(m_ctrlBtnAreaTitle);
    auto* moves = new QGridLayout;
    moves->setSpacing(4);
    auto addMove = [&](EditButton which, const QString& glyph, const char* tip, const char* name, int column) {
        uikit::ImageCustomButton* button = makeButton(which, glyph, tip);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(28);
        moves->addWidget(button, 0, column);
    };
    addMove(MoveToFirst, QStringLiteral("⇤"), "IDS_ORVEX_MSG_68", "oMoveToFirstBtn", 0);
    addMove(MoveToPrev, QStringLiteral("←"), "IDS_ORVEX_MSG_69", "oMoveToPrevBtn", 1);
    addMove(MoveToNext, QStringLiteral("→"), "IDS_ORVEX_MSG_70", "oMoveToNextBtn", 2);
    addMove(MoveToLast, QStringLiteral("⇥"), "IDS_ORVEX_MSG_71", "oMoveToLastBtn", 3);
    // Until this call the grid belongs to no widget; adding it to the column's layout is what
    // makes m_controlView the parent of the four move buttons.
    controls->addLayout(moves);
    auto addCommand = [&](EditButton which, const char* title, const char* tip, const char* name) {
        uikit::ImageCustomButton* button = makeButton(which, text(title), tip);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(28);
        controls->addWidget(button);
    };
    addCommand(DeletePage, "IDS_EDIT_PDF_MSG2", "IDS_ORVEX_MSG_72", "oDeletePageBtn");
    addCommand(AddPage, "IDS_EDIT_PDF_MSG3", "IDS_ORVEX_MSG_73", "oAddPageBtn");
    controls->addSpacing(8);
    addCommand(Undo, "IDS_EDIT_PDF_MSG4", "IDS_ORVEX_MSG_74", "oUndoBtn");
    addCommand(Reset, "IDS_EDIT_PDF_MSG5", "IDS_ORVEX_MSG_75", "oResetBtn");
    controls->addSpacing(8);
    addCommand(SaveImages, "IDS_EDIT_PDF_MSG6", "IDS_ORVEX_MSG_76", "oSaveImagesBtn");
    addCommand(SaveAllImages, "IDS_EDIT_PDF_MSG7", "IDS_ORVEX_MSG_77", "oSaveAllImagesBtn");
    controls->addStretch(1);
    uikit::ImageCustomButton* end = makeButton(End, text("IDS_EDIT_PDF_MSG8"), "IDS_EDIT_PDF_MSG8");
    // makeButton sets a tool tip for whatever it builds; here it would only repeat the button's
    // title, so it is emptied again.
    end->setToolTip(QString());
    end->setObjectName(QStringLiteral("oEndBtn"));
    end->setFixedHeight(28);
    controls->addWidget(end);
    middle->addWidget(m_controlView);
    m_lineBox2 = new MFPSubView;
    m_lineBox2->setObjectName(QStringLiteral("oLineBox2"));
    m_lineBox2->setFixedWidth(1);
    middle->addWidget(m_lineBox2);

    m_tabView = new MFPPDFEditTabView;
    middle->addWidget(m_tabView, 1);

    // The status bar: the focused page's path.
    m_statusView = new MFPSubView;
    m_statusView->setObjectName(QStringLiteral("oStatusView"));
    auto* status = new QHBoxLayout(m_statusView);
    status->setContentsMargins(8, 2, 8, 2);
    m_pathFld = new QLabel;
    m_pathFld->setObjectName(QStringLiteral("oPathFld"));
    m_pathFld->setMinimumWidth(100);
    // The label's own text width is ignored, so a long path cannot push the window wider;
    // changedImageSelection shortens the text to the field instead.
    m_pathFld->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_numItemsFld = new QLabel;
    m_numItemsFld->setObjectName(QStringLiteral("oNumItemsFld"));
    status->addWidget(m_pathFld, 1);
    status->addWidget(m_numItemsFld);
    outer->addWidget(m_statusView);

    // Five thumbnails across and three rows at first.
    resize(150 + 1 + int(5 * MFPPDFEditTabView::kCellWidth + 2 * MFPPDFEditTabView::kCellMargin) + 24,
        int(3 * MFPPDFEditTabView::kCellHeight) + 90);
}

void PDFEditorWindow::openWindowWithFiles(const QStringList& files)
{
    // The 0 stands for the pages already in the list, since this set replaces them. A refused set
    // leaves an editor that is already open untouched, as nothing has been changed yet.
    if (!checkValidPageNum(files, 0)) {
        core::mfp_Alert_StdOkAlert_NSStr(0, text("IDS_ERROR9_MSG_11"));
        return;
    }
    // Paired with the true sent from closeEvent; it comes after the check so that a refused open
    // does not leave the main menu disabled.
    Q_EMIT mainMenuEnableRequested(false);
    // Kept for the whole session, because the Reset button reloads exactly this list.
    m_filesWhenOpen = files;
    initContents();
    show();
    raise();
    activateWindow();
    if (QECImagePageTableView* grid = m_tabView->currentPageView())
        Q_EMIT grid->focusRequested();
}

// Puts the window into its starting state for m_filesWhenOpen. The window object is reused between
// openings, so whatever an earlier session left behind has to be set again here.
void PDFEditorWindow::initContents()
{
    m_tabView->initContents();
    // Has to follow the tab view's initContents, which forgets the paths.
    m_tabView->setFiles(m_filesWhenOpen);
    // setViewMode ignores anything but 0 and 1, so a stored 5, say, changes nothing here and the
    // check below falls back to the thumbnails.
    setViewMode(core::gMFPGlobal.lastPDFEditViewMode);
    if (core::gMFPGlobal.lastPDFEditViewMode != 0 && core::gMFPGlobal.lastPDFEditViewMode != 1)
        setViewMode(0);
    m_controlView->setTexture(uikit::Image::named(QStringLiteral("EditAreaBackGround")));
    m_toolbarView->setBackgroundColor(QColor::fromRgbF(0.906f, 0.918f, 0.937f, 1.f));
    m_statusView->setBackgroundColor(QColor(Qt::lightGray));
    m_lineBox1->setBackgroundColor(QColor(214, 218, 226));
    m_lineBox2->setBackgroundColor(QColor(214, 218, 226));
    ORVPDFUndoManager::sharedManager().resetUndo();
    m_tabView->selectPageAtIndex(0);
    // Set directly rather than through fitButtonPressed, which flips the current state and would
    // turn fitting off if the last session ended with it on.
    m_buttons.at(EditButton::Fit)->setToggled(true);
    m_isFitImage = true;
    m_tabView->setPhotoFit(true);
    setButtonEnabled(EditButton::ZoomIn, true);
    setButtonEnabled(EditButton::ZoomOut, true);
    // Reset and m_needsToSave are cleared last, so that notifications raised by the steps above
    // cannot leave a freshly opened list marked as changed.
    setButtonEnabled(EditButton::Reset, false);
    m_needsToSave = false;
}

bool PDFEditorWindow::checkFiles(const QStringList& files)
{
    // The qualifier is needed because the member of the same name hides the namespace function.
    // The present page count goes along, so the new files are judged together with the pages
    // already listed.
    return pdfedit::checkFiles(files, int(m_tabView->files().size()), this);
}

void PDFEditorWindow::setButtonEnabled(EditButton which, bool enabled)
{
    m_buttons.at(which)->setEnabled(enabled);
}

void PDFEditorWindow::applyButtonStates(const EditorButtonStates& states)
{
    // Relies on the EditButton values running from 0 without gaps, as they serve as indexes here
    // and in changedImageSelection.
    for (int i = 0; i < kEditButtonCount; ++i)
        setButtonEnabled(EditButton(i), states.enabled(EditButton(i)));
}

void PDFEditorWindow::buttonAction(EditButton button)
{
    using enum EditButton;
    // Any other button, even zoom or a change of view, gives up the pending undo. The reset stands
    // before the switch, so that what the action itself registers with the manager is not wiped
    // out.
    if (button != Undo)
        ORVPDFUndoManager::sharedManager().resetUndo();
    switch (button) {
    case LeftRotate: m_tabView->setNeedsRotate(false); break;
    case RightRotate: m_tabView->setNeedsRotate(true); break;
    case ZoomIn:
    case ZoomOut: {
        // Zooming ends the fitted state. With false only the flag and the button change, and the
        // scale is left to setPhotoZoom.
        if (m_isFitImage)
            fitButtonPressed(false);
        const bool further = m_tabView->setPhotoZoom(button == ZoomIn);
        // A false result means this direction has reached its end: when ZoomIn returns false,
        // ZoomIn is disabled and ZoomOut enabled, because a step back is possible again.
        setButtonEnabled(button, further);
        setButtonEnabled(button == ZoomIn ? ZoomOut : ZoomIn, true);
        break;
    }
    case Thumbnail: thumbnailButtonPressed(false); break;
    case Preview: previewButtonPressed(false); break;
    case Fit:
        setButtonEnabled(ZoomIn, true);
        setButtonEnabled(ZoomOut, true);
        fitButtonPressed(true);
        break;
    case MoveToFirst: m_tabView->moveImagesToFirst(); break;
    case MoveToPrev: m_tabView->moveImagesToPrevious(); break;
    case MoveToNext: m_tabView->moveImagesToNext(); break;
    case MoveToLast: m_tabView->moveImagesToLast(); break;
    case DeletePage: platform::NotificationCenter::defaultCenter().post(kMFPDeleteSelectedImagesNotification); break;
    case AddPage: addPages(); break;
    case Undo: ORVPDFUndoManager::sharedManager().doUndo(); break;
    case Reset:
        m_tabView->reloadFiles(m_filesWhenOpen);
        m_tabView->selectPageAtIndex(0);
        // Disabled after reloading and selecting, since news of a changed list would switch it on
        // again through undoResetNotified.
        setButtonEnabled(Reset, false);
        break;
    case SaveImages: saveAsPDF(m_tabView->selectedPages(), false); break;
    case SaveAllImages: saveAsPDF(m_tabView->allPages(), false); break;
    // Goes through closeEvent like the title bar's close button, so the question about unsaved
    // pages is asked here too.
    case End: close(); break;
    }
}

void PDFEditorWindow::addPages()
{
    QFileDialog panel(this);
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setNameFilter(
        QStringLiteral("%1 (*.jpg *.jpeg *.pdf *.tif *.tiff *.pct *.pict)").arg(text("IDS_EDIT_PDF_MSG3")));
    // "Scan.PDF" too.
    panel.setFilter(panel.filter() & ~QDir::CaseSensitive);
    if (panel.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = panel.selectedFiles();
    // The chosen files are taken together or not at all: if the check refuses them, nothing is
    // posted and the list stays as it is.
    if (chosen.isEmpty() || !checkFiles(chosen))
        return;
    platform::NotificationCenter::defaultCenter().post(
        kMFPAddImagesNotification, nullptr, {{QStringLiteral("paths"), chosen}});
}

void PDFEditorWindow::setViewMode(int mode)
{
    if (mode == 0) {
        // Forced, because the tab view may already show this item; without force the call would
        // return early and leave the two view buttons with their old toggle states.
        thumbnailButtonPressed(true);
        showZoomButtons(false);
    } else if (mode == 1) {
        previewButtonPressed(true);
        showZoomButtons(true);
    }
}

void PDFEditorWindow::showZoomButtons(bool shown)
{
    static constexpr std::pair<EditButton, const char*> kZoomButtons[] = {{EditButton::ZoomIn, "IDS_ZOOM2_MSG_1"},
        {EditButton::ZoomOut, "IDS_ZOOM2_MSG_2"}, {EditButton::Fit, "IDS_ZOOM2_MSG_3"}};
    for (const auto& [which, tip] : kZoomButtons) {
        m_buttons.at(which)->setVisibleInPlace(shown);
        // The tool tip is taken away along with the button and fetched again from its key when the
        // button returns.
        m_buttons.at(which)->setToolTip(shown ? text(tip) : QString());
    }
}

void PDFEditorWindow::thumbnailButtonPressed(bool force)
{
    if (!force && m_tabView->selectedIndex() == 0)
        return;
    m_buttons.at(EditButton::Preview)->setToggled(false);
    m_buttons.at(EditButton::Thumbnail)->setToggled(true);
    showZoomButtons(false);
    m_tabView->selectTabViewItemAtIndex(0);
}

void PDFEditorWindow::previewButtonPressed(bool force)
{
    if (!force && m_tabView->selectedIndex() == 1)
        return;
    m_buttons.at(EditButton::Thumbnail)->setToggled(false);
    m_buttons.at(EditButton::Preview)->setToggled(true);
    showZoomButtons(true);
    m_tabView->selectTabViewItemAtIndex(1);
}

// Flips the fitted state, so a second press of Fit turns it off. With apply false the photo view
// is not told, which the zoom buttons use to leave fitting without changing the scale first.
void PDFEditorWindow::fitButtonPressed(bool apply)
{
    m_buttons.at(EditButton::Fit)->setToggled(!m_isFitImage);
    m_isFitImage = !m_isFitImage;
    if (apply)
        m_tabView->setPhotoFit(m_isFitImage);
}

// Called after each change of the page grid. It updates the path field, then recalculates the
// buttons from the news, the tab view's answers and the present button states.
void PDFEditorWindow::changedImageSelection(const QVariantMap& info)
{
    const SelectionNews news = SelectionNews::fromInfo(info);
    // The path is tested for presence first, because the info map is empty when no page has the
    // focus.
    if (news.path && *news.path != m_pathFld->text()) {
        // Zoom belongs to the page being left: the next one starts fitted, with both zoom buttons
        // enabled even if the old page had reached a limit.
        if (!m_isFitImage)
            fitButtonPressed(true);
        setButtonEnabled(EditButton::ZoomIn, true);
        setButtonEnabled(EditButton::ZoomOut, true);
        // The field gets a version shortened to its width, so the full path is kept in the tool
        // tip.
        m_pathFld->setText(platform::mfp_Str_MakeEllipsisStringInTextField(m_pathFld, *news.path));
        m_pathFld->setToolTip(*news.path);
    }
    if (news.numImages)
        m_numItemsFld->clear();
    PageListQuestions questions;
    questions.canMoveToFirst = m_tabView->canImagesMoveToFirst();
    questions.canMoveToPrevious = m_tabView->canImagesMoveToPrevious();
    questions.canMoveToNext = m_tabView->canImagesMoveToNext();
    questions.canMoveToLast = m_tabView->canImagesMoveToLast();
    questions.canSaveSelected = m_tabView->canSaveSelectedImages();
    questions.hasPathList = !m_tabView->files().isEmpty();
    questions.hasSavable = m_tabView->hasSavableImages();
    EditorButtonStates states;
    // The present states serve as the starting point, so buttonsAfterSelection can leave a button
    // as it is instead of having to decide on all of them.
    for (int i = 0; i < kEditButtonCount; ++i)
        states.setEnabled(EditButton(i), m_buttons.at(EditButton(i))->isEnabled());
    applyButtonStates(buttonsAfterSelection(states, news, questions));
    if (!pathFieldKeepsText(news)) {
        m_pathFld->clear();
        m_pathFld->setToolTip(QString());
    }
}

void PDFEditorWindow::undoResetNotified(int value)
{
    // Only 1 reports a change of the pages. Any other value merely takes the undo step away;
    // m_needsToSave and Reset stay as they are, because losing the step does not take back the
    // edit.
    if (value == 1) {
        m_needsToSave = true;
        setButtonEnabled(EditButton::Reset, true);
        setButtonEnabled(EditButton::Undo, true);
    } else {
        setButtonEnabled(EditButton::Undo, false);
    }
}

void PDFEditorWindow::didUndoNotified()
{
    // An undo can alter the order of the pages, so the move buttons are asked for again from the
    // list as it now stands.
    setButtonEnabled(EditButton::MoveToFirst, m_tabView->canImagesMoveToFirst());
    setButtonEnabled(EditButton::MoveToPrev, m_tabView->canImagesMoveToPrevious());
    setButtonEnabled(EditButton::MoveToNext, m_tabView->canImagesMoveToNext());
    setButtonEnabled(EditButton::MoveToLast, m_tabView->canImagesMoveToLast());
}

// Returns true once a save has been started, not when it is done; the outcome comes to savePDFEnd.
// False means there were no pages, a save was already running, the dialog was cancelled or the
// folder could not be made.
bool PDFEditorWindow::saveAsPDF(const std::vector<std::shared_ptr<QECImagePage>>& pages, bool closeAfterSave)
{
    if (pages.empty() || m_saveRun.isRunning())
        return false;
    // Without a preference manager the defaults of this object fill the dialog, and the answers
    // are simply not stored.
    platform::GeneralPref pref;
    platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManager();
    if (prefs)
        prefs->getPref(pref);

    MFPPDFSaveControl* dialog = &m_saveDialog;
    const QString first = pages.front()->path();
    // Name and folder come from the first page. One page makes the size test true and gives a
    // single PDF; three pages make it false and give one PDF of all. Today's subfolder starts
    // switched off.
    dialog->initPDFSaveDialog(suggestedSaveName(first), QFileInfo(first).absolutePath(), pages.size() < 2,
        dialogs::kKindPDF, false, pref.searchablePDF[kPDFSaveGroup] != 0, pref.ocrRegionCode[kPDFSaveGroup]);
    std::vector<QString> paths;
    for (const auto& page : pages)
        paths.push_back(page->path());
    const SaveAvailability available = saveAvailability(
        paths, [this](const QString& path) { return m_neighbours.pdfHighCompressionAvailable(path); },
        [this](const QString& path) { return m_neighbours.resolutionAvailable(path); });
    dialog->setDetailSettingParam(pref.pdfQuality[kPDFSaveGroup], pref.pdfCorrection[kPDFSaveGroup], available.quality);
    dialog->setDetailSettingAvailable(available.detail);
    dialog->setDetailEnableFlag(available.detailEnabled());
    if (dialog->openPDFSaveDialog() != 1)
        return false;

    // The dialog returns the folder as chosen, so today's subfolder is added to the path here and
    // created by mkpath below.
    const QString folder = dialog->isCreateTodayDir()
        ? platform::mfp_File_MakePathTodaySubDir(dialogs::kTodaySave, dialog->destPath())
        : dialog->destPath();
    // The answers are stored as soon as OK was pressed, so they are remembered even if creating
    // the folder or writing the file fails.
    pref.searchablePDF[kPDFSaveGroup] = dialog->isSearchablePDF() ? 1 : 0;
    pref.ocrRegionCode[kPDFSaveGroup] = std::int16_t(dialog->PDFRegCode());
    pref.pdfQuality[kPDFSaveGroup] = std::int16_t(dialog->PDFQuality());
    pref.pdfCorrection[kPDFSaveGroup] = std::int16_t(dialog->PDFCorrection());
    if (prefs)
        prefs->setPref(pref);
    // Creates missing parent folders as well, and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        core::mfp_Alert_ForWriteFile(platform::dirNFErr, this);
        return false;
    }

    PDFSaveRequest request;
    // The request carries path, number and angle instead of the page objects, so it does not
    // depend on what happens to the list afterwards.
    for (const auto& page : pages)
        request.pages.push_back({page->path(), page->pageNo(), page->angle()});
    request.folder = folder;
    request.kind = dialog->savePDFFileKind();
    // Must match act_Ok, which fills only the name belonging to the kind; the dialog object is
    // reused, so the other one may still hold the name of an earlier save.
    request.name = request.kind == dialogs::kKindMultiPDF ? dialog->fileName() : dialog->sigName();
    // Where the pages do not allow the detail settings, correction goes out as 0 and text
    // recognition as off, while the preferences above keep what the dialog held. Quality follows
    // its own flag.
    const bool detail = dialog->detailSettingAvailable();
    request.options.correction = detail ? dialog->PDFCorrection() : 0;
    request.options.searchable = detail && dialog->isSearchablePDF();
    request.options.quality = dialog->PDFQualityAvailable() ? dialog->PDFQuality() : 0;
    request.options.regCode = dialog->PDFRegCode();
    // Set before the start, so it is already in place whenever savePDFEnd is called.
    m_closeAfterSave = closeAfterSave;
    m_saveRun.start(request);
    return true;
}

void PDFEditorWindow::savePDFEnd(const PDFSaveResult& result)
{
    const bool failed = result.error != platform::noErr;
    if (failed) {
        // Nothing was written under the final name; the list stays unsaved.
        core::mfp_Alert_ForWriteFile(result.error, this);
        // Dropped on failure, or the next ordinary save would close the window.
        m_closeAfterSave = false;
        return;
    }
    // A cancelled save leaves the pages marked as unsaved, so a close that was waiting for it asks
    // the question again.
    if (!result.cancelled)
        m_needsToSave = false;
    if (m_closeAfterSave) {
        m_closeAfterSave = false;
        // Closing waits until this handler has returned, since windowShouldClose refuses as long
        // as m_saveRun is running.
        QTimer::singleShot(100, this, [this] { close(); });
    }
    // pdfSaved is sent only for a file that is really there, so receivers can open the path.
    if (result.cancelled || result.path.isEmpty() || !QFileInfo::exists(result.path))
        return;
    // Holds one entry for each page of the result, so a file that supplied several pages appears
    // several times.
    QStringList pagePaths;
    for (const PDFSavePage& page : result.pages)
        pagePaths.push_back(page.path);
    Q_EMIT pdfSaved(pagePaths, result.path);
}

bool PDFEditorWindow::windowShouldClose()
{
    // A running save blocks closing without a question, because the window owns m_saveRun and
    // receives its result.
    if (m_saveRun.isRunning())
        return false;
    bool closes = true;
    if (m_needsToSave) {
        QApplication::beep();
        platform::AlertRequest request;
        request.level = 0;
        request.buttons = platform::AlertButtons::Custom;
        request.title = QStringLiteral(" ");
        request.message = text("IDS_ORVEX_MSG_16");
        request.customButtons = {text("IDS_ORVEX_MSG_17"), text("IDS_ORVEX_MSG_18"), text("IDS_ORVEX_MSG_19")};
        request.sheetParent = this;
        switch (core::AlertPresenterInUse()->present(request)) {
        case 1: // save, then close
            // The save outlasts this call, so closing is refused now and savePDFEnd closes the
            // window later. If the save dialog is cancelled, nothing is started and the window
            // stays open.
            saveAsPDF(m_tabView->allPages(), true);
            closes = false;
            break;
        case 0: // close without saving
            break;
        default: // stay
            closes = false;
            break;
        }
    }
    // Remembered even when the window stays open; initContents reads it to choose the view for the
    // next opening.
    core::gMFPGlobal.lastPDFEditViewMode = m_tabView->selectedIndex();
    return closes;
}

void PDFEditorWindow::closeEvent(QCloseEvent* event)
{
    // The End button, the delayed close after saving and the window system all arrive here, so
    // this is the one place that has to ask.
    if (!windowShouldClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QWidget::closeEvent(event);
    // Reached only when the window really closes, so the main menu stays disabled while a refused
    // close keeps the editor open.
    Q_EMIT mainMenuEnableRequested(true);
    Q_EMIT editorClosed();
}

} // namespace pdfedit
