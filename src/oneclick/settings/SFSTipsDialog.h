#pragma once

#include <QObject>
#include <functional>

class QCheckBox;
class QDialog;

namespace platform {
class PreferenceManager;
}

namespace oneclick {

// The two tips panels shown before a PDF task started from a seven-button
// device's panel: the panel-button tips, and for the favourite PDF button
// also the favourite tips. Each has a "do not show again" box, stored by its
// OK as "ShowTipsDialog" / "ShowFavoriteTipsDialog" (1: not shown again).
class SFSTipsDialog final : public QObject {
    Q_OBJECT
public:
    // Shows a panel and returns when it closed (tests play the user here).
    using PanelRunner = std::function<void(QDialog& panel)>;

    explicit SFSTipsDialog(platform::PreferenceManager& prefs, QObject* parent = nullptr);
    ~SFSTipsDialog() override;

    static SFSTipsDialog* getCurrentControl();
    void setPanelRunner(PanelRunner runner) { m_runner = std::move(runner); }

    // `pushedButton`: 0 colour, 1 mono, 2 favourite, -1 finish.
    void openTips(int pushedButton);
    void dontOpenChk(bool on) { m_dontOpenFlag = on; }
    void dontOpenChk_favorite(bool on) { m_dontOpenFlag_favorite = on; }
    void ok();
    void ok_favorite();
    void resetSFSTipDlgOpenState();
    void resetSFSFavoriteTipDlgOpenState();

    QDialog* tipsPanel() const { return m_tips; }
    QDialog* favoritePanel() const { return m_favorite; }

private:
    void build();
    void run(QDialog& panel);

    platform::PreferenceManager& m_prefs;
    PanelRunner m_runner;
    bool m_dontOpenFlag = false;
    bool m_dontOpenFlag_favorite = false;
    QDialog* m_tips = nullptr;
    QDialog* m_favorite = nullptr;
    QCheckBox* m_openNextTimeChk = nullptr;
    QCheckBox* m_favoriteDontOpenChk = nullptr;
};

} // namespace oneclick
