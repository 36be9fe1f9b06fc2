/*
 * Lets the user edit a paper size, an orientation and a percentage. The caller fills the fields
 * with setValues, runs the dialog and then reads pageLayout and scalingFactor. The fields hold the
 * state in between, and nothing is written to a printer here.
 */
#include "pdfedit/print/MFPPageSetupDialog.h"

#include "platform/foundation/StringTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace pdfedit {

namespace {

QString Text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

} // namespace

MFPPageSetupDialog::MFPPageSetupDialog(const QList<QPageSize>& sizes, QWidget* parent)
    : QDialog(parent)
    , m_paper(new QComboBox)
    , m_portrait(new QRadioButton(Text("IDS_PRINT_PAGESETUP_PORTRAIT")))
    , m_landscape(new QRadioButton(Text("IDS_PRINT_PAGESETUP_LANDSCAPE")))
    , m_scale(new QSpinBox)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(Text("IDS_ONECLICK_DLG_MSG_85"));
    // Each entry carries its QPageSize as item data, which setValues compares and pageLayout reads
    // back; the name is only for display.
    for (const QPageSize& size : sizes)
        m_paper->addItem(size.name(), QVariant::fromValue(size));
    m_paper->setObjectName(QStringLiteral("PaperSize"));
    m_scale->setObjectName(QStringLiteral("Scale"));
    m_scale->setRange(1, 400);
    m_scale->setSuffix(QStringLiteral(" %"));
    m_scale->setValue(100);

    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    auto* form = new QFormLayout;
    form->addRow(Text("IDS_PRINT_PAGESETUP_PAPER"), m_paper);
    form->addRow(Text("IDS_PRINT_PAGESETUP_ORIENTATION"), orientation);
    form->addRow(Text("IDS_PRINT_PAGESETUP_SCALE"), m_scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

// A paper missing from the list is appended, so the current layout can still be shown and kept.
// With an invalid page size the index stays -1, which leaves the paper box without a selection.
void MFPPageSetupDialog::setValues(const QPageLayout& layout, std::optional<double> scalingFactor)
{
    int index = -1;
    for (int i = 0; i < m_paper->count(); ++i) {
        if (m_paper->itemData(i).value<QPageSize>().isEquivalentTo(layout.pageSize()))
            index = i;
    }
    if (index < 0 && layout.pageSize().isValid()) {
        m_paper->addItem(layout.pageSize().name(), QVariant::fromValue(layout.pageSize()));
        index = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(index);
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    // No factor counts as 100 %. Rounding matters because 0.29 * 100 is slightly below 29 in
    // binary and a plain cast would give 28.
    m_scale->setValue(static_cast<int>(std::lround(scalingFactor.value_or(1.0) * 100)));
}

QPageLayout MFPPageSetupDialog::pageLayout(const QPageLayout& from) const
{
    // Starting from a copy keeps whatever the dialog doesn't edit. Without a selected paper the
    // page size stays too; passing the minimum margins stops setPageSize from resetting them to
    // zero.
    QPageLayout layout = from;
    if (m_paper->currentIndex() >= 0)
        layout.setPageSize(m_paper->currentData().value<QPageSize>(), from.minimumMargins());
    layout.setOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return layout;
}

double MFPPageSetupDialog::scalingFactor() const
{
    return m_scale->value() / 100.0;
}

} // namespace pdfedit
