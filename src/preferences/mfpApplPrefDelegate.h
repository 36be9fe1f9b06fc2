#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/PascalString.h"
#include "platform/foundation/NotificationCenter.h"
#include "preferences/BasicTab.h"
#include "preferences/DeviceButtonTab.h"
#include "preferences/LinkTab.h"
#include "preferences/PrefSession.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <cstdint>
#include <optional>
#include <vector>

namespace preferences {

// Set by OK when it made another printer current; read by the caller of the window.
extern std::uint8_t changePrinter;

// One printer's device-button settings as they were when the window opened.
struct SavedPushScanPref {
    platform::Str255 printerName;
    platform::Str255 macAddress;
    core::PushScanPref pushScanPref;
};

// The preferences window's controller: it takes working copies when the
// window opens (the shown printer's device-button settings, every printer's
// saved copy, the mail-application list, the folders, the links), checks and
// stores them on OK, and restores what it changed on the way on Cancel.
class mfpApplPrefDelegate : public QObject {
    Q_OBJECT
public:
    // Registers itself in the state record's slot and observes the links made on the main-menu window.
    mfpApplPrefDelegate(PrefHost host, PrefProgram& program, QObject* parent = nullptr);
    ~mfpApplPrefDelegate() override;

    // Fills the window for the current printer; answers YES.
    bool mInitDialog();
    // Checks, stores and saves; false (the window stays open) when a check refused.
    bool ok();
    void cancel();
    // The automatic save folder chosen, with symbolic links resolved.
    QString mGetSelectedDir() const;
    // The printer pop-up's choice.
    void mAct_PrinterPop(int position);
    void mChangePrinter(const platform::Str255& printerName, const platform::Str255& databaseName);
    // Starts the scanner selector; once the user chose a scanner in it, the
    // program follows the choice (followScannerSelection).
    void mAct_LaunchScannerSelector();
    // Makes the printer of the scanner chosen in the selector the current
    // one: in the open window its printer pop-up moves to it (OK keeps it);
    // with the window closed it becomes current at once.
    void followScannerSelection();
    void changeLinkButton(const QVariantMap& info);
    void mMailAppSelectStart() { m_basic.mNowSelectingMailApp = true; }
    void mMailAppSelectEnd() { m_basic.mNowSelectingMailApp = false; }
    void tabViewDidSelect(int index) { mCurrentTabIndex = index; }
    QString mGetFileTypeString(platform::OSType code) const { return DeviceButtonTab::mGetFileTypeString(code); }

    PrefSession& session() { return m_session; }
    BasicTab& basicTab() { return m_basic; }
    DeviceButtonTab& buttonTab() { return m_button; }
    LinkTab& linkTab() { return m_links; }
    bool showsButtonTab() const { return m_showButtonTab; }
    bool showsLinkTab() const { return m_showLinkTab; }
    bool hasSavedCopy() const { return m_saved.has_value(); }
    int mCurrentTabIndex = 0;

Q_SIGNALS:
    // The open window's models changed without the user touching it.
    void modelsChanged();
    // OK took the links: the main-menu window's link buttons are set anew,
    // one task button (1 to 8, 9 none) per link type (1 copy to 4 PDF).
    void linkButtonsReset();
    void linkButtonSet(int taskButton, int linkType);
    // Another printer became current: its application search and scanning object start anew.
    void printerSwitched();
    // The current printer's settings were stored: the help items and the window title follow it.
    void printerChanged();
    // The memory-card identifiers changed: the card is bound again.
    void memCardIdentifiersChanged();
    // The scanner selector made another printer current with the window closed:
    // the main-menu window's tabs follow it.
    void mainMenuTabsOutdated();

private:
    void mSetTemporaryScanPref();
    void mRestorePushScanPref();
    void mInitTabView();
    void mInitScanTypes();
    void fillLinkTab();
    bool isSFSPrinter() const;
    int printerButtonNum() const;
    bool closeMainStored() const;
    bool pushScanEnabled() const { return m_session.pushScanPref.pushScanEnable[0] == 1; }

    PrefSession m_session;
    BasicTab m_basic;
    DeviceButtonTab m_button;
    LinkTab m_links;
    bool m_showButtonTab = false;
    bool m_showLinkTab = false;
    std::optional<std::vector<SavedPushScanPref>> m_saved;
    platform::Str255 mFirstPrinterName;
    platform::Str255 mFirstDatabaseName;
    platform::NotificationCenter::ObserverId m_linkObserver = 0;
    QPointer<QProcess> m_selector;
};

} // namespace preferences
