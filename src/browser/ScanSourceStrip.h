#pragma once

#include "uikit/ButtonInfo.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MFPTabButton.h"

#include <array>
#include <functional>
#include <optional>

namespace browser {

class BrowserApplication;
class ScanTaskBtnArea;

// The strip's height for the number of source buttons: 41, 70, or 99 for three or more.
int ScanSourceStripHeight(int buttonCount);

// The property list that describes a source button (11 flatbed, 15 feeder,
// 12 film, 13 memory card); empty for other codes.
QString ScanSourceButtonInfoName(int sourceCode);

// One button of the scan-source strip.
class MFPSBTabButtonItem : public uikit::ImageCustomButton {
    Q_OBJECT
public:
    explicit MFPSBTabButtonItem(QWidget* parent = nullptr);

    // A description shows and enables the button with its tag, title and
    // tool tip; none hides and disables it and clears its tag.
    void setInfo(const std::optional<uikit::ButtonInfo>& info);
    void setInfoByName(const QString& name);
};

// The vertical strip of up to three buttons that chooses the scan source, as
// far as the current printer offers it, with the area under it that holds the
// scan panel or the memory-card page.
class MFPScanBrowserTabButton : public uikit::MFPTabButton {
    Q_OBJECT
public:
    explicit MFPScanBrowserTabButton(BrowserApplication& application, QWidget* parent = nullptr);

    // The area under the strip, the container of both, the scan panel page
    // and the save buttons that bound the memory-card page.
    void setViews(QWidget* displayView, QWidget* superview, QWidget* scanView, ScanTaskBtnArea* taskArea);
    // Where the browser's current view mode is read.
    void setViewModeSource(std::function<int()> source) { m_viewMode = std::move(source); }
    // The browser's handler of a press.
    void setAction(std::function<void(QObject* sender)> action) { m_action = std::move(action); }

    void initTabBtn() override;
    void setupTabButtons();
    void updateTabButton();
    void checkTabSelect();
    void setEnable(bool enable);
    void tabButtonAct(QObject* sender) override;
    void adjustViewHeight(int code);
    void adjustTabHeight(int buttonCount);

    MFPSBTabButtonItem* button(int number) const { return m_buttons.at(number - 1); }
    QWidget* displayView() const { return oDisplayView; }
    int heightMode() const { return _heightMode; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int currentViewMode() const { return m_viewMode ? m_viewMode() : 0; }
    void placeButtons(int buttonCount);

    QWidget* oDisplayView = nullptr;
    QWidget* oSuperview = nullptr;
    QWidget* oScanView = nullptr;
    ScanTaskBtnArea* oScanTaskBtnArea = nullptr;
    std::array<MFPSBTabButtonItem*, 3> m_buttons;
    BrowserApplication& m_application;
    std::function<int()> m_viewMode;
    std::function<void(QObject*)> m_action;
    int _scanViewHeight = 0;
    int _heightMode = 0;
};

} // namespace browser
