#pragma once

#include "platform/setora/ModelDescription.h"

#include <QDialog>
#include <filesystem>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace scanselect {

// The scanner selector's window: the scanners found (local and on the
// network) with their model names; the one the user chooses is written as
// the program's chosen scanner, and the window closes (accepted). The list
// is gathered off the window's thread, as network scanners take a while to
// answer.
class ScannerSelectorWindow : public QDialog {
    Q_OBJECT
public:
    ScannerSelectorWindow(
        platform::AvailableDeviceProvider devices, std::filesystem::path record, QWidget* parent = nullptr);
    ~ScannerSelectorWindow() override;

    // Looks for scanners again.
    void search();
    bool isSearching() const { return m_searching; }
    const std::vector<platform::AvailableDevice>& devices() const { return m_devices; }

    QTreeWidget* list() const { return m_list; }
    QPushButton* chooseButton() const { return m_choose; }

    // Writes the selected scanner and closes; says why when it cannot.
    void choose();

Q_SIGNALS:
    void searched();

private:
    void showDevices(std::vector<platform::AvailableDevice> devices);
    void updateButtons();

    platform::AvailableDeviceProvider m_provider;
    std::filesystem::path m_record;
    std::vector<platform::AvailableDevice> m_devices;
    bool m_searching = false;
    QLabel* m_status;
    QTreeWidget* m_list;
    QPushButton* m_search;
    QPushButton* m_choose;
};

} // namespace scanselect
