#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace uikit {
class ColorBox;
class ImageCustomButton;
} // namespace uikit

namespace browser {

// The scan panel: the kind pop-up, size and resolution, the Scan, Clear and
// Setup buttons, a return button and the box that sends scans through the
// scanner driver's own dialog. It has no scan logic: the media-mode
// controller in charge installs its actions and fills the texts.
class ScanViewMgr : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(QObject* sender)>;

    explicit ScanViewMgr(QWidget* parent = nullptr);
    ~ScanViewMgr() override;

    // The panel of the browser window; null while there is none.
    static ScanViewMgr* sharedManager();

    static void setActions(Action scanAction, Action clearAction, Action popupAction, Action setPrefAction);
    static void setOpenDriverAction(Action action);
    static void resetPopup();
    static void addItemToPopup(const QString& key, const QString& imageName);
    static void selectItemInPopup(int index);
    static void setSizeString(const QString& text);
    static void setResoString(const QString& text);
    static void setEnableClearButton(bool enable);
    static void setEnableAllButtons(bool enable);
    static void changeScanViewMode(int mode);
    static bool isOpenDriver();

    // Where the layout changes are told (the browser relays them to the scan-source strip).
    void setScanTabViewUpdater(std::function<void(int code)> updater) { m_updateScanTabView = std::move(updater); }

    void scan(QObject* sender);
    void clear(QObject* sender);
    void openColorPopup(QObject* sender);
    void setPref(QObject* sender);
    void openDriverAct(QObject* sender);

    QComboBox* colorPopup() const { return oMenu; }
    QComboBox* menuPopup() const { return oMenu; }
    QLabel* sizeString() const { return oSize; }
    QLabel* resoString() const { return oResolution; }
    QLabel* sizeTitle() const { return oSizeTitle; }
    uikit::ImageCustomButton* returnBtn() const { return oReturnBtn; }
    uikit::ImageCustomButton* clearButton() const { return oClearButton; }
    uikit::ImageCustomButton* scanButton() const { return oScanButton; }
    uikit::ImageCustomButton* setupButton() const { return oSetupButton; }
    QCheckBox* openDriverCB() const { return oOpenDriverCB; }
    QLabel* popupTitle() const { return oPopupTitle; }
    uikit::ColorBox* box1() const { return oBox1; }
    int scanViewMode() const { return _scanViewMode; }
    void setScanViewMode(int mode);

Q_SIGNALS:
    // Scan pressed while the scanner driver's own dialog is chosen.
    void driverScanPressed();
    // All the panel's buttons were enabled or disabled together.
    void allButtonsEnabled(bool enable);

private:
    void awakeFromNib();
    void layOut();
    void moveItems(int dy);
    void scootLowerItems();
    void scootUpperItems();
    void setEnableAll(bool enable);

    QComboBox* oMenu;
    uikit::ImageCustomButton* oClearButton;
    uikit::ImageCustomButton* oScanButton;
    uikit::ImageCustomButton* oSetupButton;
    uikit::ImageCustomButton* oReturnBtn;
    QCheckBox* oOpenDriverCB;
    uikit::ColorBox* oLeftBox;
    uikit::ColorBox* oBox1;
    QLabel* oPopupTitle;
    QLabel* oSizeTitle;
    QLabel* oSize;
    QLabel* oResolutionTitle;
    QLabel* oResolution;
    QFont m_sizeFont;

    Action _scanAction;
    Action _clearAction;
    Action _popupAction;
    Action _setPrefAction;
    Action _openDriverAction;
    int _scanViewMode = 0;
    std::function<void(int)> m_updateScanTabView;
};

} // namespace browser
