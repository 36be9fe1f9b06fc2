/*
 * Links a row of buttons to the pages of a tab view by giving each button its page index as tag. A
 * click goes to tabButtonAct, which selects the page and then calls checkTabSelect. That method
 * reads the selection back from the tab view, so the toggled button follows the page actually
 * shown. Labels are taken over in initTabBtn, which needs the tab view to be set already.
 */
#include "browser/imagelist/MFPFileBrowserTabButton.h"

#include "uikit/Color.h"
#include "uikit/FramedTabView.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/ImageView.h"

namespace browser {

MFPFileBrowserTabButton::MFPFileBrowserTabButton(QWidget* parent)
    : MFPTabButton(parent)
    , mBack_Left(new uikit::ImageView(this))
    , mBack_Middle(new uikit::ImageView(this))
    , mBack_Right(new uikit::ImageView(this))
{
    mBack_Left->setImageName(QStringLiteral("FileBrowserTab_Left"));
    mBack_Middle->setImageName(QStringLiteral("FileBrowserTab_Middle"));
    mBack_Right->setImageName(QStringLiteral("FileBrowserTab_Right"));
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new uikit::ImageCustomButton(QStringLiteral("FileBrowserTabButton"), this);
        button->setTag(i);
        connect(button, &QAbstractButton::clicked, this, [this, button] { tabButtonAct(button); });
        mSTBtn_Button[std::size_t(i)] = button;
    }
    setFixedHeight(24);
}

uikit::ImageCustomButton* MFPFileBrowserTabButton::button(int index) const
{
    return index >= 0 && index < kButtons ? mSTBtn_Button[std::size_t(index)] : nullptr;
}

void MFPFileBrowserTabButton::initTabBtn()
{
    if (auto* framed = qobject_cast<uikit::FramedTabView*>(m_tabView.data()))
        framed->setTopLineColor(uikit::colorWithHtml(u"A1B0CD"));
    // Stops at the smaller of kButtons and the page count. Without a tab view no label is touched.
    for (int i = 0; i < kButtons && m_tabView && i < m_tabView->count(); ++i) {
        mSTBtn_Button[std::size_t(i)]->setText(m_tabView->label(i));
        mSTBtn_Button[std::size_t(i)]->setToolTip(QString());
    }
    checkTabSelect();
}

void MFPFileBrowserTabButton::checkTabSelect()
{
    // All buttons are released first, so at most one ends up toggled. If the selected index has no
    // button, button() returns null and none is.
    for (uikit::ImageCustomButton* button : mSTBtn_Button)
        button->setToggled(false);
    if (uikit::ImageCustomButton* selected = button(indexOfSelectedTab()))
        selected->setToggled(true);
}

void MFPFileBrowserTabButton::tabButtonAct(QObject* sender)
{
    auto* pressed = qobject_cast<uikit::ImageCustomButton*>(sender);
    // A toggled button stands for the page already shown, so pressing it again changes nothing.
    if (!pressed || pressed->isToggled() || !m_tabView)
        return;
    m_tabView->selectTabViewItemAtIndex(pressed->tag());
    checkTabSelect();
}

void MFPFileBrowserTabButton::selectTabButton(int index)
{
    MFPTabButton::selectTabButton(index);
    checkTabSelect();
}

void MFPFileBrowserTabButton::setEnable(bool enable)
{
    // The old state has to be compared before the base class is given the new one.
    if (enable != isEnable()) {
        for (uikit::ImageCustomButton* button : mSTBtn_Button)
            button->setEnabled(enable);
    }
    MFPTabButton::setEnable(enable);
}

void MFPFileBrowserTabButton::setBtnTitleAndTipAtIndex(const QString& title, const QString& tip, int index)
{
    if (index < 0 || index >= kButtons || !m_tabView || index >= m_tabView->count())
        return;
    // Null and empty differ here: a null string keeps the text, an empty one clears it.
    if (!title.isNull())
        mSTBtn_Button[std::size_t(index)]->setText(title);
    if (!tip.isNull())
        mSTBtn_Button[std::size_t(index)]->setToolTip(tip);
}

void MFPFileBrowserTabButton::setEnabledSearchResult()
{
    // Calling an empty std::function would throw, so the notifier is optional.
    if (m_notifySearchResult)
        m_notifySearchResult();
}

void MFPFileBrowserTabButton::showSearchedTabViewAtIndex(int index)
{
    // The side pane is told before its page is brought up.
    setEnabledSearchResult();
    if (m_tabView)
        m_tabView->selectTabViewItemAtIndex(index);
    checkTabSelect();
}

void MFPFileBrowserTabButton::resizeEvent(QResizeEvent* event)
{
    MFPTabButton::resizeEvent(event);
    layoutButtons();
}

void MFPFileBrowserTabButton::layoutButtons()
{
    const int ends = 4;
    mBack_Left->setGeometry(0, 0, ends, height());
    mBack_Middle->setGeometry(ends, 0, std::max(0, width() - 2 * ends), height());
    mBack_Right->setGeometry(width() - ends, 0, ends, height());
    // Integer division leaves a remainder at the right. At width 210 each button is (210 - 8) / 4
    // = 50 wide, they start at 4, 54, 104 and 154, and 2 pixels stay free before the right end
    // piece. Below width 8 the result is held at 0.
    const int buttonWidth = std::max(0, (width() - 2 * ends) / kButtons);
    for (int i = 0; i < kButtons; ++i)
        mSTBtn_Button[std::size_t(i)]->setGeometry(ends + i * buttonWidth, 1, buttonWidth, height() - 2);
}

} // namespace browser
