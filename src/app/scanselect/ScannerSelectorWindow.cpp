/*
 * Lists the scanners a provider finds and writes the one the user picks to the record. The
 * constructor starts the first search on a worker thread; when that ends, the window's own thread
 * rebuilds the list, preselects a row and emits searched(). Rows are matched to m_devices by
 * index, so the two must be filled together and the list must stay unsorted. While m_searching is
 * set, neither a second search nor a choice goes through.
 */
#include "app/scanselect/ScannerSelectorWindow.h"

#include "app/scanselect/ScanSelection.h"
#include "platform/foundation/StringTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scanselect {
namespace {

QString text(const char* key)
{
    return platform::LocalizedString(key);
}

// Vendor "Noname" and model "frontend-tester" give "Noname frontend-tester". When one is empty the
// other stands alone, without a stray space.
QString modelNameOf(const platform::AvailableDevice& device)
{
    const QString vendor = QString::fromStdString(device.vendor);
    const QString model = QString::fromStdString(device.model);
    if (vendor.isEmpty() || model.isEmpty())
        return vendor.isEmpty() ? model : vendor;
    return vendor + QLatin1Char(' ') + model;
}

} // namespace

ScannerSelectorWindow::ScannerSelectorWindow(
    platform::AvailableDeviceProvider devices, std::filesystem::path record, QWidget* parent)
    : QDialog(parent)
    , m_provider(std::move(devices))
    , m_record(std::move(record))
    , m_status(new QLabel(this))
    , m_list(new QTreeWidget(this))
    , m_search(new QPushButton(text("STR_SCANSELECT_SEARCH"), this))
    , m_choose(new QPushButton(text("STR_SCANSELECT_CHOOSE"), this))
{
    setWindowTitle(text("STR_SCANSELECT_TITLE"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(text("STR_SCANSELECT_HEAD"), this);
    head->setWordWrap(true);
    layout->addWidget(head);

    m_list->setColumnCount(3);
    m_list->setHeaderLabels({text("STR_SCANSELECT_COLUMN_MODEL"), text("STR_SCANSELECT_COLUMN_CONNECTION"),
        text("STR_SCANSELECT_COLUMN_DEVICE")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(520, 180);
    layout->addWidget(m_list, 1);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_search, QDialogButtonBox::ActionRole);
    buttons->addButton(m_choose, QDialogButtonBox::AcceptRole);
    buttons->addButton(text("IDS_READ1_MSG_42"), QDialogButtonBox::RejectRole);
    m_choose->setDefault(true);
    layout->addWidget(buttons);

    connect(m_search, &QPushButton::clicked, this, &ScannerSelectorWindow::search);
    // The button box's accepted signal stays unconnected: choose() closes the dialog itself, and
    // only once the record is written.
    connect(m_choose, &QPushButton::clicked, this, &ScannerSelectorWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ScannerSelectorWindow::updateButtons);
    // The list stays usable during a search, so an activated row can reach choose() without the
    // button; the checks there cover that.
    connect(m_list, &QTreeWidget::itemActivated, this, &ScannerSelectorWindow::choose);
    // Comes last, as it uses the widgets and buttons set up above. The result arrives through the
    // event loop, so a caller can still connect to searched() after construction.
    search();
}

ScannerSelectorWindow::~ScannerSelectorWindow() = default;

void ScannerSelectorWindow::search()
{
    if (m_searching)
        return;
    // Set before updateButtons(), which reads it to disable both buttons.
    m_searching = true;
    m_status->setText(text("STR_SCANSELECT_SEARCHING"));
    updateButtons();
    // The list comes back to this window only while it exists.
    QPointer<ScannerSelectorWindow> window(this);
    // Worker and result handler share this vector, so it outlives a window closed during the
    // search. The handler reads it only after the thread has finished, so no lock is needed.
    auto found = std::make_shared<std::vector<platform::AvailableDevice>>();
    // The provider is copied, so the worker never touches the window. It runs off the window's
    // thread and must not use widgets; an empty provider leaves the list empty.
    QThread* worker = QThread::create([provider = m_provider, found] {
        if (provider)
            *found = provider();
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // With the window as context, the handler is queued to the window's thread and dropped when
    // the window is destroyed.
    connect(worker, &QThread::finished, this, [window, found] {
        if (window)
            window->showDevices(std::move(*found));
    });
    worker->start();
}

void ScannerSelectorWindow::showDevices(std::vector<platform::AvailableDevice> devices)
{
    m_searching = false;
    m_devices = std::move(devices);
    // Read again after each search, so the preselected row follows the record, not the row
    // selected before.
    const std::string chosen = ReadSelectedDevice(m_record);
    m_list->clear();
    QTreeWidgetItem* chosenItem = nullptr;
    for (const platform::AvailableDevice& device : m_devices) {
        auto* item = new QTreeWidgetItem(m_list,
            {modelNameOf(device), text(device.network ? "STR_SCANSELECT_NETWORK" : "STR_SCANSELECT_LOCAL"),
                QString::fromStdString(device.saneName)});
        if (device.saneName == chosen)
            chosenItem = item;
    }
    // A lone scanner is preselected when the record names none of those found. With two or more,
    // the user has to pick.
    if (!chosenItem && m_list->topLevelItemCount() == 1)
        chosenItem = m_list->topLevelItem(0);
    if (chosenItem)
        m_list->setCurrentItem(chosenItem);
    // Only the first two columns are fitted, as the last one stretches. The margin is added to the
    // fitted width, so 100 becomes 124.
    for (int column = 0; column < 2; ++column) {
        m_list->resizeColumnToContents(column);
        m_list->setColumnWidth(column, m_list->columnWidth(column) + 24);
    }
    m_status->setText(
        m_devices.empty() ? text("STR_SCANSELECT_NONE") : text("STR_SCANSELECT_FOUND").arg(m_devices.size()));
    // Called even when no row was selected, as Search must be enabled again.
    updateButtons();
    Q_EMIT searched();
}

void ScannerSelectorWindow::updateButtons()
{
    m_search->setEnabled(!m_searching);
    m_choose->setEnabled(!m_searching && !m_list->selectedItems().isEmpty());
}

void ScannerSelectorWindow::choose()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (m_searching || selected.isEmpty())
        return;
    // The row is the index into m_devices; an item that is not at top level gives -1 and is turned
    // away below.
    const int row = m_list->indexOfTopLevelItem(selected.front());
    if (row < 0 || std::size_t(row) >= m_devices.size())
        return;
    // After a failed write the dialog stays open with its selection, so the user can try again or
    // cancel.
    if (WriteScanSelection(m_record, m_devices[std::size_t(row)]) != platform::noErr) {
        QMessageBox::warning(this, windowTitle(),
            text("STR_SCANSELECT_WRITE_FAILED").arg(QString::fromStdString(m_record.parent_path().string())));
        return;
    }
    accept();
}

} // namespace scanselect
