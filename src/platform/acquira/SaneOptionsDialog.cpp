/*
 * Shows the scanner's settings as a form and sends each edit to the device at once, not when the
 * dialog is accepted. rebuild() reads the options into m_fields and makes one widget for each,
 * boxed by group. A widget's signal leads through a lambda, which finds the field again by its
 * option index, to apply(). That sets the value, tells the user of a refusal, and queues another
 * rebuild() so that the form again shows what the device holds.
 */
#include "platform/acquira/SaneOptionsDialog.h"

#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace platform::acquira {

namespace {

// Each widget gets its value before its signal is connected, so filling the form sends nothing to
// the device. The caller receives the new value through `changed`.
QWidget* fieldWidget(const OptionField& field, QWidget* parent, std::function<void(QVariant)> changed)
{
    switch (field.kind) {
    case OptionField::Kind::Toggle: {
        auto* box = new QCheckBox(parent);
        box->setChecked(field.value.toBool());
        QObject::connect(box, &QCheckBox::toggled, parent, [changed](bool on) { changed(on); });
        return box;
    }
    case OptionField::Kind::Integer: {
        auto* spin = new QSpinBox(parent);
        // The range comes before the value, because setValue() clamps to it: under the default
        // range of 0 to 99, a value of 300 would become 99.
        spin->setRange(static_cast<int>(field.min), static_cast<int>(field.max));
        // A step below 1 truncates to 0, which would leave the arrows without effect, so 1 is the
        // least.
        spin->setSingleStep(std::max(1, static_cast<int>(field.step)));
        spin->setValue(field.value.toInt());
        spin->setSuffix(field.unit.isEmpty() ? QString() : QStringLiteral(" ") + field.unit);
        // Sent on Enter or when the focus leaves: typing 300 sends 300, not 3 and 30 on the way.
        QObject::connect(spin, &QSpinBox::editingFinished, parent, [spin, changed] { changed(spin->value()); });
        return spin;
    }
    case OptionField::Kind::Decimal: {
        auto* spin = new QDoubleSpinBox(parent);
        // The box rounds to one decimal: 12.34 is shown, and would be sent, as 12.3.
        spin->setDecimals(1);
        spin->setRange(field.min, field.max);
        spin->setSingleStep(field.step > 0 ? field.step : 1.0);
        spin->setValue(field.value.toDouble());
        spin->setSuffix(field.unit.isEmpty() ? QString() : QStringLiteral(" ") + field.unit);
        QObject::connect(spin, &QDoubleSpinBox::editingFinished, parent, [spin, changed] { changed(spin->value()); });
        return spin;
    }
    case OptionField::Kind::Choice: {
        auto* combo = new QComboBox(parent);
        combo->addItems(field.choices);
        combo->setCurrentText(field.value.toString());
        // textActivated comes only from the user's choice, not from a change made by code.
        QObject::connect(combo, &QComboBox::textActivated, parent, [changed](const QString& text) { changed(text); });
        return combo;
    }
    case OptionField::Kind::Text: {
        auto* line = new QLineEdit(field.value.toString(), parent);
        // This limit counts characters while max counts bytes: with max 10, ten "é" can be typed
        // although they take 20 bytes. tellRefused() explains that case.
        line->setMaxLength(static_cast<int>(field.max));
        QObject::connect(line, &QLineEdit::editingFinished, parent, [line, changed] {
            // editingFinished also comes when the focus merely passes through; an untouched text
            // is not sent.
            if (line->isModified())
                changed(line->text());
        });
        return line;
    }
    }
    // rebuild() uses the result unchecked, so a new Kind needs its own case above.
    return nullptr;
}

} // namespace

SaneOptionsDialog::SaneOptionsDialog(SaneDevice& device, QWidget* parent)
    : QDialog(parent)
    , m_device(device)
{
    setWindowTitle(LocalizedString(QStringLiteral("IDS_ACQUIRA_OPTIONS_TITLE")));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    m_form = new QWidget(scroll);
    scroll->setWidget(m_form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(LocalizedString(QStringLiteral("IDS_ACQUIRA_OPTIONS_SCAN")), QDialogButtonBox::AcceptRole);
    buttons->addButton(LocalizedString(QStringLiteral("IDS_ACQUIRA_CANCEL")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 520);
    rebuild();
}

void SaneOptionsDialog::rebuild()
{
    m_fields = DescribeOptions(m_device);
    // A widget keeps the layout it has, so the old one must go before the new column is made. On
    // the first call it is null, which delete accepts.
    delete m_form->layout();
    // deleteLater() leaves the child list unchanged while the loop walks it; a direct delete would
    // alter it.
    for (QObject* child : m_form->children())
        child->deleteLater();
    auto* column = new QVBoxLayout(m_form);
    if (m_fields.empty())
        column->addWidget(new QLabel(LocalizedString(QStringLiteral("IDS_ACQUIRA_OPTIONS_NONE")), m_form));
    QFormLayout* form = nullptr;
    QString group = QStringLiteral("\x01");
    for (const OptionField& field : m_fields) {
        // Only neighbouring fields share a box: groups A, A, B, A give three boxes.
        if (!form || field.group != group) {
            group = field.group;
            auto* box = new QGroupBox(group, m_form);
            form = new QFormLayout(box);
            column->addWidget(box);
        }
        // The lambda keeps the index, not the field, since the next rebuild() replaces m_fields
        // and would leave a reference dangling.
        const int index = field.index;
        QWidget* widget = fieldWidget(field, form->parentWidget(), [this, index](const QVariant& value) {
            for (const OptionField& candidate : m_fields) {
                if (candidate.index == index) {
                    apply(candidate, value);
                    return;
                }
            }
        });
        widget->setToolTip(field.description);
        widget->setObjectName(field.name);
        form->addRow(field.title, widget);
    }
    column->addStretch(1);
}

// A refusal also ends in a rebuild, which puts the device's own value back into the widget.
void SaneOptionsDialog::apply(const OptionField& field, const QVariant& value)
{
    if (!ApplyOption(m_device, field, value))
        tellRefused(field, value);
    // One option can switch others on or off (a mode, a source): show the
    // device's options afresh, after the signal that brought us here.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void SaneOptionsDialog::tellRefused(const OptionField& field, const QVariant& value)
{
    AlertRequest alert;
    alert.level = 2;
    alert.sheetParent = this;
    if (!TextFitsOption(field, value)) {
        // The three texts are filled in by one call, so a "%2" inside the title is not taken for a
        // placeholder.
        alert.message =
            LocalizedString(QStringLiteral("IDS_ACQUIRA_OPTION_TOO_LONG"))
                .arg(field.title, QString::number(qint64(field.max)), QString::number(TextOptionBytes(value)));
    } else {
        alert.message = LocalizedString(QStringLiteral("IDS_ACQUIRA_OPTION_REFUSED")).arg(field.title);
    }
    CurrentAlertPresenter()->present(alert);
}

} // namespace platform::acquira
