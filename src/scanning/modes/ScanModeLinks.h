#pragma once

#include "core/settings/ScanRecords.h"

#include <QImage>
#include <QString>
#include <functional>

namespace scanning::modes {

// What the document/photo and film controllers ask of the browser and the
// shared dialogs, connected by the program at start; each does nothing (or
// answers "no") until then.
struct ScanModeLinks {
    // The stored settings of a scan mode (0 flatbed, 1 feeder, 2 film).
    std::function<bool(int mode, core::ScanPref& pref)> loadScanPref;
    std::function<void(int mode, const core::ScanPref& pref)> storeScanPref;
    // The scanner driver of a scan mode; the current model's by default.
    std::function<QString(int mode)> driverName;
    // The browser's task panel (its automatic part off); the second form
    // switches both together, as the idle upkeep does.
    std::function<void(bool)> setEnableTaskArea;
    std::function<void(bool)> setEnableTaskAreaAndAutomation;
    // The image-list strip: a page's thumbnail at `insertAt` (-1 appends).
    std::function<int()> stripCount;
    std::function<void(const QString& path, const QImage& thumbnail, int insertAt)> addToStrip;
    std::function<void(const QString& path)> removeFromStrip;
    std::function<void(bool)> setAcceptsLeftMouse;
    // The browser's image-list area of the scanning modes: shown with the first pages, hidden on return.
    std::function<void(bool shown)> showImageListArea;
    std::function<void(const QString&)> setGuideText;
    // The scan panel: its actions go to `controller` from now on.
    std::function<void(class mfpPicViewControl_BOOK* controller)> installScanPanel;
    std::function<void(bool)> setEnableAllScanButtons;
    std::function<void(bool)> setEnableClearButton;
    std::function<void()> resetPopup;
    std::function<void(const QString& key, const QString& image)> addPopupItem;
    std::function<void(int)> selectPopup;
    // The scan panel's size and resolution texts, and whether its driver box is ticked.
    std::function<void(const QString& size, const QString& resolution)> setScanInfo;
    std::function<bool()> isOpenDriver;
    // The settings dialog of a scan mode over `pref` (edited in place); 1 for OK.
    std::function<int(int mode, core::ScanPref& pref, bool hasImage)> scanSettingDialog;
    // The picture selected in the image-list strip (empty: none), and its detail window.
    std::function<QString()> stripSelectedPath;
    std::function<void(const QString& path)> openStripDetail;
    // The application controller's footer buttons while a run is busy.
    std::function<void(bool busy)> footerButtonBusy;
    // The shared message panel (YES for OK) and the duplex guide.
    std::function<bool(const QString& message, const QString& ok, const QString& cancel)> messageDialog;
    std::function<bool(int feederDirection, int bindDirection)> duplexGuide;
    // A level-0 or level-2 alert of a text key, and the OK/Cancel alert (YES for OK).
    std::function<void(int level, const QString& key)> alert;
    std::function<bool(int level, const QString& key)> okCancelAlert;
    std::function<void()> clearStrip;
    // Removes the scanner's temporary page files.
    std::function<void()> clearScanFolder;
    // The correction sheet while a page is corrected.
    std::function<void(const QString& message)> correctSheetBegin;
    std::function<void()> correctSheetEnd;

    static ScanModeLinks& shared();
};

} // namespace scanning::modes
