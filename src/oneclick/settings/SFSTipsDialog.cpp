/*
 * Shows up to two modal tips panels in sequence and remembers which of them the user no longer
 * wants. Both panels are built once in the constructor and reused. openTips loads the stored
 * choices into the flags and boxes, then runs the panels that are still wanted; a box changes only
 * its flag, and the panel's OK writes that flag to the preferences. The object constructed last is
 * the one getCurrentControl hands out.
 */
#include "oneclick/settings/SFSTipsDialog.h"

#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace oneclick {

namespace {

SFSTipsDialog* gCurrent = nullptr;

// The stored sense is the reverse of the key names: 1 suppresses the panel, and any other value
// lets it appear.
const QString kShowTips = QStringLiteral("ShowTipsDialog");
const QString kShowFavoriteTips = QStringLiteral("ShowFavoriteTipsDialog");

QString L(const char* key)
{
    return platform::LocalizedString(key);
}

QLabel* wrapped(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

SFSTipsDialog::SFSTipsDialog(platform::PreferenceManager& prefs, QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
{
    gCurrent = this;
    build();
}

SFSTipsDialog::~SFSTipsDialog()
{
    if (gCurrent == this)
        gCurrent = nullptr;
    // Both panels are created without a parent, so nothing else deletes them; their boxes go with
    // them.
    delete m_tips;
    delete m_favorite;
}

SFSTipsDialog* SFSTipsDialog::getCurrentControl()
{
    return gCurrent;
}

void SFSTipsDialog::build()
{
    m_tips = new QDialog;
    m_tips->setObjectName(QStringLiteral("pdfTipsPanel"));
    m_tips->setWindowTitle(L("IDS_TITLE_MSG"));
    auto* layout = new QVBoxLayout(m_tips);
    layout->addWidget(wrapped(L("IDS_DLG2_MSG_1")));
    layout->addWidget(wrapped(
        L("IDS_DLG2_MSG_5") + QLatin1Char('\n') + L("IDS_DLG2_MSG_6") + QLatin1Char('\n') + L("IDS_DLG2_MSG_7")));
    auto* buttons = new QFormLayout;
    buttons->addRow(new QLabel(L("IDS_DLG2_MSG_2")), new QLabel);
    buttons->addRow(new QLabel(L("IDS_DLG2_MSG_3")), new QLabel);
    buttons->addRow(new QLabel(L("IDS_DLG2_MSG_4")), new QLabel);
    buttons->addRow(new QLabel(L("IDS_DLG2_MSG_8")), wrapped(L("IDS_DLG2_MSG_9")));
    layout->addLayout(buttons);
    m_openNextTimeChk = new QCheckBox(L("IDS_DLG2_MSG_10"));
    m_openNextTimeChk->setObjectName(QStringLiteral("dontShowAgain"));
    layout->addWidget(m_openNextTimeChk);
    auto* ok = new QPushButton(L("IDS_ONECLICK_MSG_34"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(m_openNextTimeChk, &QCheckBox::toggled, this, &SFSTipsDialog::dontOpenChk);
    connect(ok, &QPushButton::clicked, this, &SFSTipsDialog::ok);

    m_favorite = new QDialog;
    m_favorite->setObjectName(QStringLiteral("favoriteTipsPanel"));
    m_favorite->setWindowTitle(L("IDS_DLG2_MSG_4"));
    auto* favorite = new QVBoxLayout(m_favorite);
    favorite->addWidget(wrapped(L("IDS_DLG3_MSG_1")));
    m_favoriteDontOpenChk = new QCheckBox(L("IDS_DLG2_MSG_10"));
    // Both panels use the same object names for box and button, so a lookup by name has to start
    // from the panel concerned.
    m_favoriteDontOpenChk->setObjectName(QStringLiteral("dontShowAgain"));
    favorite->addWidget(m_favoriteDontOpenChk);
    auto* favoriteOk = new QPushButton(L("IDS_ONECLICK_MSG_34"));
    favoriteOk->setObjectName(QStringLiteral("okButton"));
    favoriteOk->setDefault(true);
    favorite->addWidget(favoriteOk, 0, Qt::AlignRight);
    connect(m_favoriteDontOpenChk, &QCheckBox::toggled, this, &SFSTipsDialog::dontOpenChk_favorite);
    connect(favoriteOk, &QPushButton::clicked, this, &SFSTipsDialog::ok_favorite);
}

// Must not return before the panel has closed: openTips relies on this to show the second panel
// after the first and not on top of it.
void SFSTipsDialog::run(QDialog& panel)
{
    if (m_runner)
        m_runner(panel);
    else
        panel.exec();
}

void SFSTipsDialog::openTips(int pushedButton)
{
    // Read afresh at each opening, so a box ticked in a panel that was then closed without OK does
    // not count: the tick reached the flag but not the preferences.
    m_dontOpenFlag = m_prefs.prefObjectForKey(kShowTips).toInt() == 1;
    m_dontOpenFlag_favorite = m_prefs.prefObjectForKey(kShowFavoriteTips).toInt() == 1;
    {
        // The boxes are being set from the flags here, so their toggled signals must not come back
        // as choices of the user.
        const QSignalBlocker a(m_openNextTimeChk), b(m_favoriteDontOpenChk);
        m_openNextTimeChk->setChecked(m_dontOpenFlag);
        m_favoriteDontOpenChk->setChecked(m_dontOpenFlag_favorite);
    }
    // The two choices are independent. With 1 stored for the tips and 0 for the favourite tips,
    // button 2 skips the first panel and shows the second, while button 0 shows neither.
    if (!m_dontOpenFlag)
        run(*m_tips);
    if (!m_dontOpenFlag_favorite && pushedButton == 2)
        run(*m_favorite);
}

void SFSTipsDialog::ok()
{
    // Stored before accept(), which ends the panel's event loop, so the choice is already written
    // when run() returns to openTips.
    m_prefs.setPrefObject(m_dontOpenFlag ? 1 : 0, kShowTips);
    m_tips->accept();
}

void SFSTipsDialog::ok_favorite()
{
    m_prefs.setPrefObject(m_dontOpenFlag_favorite ? 1 : 0, kShowFavoriteTips);
    m_favorite->accept();
}

void SFSTipsDialog::resetSFSTipDlgOpenState()
{
    // Flag, box and stored value are reset together, so that they agree even before the next
    // openTips reloads them. The favourite panel keeps its own choice.
    m_dontOpenFlag = false;
    const QSignalBlocker blocker(m_openNextTimeChk);
    m_openNextTimeChk->setChecked(false);
    m_prefs.setPrefObject(0, kShowTips);
}

void SFSTipsDialog::resetSFSFavoriteTipDlgOpenState()
{
    m_dontOpenFlag_favorite = false;
    const QSignalBlocker blocker(m_favoriteDontOpenChk);
    m_favoriteDontOpenChk->setChecked(false);
    // Written straight to the preferences without waiting for OK; the next favourite press shows
    // this panel again.
    m_prefs.setPrefObject(0, kShowFavoriteTips);
}

} // namespace oneclick
