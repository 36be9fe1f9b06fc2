#pragma once

#include "core/settings/ScanRecords.h"
#include "scanning/media/MediaModeNeighbours.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace scanning::modes {

class mfpPicViewControl_BOOK;
class mfpPicViewControl_FILM;

// The printer's stored scan settings and scanner driver of a scan mode
// (0 flatbed, 1 feeder, 2 film).
class ScanModeStore {
public:
    virtual ~ScanModeStore() = default;
    virtual bool loadScanPref(int mode, core::ScanPref& pref) = 0;
    virtual void storeScanPref(int mode, const core::ScanPref& pref) = 0;
    virtual QString driverName(int mode) = 0;
    // Removes the scanner's temporary page files.
    virtual void clearScanFolder() = 0;
};

// The browser's scan panel: Scan, Clear, the scan type pop-up, the settings
// button, the size and resolution texts and the driver box.
class ScanPanel {
public:
    virtual ~ScanPanel() = default;
    // The panel's buttons act on `book` from now on, in the documents layout.
    virtual void installBookActions(mfpPicViewControl_BOOK& book) = 0;
    // The panel's buttons act on `film` from now on, in the film layout.
    virtual void installFilmActions(mfpPicViewControl_FILM& film) = 0;
    virtual void setEnableAllButtons(bool enable) = 0;
    virtual void setEnableClearButton(bool enable) = 0;
    virtual void resetPopup() = 0;
    virtual void addPopupItem(const QString& key, const QString& image) = 0;
    virtual void selectPopup(int index) = 0;
    virtual void setScanInfo(const QString& size, const QString& resolution) = 0;
    virtual bool isOpenDriver() = 0;
};

// The browser's image-list strip, which lists the pages of a run.
class ScanPageStrip {
public:
    virtual ~ScanPageStrip() = default;
    virtual int count() = 0;
    // A page's thumbnail at `insertAt` (-1 appends).
    virtual void add(const QString& path, const QImage& thumbnail, int insertAt) = 0;
    virtual void remove(const QString& path) = 0;
    virtual void clear() = 0;
    // The picture selected in the shown strip; empty for none.
    virtual QString selectedPath() = 0;
    // The detail window of the strip's picture at `path`.
    virtual void openDetail(const QString& path) = 0;
};

// The dialogs and messages the scanning modes put before the user.
class ScanModeDialogs {
public:
    virtual ~ScanModeDialogs() = default;
    // The settings dialog of a scan mode over `pref` (edited in place); 1 for OK.
    virtual int scanSettingDialog(int mode, core::ScanPref& pref, bool hasImage) = 0;
    // The message panel of text keys; true for OK.
    virtual bool messageDialog(const QString& message, const QString& ok, const QString& cancel) = 0;
    // The feeder's duplex guide; true to turn the pages over and go on.
    virtual bool duplexGuide(int feederDirection, int bindDirection) = 0;
    // A level-0 or level-2 alert of a text key, and the OK/Cancel alert (true for OK).
    virtual void alert(int level, const QString& key) = 0;
    virtual bool okCancelAlert(int level, const QString& key) = 0;
    // The correction sheet while a page is corrected.
    virtual void correctSheetBegin(const QString& message) = 0;
    virtual void correctSheetEnd() = 0;
};

// The clock of the scanning modes' idle ticks, in 1/60 s.
class ScanModeClock {
public:
    virtual ~ScanModeClock() = default;
    virtual std::int64_t ticks() = 0;
};

// What a scanning mode's controller is given when it is made.
struct ScanModeNeighbours {
    ScanModeStore& store;
    ScanPanel& panel;
    ScanPageStrip& strip;
    ScanModeDialogs& dialogs;
    // The image list as the grid's zoom and status bar read it.
    media::MediaImageList& imageList;
    ScanModeClock& clock;
};

} // namespace scanning::modes
