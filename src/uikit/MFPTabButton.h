#pragma once

#include "uikit/ImageCustomButton.h"
#include "uikit/TabView.h"

#include <QLabel>
#include <QPointer>

namespace uikit {

class ImageView;

// Base of the browser's tab button strips: bound to a tab view, it selects
// its pages. The hooks are filled in by the strips.
class MFPTabButton : public QWidget {
    Q_OBJECT
public:
    explicit MFPTabButton(QWidget* parent = nullptr);

    virtual void setTabView(TabView* tabView);
    TabView* tabView() const { return m_tabView; }
    void setEnable(bool enable) { m_isEnable = enable; }
    bool isEnable() const { return m_isEnable; }

    virtual void selectTabButton(int index);
    int indexOfSelectedTab() const;

    virtual void tabButtonAct(QObject* sender);
    virtual void initTabBtn();
    virtual void setBtnTitleAndTipAtIndex(const QString& label, const QString& tip, int index);

protected:
    QPointer<TabView> m_tabView;
    bool m_isEnable = true;
};

// The browser's two-button mode strip: page 0 scanning, page 1 browsing.
// Only the button that leads to the other mode shows.
class MFPModeTabButton : public MFPTabButton {
    Q_OBJECT
public:
    explicit MFPModeTabButton(QWidget* parent = nullptr);

    void initTabBtn() override;
    void tabButtonAct(QObject* sender) override;
    void selectTabButton(int index) override;
    void setBtnTitleAndTipAtIndex(const QString& label, const QString& tip, int index) override;

    ImageCustomButton* button1() const { return m_button1; }
    ImageCustomButton* button2() const { return m_button2; }
    QLabel* titleField() const { return m_tabTitle; }
    QString backgroundName(int piece) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBackground();

    ImageCustomButton* m_button1;
    ImageCustomButton* m_button2;
    QLabel* m_tabTitle;
    ImageView* m_backLeft;
    ImageView* m_backMiddle;
    ImageView* m_backRight;
};

} // namespace uikit
