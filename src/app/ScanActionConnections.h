#pragma once

#include "oneclick/OneClick.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace oneclick {
class SFSContinueScan;
namespace settings {
class TaskSettingsDialog;
} // namespace settings
} // namespace oneclick

namespace scanning {
class mfpScanADFDirectionDlogDelegate;
}

namespace core {

class AppDelegateBridge;

// A scan action started in the running program reaches the program's shared
// turn-over guide, save and mail dialogs, the picture-view manager's save
// engine, the task settings dialog, the launch controller and the print
// manager, which also serves the picture view's photo print. Made once the
// dialogs and the manager exist; undone at the end.
void ConnectScanAction(AppDelegateBridge& bridge);
void DisconnectScanAction();

// The task settings dialog of the running program over the current
// printer's task records, linked to the main menu, the device-button event,
// the print manager and, while it lives, to scan actions; beside it the
// older one-click preferences dialog and the continue sheet. They are made
// when first needed, not before the first window.
class ProgramTaskSettings final : public oneclick::TaskSettingsLink {
public:
    // `direction` is the program's feeder-direction dialog, which the feeder details open.
    ProgramTaskSettings(AppDelegateBridge& bridge, scanning::mfpScanADFDirectionDlogDelegate& direction);
    ~ProgramTaskSettings() override;
    ProgramTaskSettings(const ProgramTaskSettings&) = delete;
    ProgramTaskSettings& operator=(const ProgramTaskSettings&) = delete;

    oneclick::TaskSettingsLink& link() { return *this; }
    // The older one-click preferences dialog, which also writes the task
    // buttons' tool tips: the buttons it is given before the dialogs are made
    // get their tool tips when they are, at the latest once the event loop runs.
    oneclick::LegacyOneClickLink& legacyLink() { return m_legacy; }
    oneclick::SFSContinueScan& continueSheet();
    // Made at the first call (which is why a const call may make it).
    oneclick::settings::TaskSettingsDialog& dialog() const;
    // The dialog's window; none before the dialog has been needed.
    QWidget* windowIfMade() const;

    bool initDialog(int oneClickButtonCode) override;
    void scanButton() override;
    bool isKXButton() const override;
    bool isPDF() const override;
    bool isVisible() const override;
    void setImmediateScanChk(bool on) override;
    void setPDFTabSelection(int panelEvent) override;

private:
    struct Parts;
    // The older dialog's link, which makes the dialogs only when one of them is needed.
    class LegacyLink final : public oneclick::LegacyOneClickLink {
    public:
        explicit LegacyLink(const ProgramTaskSettings& owner)
            : m_owner(owner)
        {
        }
        bool initDialog() override;
        int runModal() override;
        void setOneClickButtons(const std::vector<QWidget*>& buttons, int count) override;
        void setMainButtonsToolTip() override;
        void setButtonsToolTip(const std::vector<QWidget*>& buttons) override;
        // The dialogs were just made: the buttons given so far get their tool tips.
        void takeHeldButtons(oneclick::LegacyOneClickLink& made);

    private:
        oneclick::LegacyOneClickLink& made();
        // The dialogs are made once the event loop runs, after the first window is up.
        void makeSoon();

        const ProgramTaskSettings& m_owner;
        QObject m_soon; // the context of the queued making
        std::optional<std::pair<std::vector<QPointer<QWidget>>, int>> m_heldButtons;
        bool m_toolTipsHeld = false;
        std::optional<std::vector<QPointer<QWidget>>> m_heldRow; // of setButtonsToolTip
    };

    AppDelegateBridge& m_bridge;
    scanning::mfpScanADFDirectionDlogDelegate& m_direction;
    mutable std::unique_ptr<Parts> m_parts;
    mutable LegacyLink m_legacy {*this};
    std::optional<bool> m_immediateScan; // set before the dialog was made
};

} // namespace core
