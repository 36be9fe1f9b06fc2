/*
 * Builds the windows for the JPEG quality and the PDF settings. As the user changes a widget, the
 * lambdas store the value in the dialog's controls, and refresh goes the other way and shows those
 * controls. Only the searchable box also calls an action of the dialog; the other inputs are just
 * stored until OK or Cancel is handed to the dialog. Both constructors end with refresh, once the
 * widgets it uses have been made.
 */
#include "dialogs/PanelHost.h"
#include "dialogs/Panels.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {
namespace {

class JPEGSettingPanel final : public PanelHost {
public:
    // The panel and its lambdas keep references to the dialog, which therefore has to outlive the
    // window.
    explicit JPEGSettingPanel(mfpJPEGSettingDlogDelegate& dialog)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_dialog(dialog)
    {
        m_window->setWindowTitle(text("IDS_JPEG1_MSG_1"));
        auto* form = new QFormLayout;
        layout()->addLayout(form);
        m_pop = new QComboBox;
        m_pop->setToolTip(text("IDS_JPEG2_MSG_1"));
        form->addRow(text("IDS_JPEG1_MSG_2"), m_pop);
        addButtons(
            QStringLiteral("IDS_JPEG1_MSG_6"), QStringLiteral("IDS_JPEG1_MSG_7"), [&dialog] { dialog.ok(); },
            [&dialog] { dialog.cancel(); });
        // activated reports only the user's choice, so filling the pop-up in refresh does not come
        // back here.
        QObject::connect(m_pop, &QComboBox::activated, m_window,
            [this](int index) { m_dialog.controls.qualityPop.selected = index; });
        refresh();
    }

    void refresh() override { uikit::ShowPopUp(m_pop, m_dialog.controls.qualityPop); }

private:
    mfpJPEGSettingDlogDelegate& m_dialog;
    QComboBox* m_pop;
};

class PDFSettingPanel final : public PanelHost {
public:
    explicit PDFSettingPanel(mfpPDFSettingDlogDelegate& dialog)
        : PanelHost([&dialog] { dialog.cancel(); })
        , m_dialog(dialog)
    {
        m_window->setWindowTitle(text("IDS_PDF1_MSG_1"));
        // Upper part: searchable PDF and its language.
        m_searchable = new QCheckBox(text("IDS_PDF1_MSG_2"));
        layout()->addWidget(m_searchable);
        auto* languageRow = new QFormLayout;
        m_languageTitle = new QLabel(text("IDS_PDF1_MSG_3"));
        m_language = new QComboBox;
        languageRow->addRow(m_languageTitle, m_language);
        layout()->addLayout(languageRow);
        // Middle part: rotation by the detected text direction.
        m_middle = new QWidget;
        // This part has a widget of its own so that refresh can hide or show it in one call.
        auto* middleLayout = new QVBoxLayout(m_middle);
        // Without margins the box lines up with the ones above and below, which sit directly in
        // the window's layout.
        middleLayout->setContentsMargins(0, 0, 0, 0);
        m_rotate = new QCheckBox(text("IDS_PDF1_MSG_112"));
        middleLayout->addWidget(m_rotate);
        layout()->addWidget(m_middle);
        // Lower part: tilt correction and compression.
        m_tilt = new QCheckBox(text("IDS_PDF1_MSG_113"));
        layout()->addWidget(m_tilt);
        m_compressTitle = new QLabel(text("IDS_PDF1_MSG_114"));
        layout()->addWidget(m_compressTitle);
        m_normal = new QRadioButton(text("IDS_PDF1_MSG_115"));
        m_high = new QRadioButton(text("IDS_PDF1_MSG_116"));
        // The group makes the two buttons exclude each other, and its IDs are the values of
        // compressRow: 0 for normal, 1 for high. It belongs to the window and is deleted with it.
        auto* matrix = new QButtonGroup(m_window);
        matrix->addButton(m_normal, 0);
        matrix->addButton(m_high, 1);
        layout()->addWidget(m_normal);
        layout()->addWidget(m_high);
        // The OK button is kept because refresh enables or disables it by okEnabled.
        m_ok = addButtons(
            QStringLiteral("IDS_PDF1_MSG_12"), QStringLiteral("IDS_PDF1_MSG_13"), [&dialog] { dialog.ok(); },
            [&dialog] { dialog.cancel(); });

        // The new value is stored before the action runs, so the action finds the box's present
        // state in the controls.
        QObject::connect(m_searchable, &QCheckBox::toggled, m_window, [this](bool on) {
            m_dialog.controls.searchableBox.on = on;
            m_dialog.mAct_SearchablePDF();
        });
        QObject::connect(m_language, &QComboBox::activated, m_window,
            [this](int index) { m_dialog.controls.languagePop.selected = index; });
        QObject::connect(
            m_rotate, &QCheckBox::toggled, m_window, [this](bool on) { m_dialog.controls.rotateBox.on = on; });
        QObject::connect(m_tilt, &QCheckBox::toggled, m_window, [this](bool on) { m_dialog.controls.tiltBox.on = on; });
        // idClicked is sent for clicks only; the setChecked call in refresh does not reach this
        // lambda.
        QObject::connect(
            matrix, &QButtonGroup::idClicked, m_window, [this](int row) { m_dialog.controls.compressRow = row; });
        refresh();
    }

    // Shows the whole state at once, so it can be called after any change. A compressRow of 1
    // checks the high button and every other value the normal one; the group then unchecks its
    // partner.
    void refresh() override
    {
        const mfpPDFSettingDlogDelegate::Controls& c = m_dialog.controls;
        uikit::ShowCheckBox(m_searchable, c.searchableBox);
        uikit::ShowPopUp(m_language, c.languagePop);
        uikit::ShowLabelColour(m_languageTitle, c.languageTitleBlack);
        uikit::ShowCheckBox(m_rotate, c.rotateBox);
        uikit::ShowCheckBox(m_tilt, c.tiltBox);
        (c.compressRow == 1 ? m_high : m_normal)->setChecked(true);
        // Both buttons follow one flag, so the compression can be chosen as a whole or not at all.
        // The checked row is still shown while they are disabled.
        m_normal->setEnabled(c.compressEnabled);
        m_high->setEnabled(c.compressEnabled);
        uikit::ShowLabelColour(m_compressTitle, c.compressTitleBlack);
        m_ok->setEnabled(c.okEnabled);
        m_middle->setVisible(c.middleShown);
        // This comes after the middle part is shown or hidden, so that the window is fitted to
        // what is now visible; done earlier, it would keep the size for the previous state.
        m_window->adjustSize();
    }

private:
    mfpPDFSettingDlogDelegate& m_dialog;
    QCheckBox* m_searchable;
    QLabel* m_languageTitle;
    QComboBox* m_language;
    QWidget* m_middle;
    QCheckBox* m_rotate;
    QCheckBox* m_tilt;
    QLabel* m_compressTitle;
    QRadioButton* m_normal;
    QRadioButton* m_high;
    QPushButton* m_ok;
};

} // namespace

// Ownership of the panel passes to the caller, who sees it only as a DialogHost.
std::unique_ptr<DialogHost> MakeJPEGSettingPanel(mfpJPEGSettingDlogDelegate& dialog)
{
    return std::make_unique<JPEGSettingPanel>(dialog);
}

std::unique_ptr<DialogHost> MakePDFSettingPanel(mfpPDFSettingDlogDelegate& dialog)
{
    return std::make_unique<PDFSettingPanel>(dialog);
}

} // namespace dialogs
