#pragma once

#include "dialogs/DialogHost.h"
#include "uikit/PanelKit.h"

#include <QPointer>
#include <functional>

class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The Qt host of a dialog's panel: the panel window, its modal run and the
// open panels.
namespace dialogs {

class PanelHost : public DialogHost {
public:
    explicit PanelHost(std::function<void()> onCancel);
    ~PanelHost() override;

    int runModal(QWidget* parent) override;
    void stopModal(int code) override;
    QWidget* window() const override { return m_window; }
    QString chooseFolder(const QString& start) override;
    QString chooseFile(const QString& start) override;

protected:
    QVBoxLayout* layout() const { return m_layout; }
    QPushButton* addButtons(
        const QString& okKey, const QString& cancelKey, std::function<void()> ok, std::function<void()> cancel);
    QLabel* addLabel(const QString& key);
    QString text(const char* key) const;

    QPointer<uikit::PanelWindow> m_window;

private:
    QVBoxLayout* m_layout = nullptr;
};

// The destination row: read-only path text and the choose-folder button.
struct DestinationRow {
    QLabel* path = nullptr;
    QPushButton* choose = nullptr;
};
DestinationRow AddDestinationRow(QFormLayout* form, const QString& title, const QString& button, const QString& tip);
// The destination text, also its tool tip.
void ShowDestination(QLabel* label, const QString& path);

} // namespace dialogs
