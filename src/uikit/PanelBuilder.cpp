/*
 * Builds a dialog from control records kept elsewhere and holds the Qt widgets equal to them. The
 * add methods make widgets, connect user input to an action and store a refresher that copies the
 * record into the widgets. Input runs through act, which performs the action and then refreshes
 * the whole panel, because one action may change several records. The refreshers hold references
 * to the records, so these must outlive the builder's use. attach hooks the builder to the dialog
 * object, whose runner refreshes and executes the panel.
 */
#include "uikit/PanelBuilder.h"

#include "uikit/Image.h"
#include "uikit/PanelKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace uikit {

namespace {

QPixmap pictureOf(const QString& name)
{
    const Image image = Image::named(name);
    if (image.isNull())
        return {};
    const qreal scale = Image::rasterScale();
    QPixmap pixmap = QPixmap::fromImage(image.rendered(scale));
    // The ratio keeps the picture at its logical size: 200 pixels at scale 2 take up 100 in the
    // layout.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

PanelBuilder::PanelBuilder(ModalDialog& dialog, const TextControl& title)
    : m_dialog(dialog)
{
    setModal(true);
    m_layout = new QVBoxLayout(this);
    m_refreshers.push_back([this, &title] { setWindowTitle(title.text); });
}

QBoxLayout* PanelBuilder::target()
{
    // Between beginBand and endBand new controls go into the band, otherwise into the panel's main
    // column.
    return m_band ? m_band : m_layout;
}

void PanelBuilder::act(const std::function<void()>& action)
{
    // Setting a widget from a refresher can send the same signal as the user's input; such echoes
    // must not run the action or start another refresh.
    if (m_refreshing)
        return;
    action();
    refresh();
}

void PanelBuilder::addText(const TextControl& text)
{
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    target()->addWidget(label);
    m_refreshers.push_back([label, &text] {
        label->setText(text.text);
        label->setToolTip(text.toolTip);
        label->setEnabled(text.enabledLook);
    });
}

void PanelBuilder::addPopup(const TextControl* label, PopupState& popup, std::function<void(int)> action)
{
    auto* row = new QHBoxLayout;
    QLabel* title = nullptr;
    if (label) {
        title = new QLabel(this);
        row->addWidget(title);
    }
    auto* combo = new QComboBox(this);
    row->addWidget(combo, 1);
    target()->addLayout(row);
    // activated comes only from the user's choice, also when the same entry is picked again, so
    // filling the combo box does not trigger the action.
    connect(combo, &QComboBox::activated, this, [this, action](int index) { act([&] { action(index); }); });
    m_refreshers.push_back([title, label, combo, &popup] {
        if (title) {
            title->setText(label->text);
            title->setEnabled(label->enabledLook);
            title->setVisible(popup.visible);
        }
        ShowPopUp(combo, popup);
        combo->setVisible(popup.visible);
        combo->setToolTip(popup.toolTip);
    });
}

void PanelBuilder::addCheck(CheckControl& box, std::function<void()> action)
{
    auto* check = new QCheckBox(this);
    target()->addWidget(check);
    connect(check, &QCheckBox::toggled, this, [this, &box, action](bool on) {
        // toggled also fires when a refresher sets the box. The test in act would come too late
        // here, because the record is written before act is called.
        if (m_refreshing)
            return;
        box.on = on;
        act(action);
    });
    m_refreshers.push_back([check, &box] {
        check->setText(box.title);
        check->setToolTip(box.toolTip);
        ShowCheckBox(check, box);
        check->setVisible(box.visible);
    });
}

void PanelBuilder::addImage(const ImageControl& image)
{
    auto* view = new QLabel(this);
    view->setAlignment(Qt::AlignCenter);
    target()->addWidget(view);
    // The lambda remembers the name it showed last, so a refresh renders the picture again only
    // after the name has changed.
    m_refreshers.push_back([view, &image, shown = QString()]() mutable {
        if (shown == image.name)
            return;
        shown = image.name;
        view->setPixmap(pictureOf(image.name));
    });
}

void PanelBuilder::addLineEdit(const TextControl* label, TextControl& entry, const TextControl* hint,
    std::function<void(const QString&)> edited, std::function<bool()> wantsFocus)
{
    auto* row = new QHBoxLayout;
    QLabel* title = label ? new QLabel(this) : nullptr;
    if (title)
        row->addWidget(title);
    auto* edit = new QLineEdit(this);
    // Numbers only, in Latin digits, whatever input method is active.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    row->addWidget(edit, 1);
    QLabel* hintLabel = hint ? new QLabel(this) : nullptr;
    if (hintLabel)
        row->addWidget(hintLabel);
    target()->addLayout(row);
    // textEdited reports typing but not setText, so the refresher can correct the field without
    // calling the action again.
    connect(edit, &QLineEdit::textEdited, this, [this, edited](const QString& text) { act([&] { edited(text); }); });
    m_refreshers.push_back([=, &entry] {
        if (title)
            title->setText(label->text);
        // setText moves the cursor to the end and clears the undo history, so the text is replaced
        // only where it differs from the record. If the action turns a typed "12a" into "12", the
        // field follows.
        if (edit->text() != entry.text)
            edit->setText(entry.text);
        if (hintLabel)
            hintLabel->setText(hint->text);
        if (wantsFocus && wantsFocus())
            edit->setFocus();
    });
}

void PanelBuilder::addButton(const TextControl& title, std::function<void()> action)
{
    auto* button = new QPushButton(this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one instead of OK.
    button->setAutoDefault(false);
    target()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action] { act(action); });
    m_refreshers.push_back([button, &title] {
        button->setText(title.text);
        button->setToolTip(title.toolTip);
    });
}

void PanelBuilder::addChoice(const TextControl& box, std::vector<const TextControl*> titles, int& value,
    const bool* enabled, std::function<void(int)> action)
{
    auto* group = new QGroupBox(this);
    auto* layout = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto* radio = new QRadioButton(group);
        layout->addWidget(radio);
        // The button's id is its place in titles, so value and the number passed to the action
        // count alike from 0.
        buttons->addButton(radio, static_cast<int>(i));
    }
    target()->addWidget(group);
    connect(buttons, &QButtonGroup::idClicked, this, [this, action](int id) { act([&] { action(id); }); });
    m_refreshers.push_back([=, &box, &value] {
        group->setTitle(box.text);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            QAbstractButton* radio = buttons->button(static_cast<int>(i));
            radio->setText(titles[i]->text);
            // An exclusive group refuses to uncheck its checked button; the mark moves when the
            // new one is checked. A value that fits no title therefore leaves the previous mark in
            // place.
            radio->setChecked(static_cast<int>(i) == value);
        }
        // A null pointer means that the group is always enabled.
        group->setEnabled(!enabled || *enabled);
    });
}

// Controls are created as children of the panel, but Qt makes the band their parent once they are
// in its layout, so hiding the band hides them together. The band itself goes into the main
// column, so bands do not nest.
void PanelBuilder::beginBand(const bool& shown)
{
    auto* band = new QWidget(this);
    m_band = new QVBoxLayout(band);
    m_band->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(band);
    m_refreshers.push_back([band, &shown] { band->setVisible(shown); });
}

void PanelBuilder::endBand()
{
    m_band = nullptr;
}

void PanelBuilder::addOkCancel(const TextControl& ok, const TextControl& cancel, std::function<void()> okAction,
    std::function<void()> cancelAction)
{
    auto* row = new QHBoxLayout;
    auto* cancelButton = new QPushButton(this);
    auto* okButton = new QPushButton(this);
    okButton->setDefault(true);
    row->addStretch(1);
    row->addWidget(cancelButton);
    row->addWidget(okButton);
    // The row goes into the main column even while a band is open, so a hidden band cannot take OK
    // and Cancel with it.
    m_layout->addLayout(row);
    connect(okButton, &QPushButton::clicked, this, [this, okAction] { act(okAction); });
    connect(cancelButton, &QPushButton::clicked, this, [this, cancelAction] { act(cancelAction); });
    m_refreshers.push_back([=, &ok, &cancel] {
        okButton->setText(ok.text);
        cancelButton->setText(cancel.text);
    });
    // Escape and the close box count as Cancel.
    connect(this, &QDialog::rejected, this, [this, cancelAction] {
        // Ending the run with code 0 also makes Qt send rejected. endModal has cleared the running
        // flag by then, so Cancel is not carried out a second time.
        if (m_dialog.isRunning())
            cancelAction();
    });
}

void PanelBuilder::refresh()
{
    m_refreshing = true;
    for (const auto& refresher : m_refreshers)
        refresher();
    m_refreshing = false;
}

void PanelBuilder::attach()
{
    // From here on the builder lives as long as the dialog object and deletes itself with it, so
    // it has to be made with new.
    connect(&m_dialog, &QObject::destroyed, this, [this] { delete this; });
    m_dialog.setWindow(this);
    m_dialog.onChanged = [this] {
        // A change reported by a refresher would otherwise start a refresh inside the running one.
        if (!m_refreshing)
            refresh();
    };
    m_dialog.onEnd = [this](int code) {
        // After Escape the panel is already hidden when the cancel action ends the run, so done is
        // not called again.
        if (isVisible())
            done(code);
    };
    // exec returns once the panel is hidden; its result is ignored, because runModal answers the
    // code that endModal stored.
    m_dialog.setRunner([this] {
        refresh();
        exec();
    });
    refresh();
}

} // namespace uikit
