#pragma once

#include "uikit/MFPTabButton.h"

#include <array>
#include <functional>

namespace uikit {
class ImageCustomButton;
class ImageView;
} // namespace uikit

namespace browser {

// The strip of four tab buttons over the side pane: folder by date, folder
// tree, history and search results, one button per page of the side pane's
// tab view. The pressed page's button stays toggled.
class MFPFileBrowserTabButton : public uikit::MFPTabButton {
    Q_OBJECT
public:
    static constexpr int kButtons = 4;

    explicit MFPFileBrowserTabButton(QWidget* parent = nullptr);

    void initTabBtn() override;
    void checkTabSelect();
    void tabButtonAct(QObject* sender) override;
    void selectTabButton(int index) override;
    void setEnable(bool enable);
    // A null title or tip keeps the present one.
    void setBtnTitleAndTipAtIndex(const QString& title, const QString& tip, int index) override;
    // Search results are to be shown: the side pane is told.
    void setEnabledSearchResult();
    void showSearchedTabViewAtIndex(int index);
    // What tells the side pane (its setNeedsDisplaySearchResult).
    void setSearchResultNotifier(std::function<void()> notify) { m_notifySearchResult = std::move(notify); }

    uikit::ImageCustomButton* button(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    std::array<uikit::ImageCustomButton*, kButtons> mSTBtn_Button {};
    uikit::ImageView* mBack_Left;
    uikit::ImageView* mBack_Middle;
    uikit::ImageView* mBack_Right;
    std::function<void()> m_notifySearchResult;
};

} // namespace browser
