/*
 * Ties a strip of buttons to a tab view, so that a press changes the page and the page in turn
 * decides how the strip looks. The base keeps a guarded pointer to the tab view and leaves its
 * hooks empty. The two-button strip fills them in and sends clicks as well as selection from code
 * through tabButtonAct. The tab view has to be set before initTabBtn runs, because without one the
 * labels and the first selection are skipped.
 */
#include "uikit/MFPTabButton.h"

#include "platform/foundation/StringTable.h"
#include "uikit/ImageView.h"

namespace uikit {

MFPTabButton::MFPTabButton(QWidget* parent)
    : QWidget(parent)
{
}

void MFPTabButton::setTabView(TabView* tabView)
{
    m_tabView = tabView;
    if (m_tabView)
        m_tabView->setFrameColor(Qt::gray);
}

void MFPTabButton::selectTabButton(int index)
{
    // When the two-button strip has already switched the page in tabButtonAct, this test keeps the
    // page from being selected a second time.
    if (m_tabView && m_tabView->currentIndex() != index)
        m_tabView->selectTabViewItemAtIndex(index);
    update();
}

int MFPTabButton::indexOfSelectedTab() const
{
    // The guarded pointer turns null when the tab view is destroyed, so -1 stands for a lost tab
    // view as well as for one never set.
    return m_tabView ? m_tabView->currentIndex() : -1;
}

void MFPTabButton::tabButtonAct(QObject*)
{
}

void MFPTabButton::initTabBtn()
{
}

void MFPTabButton::setBtnTitleAndTipAtIndex(const QString&, const QString&, int)
{
}

MFPModeTabButton::MFPModeTabButton(QWidget* parent)
    : MFPTabButton(parent)
    , m_button1(new ImageCustomButton(this))
    , m_button2(new ImageCustomButton(this))
    , m_tabTitle(new QLabel(this))
    , m_backLeft(new ImageView(this))
    , m_backMiddle(new ImageView(this))
    , m_backRight(new ImageView(this))
{
    m_tabTitle->setAlignment(Qt::AlignCenter);
    m_tabTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each lower() puts its widget at the very bottom, so this order leaves, from the bottom up,
    // the left, middle and right pictures, the title and then the two buttons.
    m_tabTitle->lower();
    for (ImageView* piece : {m_backRight, m_backMiddle, m_backLeft})
        piece->lower();
    // Each button is the end of the strip that switches to its side, named
    // after it; the background artwork shows through.
    for (ImageCustomButton* button : {m_button1, m_button2})
        button->setBackColor(QColor(255, 255, 255, 120));
    connect(m_button1, &QAbstractButton::clicked, this, [this] { tabButtonAct(m_button1); });
    connect(m_button2, &QAbstractButton::clicked, this, [this] { tabButtonAct(m_button2); });
}

void MFPModeTabButton::initTabBtn()
{
    MFPTabButton::initTabBtn();
    m_button1->setChecked(true);
    m_button2->setChecked(false);
    if (m_tabView) {
        m_tabView->setLabel(0, platform::LocalizedString("IDS_SUB_MSG_33"));
        m_tabView->setLabel(1, platform::LocalizedString("IDS_SUB_MSG_38"));
        m_button1->setText(m_tabView->label(0));
        m_button2->setText(m_tabView->label(1));
        m_tabTitle->setText(m_tabView->label(m_tabView->currentIndex()));
    }
    // Selecting page 0 runs tabButtonAct, which sets the pictures, the tool tips and which button
    // shows.
    selectTabButton(0);
}

void MFPModeTabButton::tabButtonAct(QObject* sender)
{
    if (!m_tabView)
        return;
    // A sender other than button 2 leads to page 0. The index is then read back from the tab view,
    // so the strip follows the page that is really current.
    m_tabView->selectTabViewItemAtIndex(sender == m_button2 ? 1 : 0);
    const bool browsing = m_tabView->currentIndex() != 0;
    if (browsing) {
        m_button1->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_34"));
        m_button2->setToolTip(QString());
        m_backLeft->setImageName("SubLauncherPicBT_Left");
        m_backMiddle->setImageName("SubLauncherPicBT_Middle");
        m_backRight->setImageName("SubLauncherPicBT_Right");
    } else {
        m_button1->setToolTip(QString());
        m_button2->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_28"));
        // Button 2 sits 1 point inside the strip's far corner.
        m_button2->move(width() - m_button2->width() - 1, height() - m_button2->height() - 1);
        m_backLeft->setImageName("SubLauncherScanBT_Left");
        m_backMiddle->setImageName("SubLauncherScanBT_Middle");
        m_backRight->setImageName("SubLauncherScanBT_Right");
    }
    m_button1->setVisibleInPlace(browsing);
    m_button1->setEnabled(browsing);
    m_button2->setVisibleInPlace(!browsing);
    m_button2->setEnabled(!browsing);
    m_tabTitle->setText(m_tabView->label(m_tabView->currentIndex()));
    // The new pictures can differ in width from the old ones, so the three pieces and the title
    // are laid out again.
    layoutBackground();
    update();
}

void MFPModeTabButton::selectTabButton(int index)
{
    if (index == 0 || index == 1)
        tabButtonAct(index == 0 ? m_button1 : m_button2);
    MFPTabButton::selectTabButton(index);
}

void MFPModeTabButton::setBtnTitleAndTipAtIndex(const QString& label, const QString& tip, int index)
{
    if (!m_tabView || (index != 0 && index != 1) || index >= m_tabView->count())
        return;
    ImageCustomButton* button = index == 0 ? m_button1 : m_button2;
    // A null string means "leave as it is", while an empty string that is not null clears the
    // text. The same holds for the tip.
    if (!label.isNull()) {
        m_tabView->setLabel(index, label);
        button->setText(label);
    }
    if (!tip.isNull())
        button->setToolTip(tip);
}

QString MFPModeTabButton::backgroundName(int piece) const
{
    const ImageView* views[] = {m_backLeft, m_backMiddle, m_backRight};
    return piece >= 0 && piece < 3 ? views[piece]->imageName() : QString();
}

void MFPModeTabButton::resizeEvent(QResizeEvent* event)
{
    MFPTabButton::resizeEvent(event);
    // The two halves of the strip, button 2 one point inside its far corner:
    // both modes show two segments of the same width.
    const QSize buttonSize(std::max(0, width() / 2 - 1), std::max(0, height() - 2));
    // In a strip of 200 by 30 both buttons are 99 by 28, button 1 at (1, 1) and button 2 at (100,
    // 1).
    m_button1->setGeometry(QRect(QPoint(1, 1), buttonSize));
    m_button2->setGeometry(
        QRect(QPoint(width() - buttonSize.width() - 1, height() - buttonSize.height() - 1), buttonSize));
    layoutBackground();
}

void MFPModeTabButton::layoutBackground()
{
    // The end pieces keep their picture's width and the middle takes the rest: with ends of 10 in
    // a strip of 200, it starts at 10 and is 180 wide.
    const int left = int(m_backLeft->image().width());
    const int right = int(m_backRight->image().width());
    m_backLeft->setGeometry(0, 0, left, height());
    m_backMiddle->setGeometry(left, 0, std::max(0, width() - left - right), height());
    m_backRight->setGeometry(width() - right, 0, right, height());
    // The current mode's title is centred in the half its button leaves free.
    const bool browsing = m_tabView && m_tabView->currentIndex() != 0;
    // An odd width gives its spare point to the right half: 201 splits into 100 and 101.
    const int half = width() / 2;
    m_tabTitle->setGeometry(browsing ? half : 0, 0, browsing ? width() - half : half, height());
}

} // namespace uikit
