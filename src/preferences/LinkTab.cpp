/*
 * Edits which task button each of the four link types starts. A link is held as a zero-based
 * pop-up position, with kNoLink for none, and the edits go to the session's links.
 * mInitSFSSettingTab has to run first, since it fills the pop-ups and sets the seven-button flag
 * that the other steps read. Later choices come in through mAct_SFSPop or the defaults, and
 * reloadSfsSetting reads the links back from the pop-ups. changeLinkButton needs no tab and writes
 * straight to the given settings.
 */
#include "preferences/LinkTab.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"

namespace preferences {

namespace {

using platform::LocalizedString;

constexpr std::array<int, 4> kDefaultLinks {1, 3, 5, 7};

} // namespace

QString LinkTab::titleOfCode(int code, bool sevenButtons)
{
    switch (code) {
    case 31: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_52"));
    // The empty title makes mInitSFSSettingTab skip this code on seven-button devices, so the
    // items after it move up one position.
    case 32: return sevenButtons ? QString() : LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_55"));
    case 33: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_56"));
    case 34: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_57"));
    case 35: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_58"));
    case 36: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_59"));
    case 41: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_53"));
    case 42: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_60"));
    case 43: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_61"));
    case 44: return LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_54"));
    default: return QString();
    }
}

// Gives "no link" one stored value although the seven-button list is shorter: there position 7
// becomes 8, while on other devices the position is the value.
int LinkTab::valueOfPosition(int position, bool sevenButtons)
{
    if (sevenButtons && position >= 7)
        return kNoLink;
    return position;
}

LinkTab::LinkTab(PrefSession& session)
    : m_session(session)
{
}

// Reverses valueOfPosition for display. With eight items a stored 8 is out of range and shows
// position 7, which valueOfPosition turns back into 8 on a seven-button device.
int LinkTab::positionOfValue(int value, const uikit::PopupState& popup) const
{
    // A value past the items (or none) shows the no-link item, the last one.
    if (value < 0 || value >= popup.count())
        return popup.count() - 1;
    return value;
}

void LinkTab::mInitSFSSettingTab(const std::vector<int>& offeredCodes, int printerButtonNum, bool closeMain)
{
    m_sevenButtons = printerButtonNum == 7;
    closeMainCheck.title = LocalizedString(QStringLiteral("IDS_PREFERNCE_MSG_7"));
    closeMainCheck.toolTip = LocalizedString(QStringLiteral("IDS_ORVEX_MSG_61"));
    defaultButton.title = LocalizedString(QStringLiteral("IDS_ONECLICK_DLG_MSG_33"));
    static const std::array<const char*, 4> labels {
        "IDS_PREFERNCE_MSG_10", "IDS_PREFERNCE_MSG_11", "IDS_PREFERNCE_MSG_8", "IDS_PREFERNCE_MSG_9"};
    static const std::array<const char*, 4> tips {
        "IDS_ORVEX_MSG_57", "IDS_ORVEX_MSG_59", "IDS_ORVEX_MSG_58", "IDS_ORVEX_MSG_60"};
    for (std::size_t i = 0; i < popups.size(); ++i) {
        titles[i].text = LocalizedString(QLatin1String(labels[i]));
        uikit::PopupState& popup = popups[i];
        popup.clear();
        popup.toolTip = LocalizedString(QLatin1String(tips[i]));
        for (const int code : offeredCodes) {
            const QString title = titleOfCode(code, m_sevenButtons);
            if (!title.isEmpty())
                popup.add(title);
        }
        // The no-link item has to come last, and before the selection is set, because
        // positionOfValue falls back to the last item and depends on the final count.
        popup.add(LocalizedString(QStringLiteral("IDS_PREFERNCE_MSG_12")));
        popup.selected = positionOfValue(m_session.links[i], popup);
    }
    popups[3].visible = titles[3].visible = !m_sevenButtons;
    closeMainCheck.checked = closeMain;
}

// Answers true only when the choice was stored. With links {1, 3, 5, 7}, position 3 for link 0 is
// refused because link 1 already holds it.
bool LinkTab::mAct_SFSPop(int linkIndex, int position)
{
    if (linkIndex < 0 || linkIndex >= 4 || !popups[std::size_t(linkIndex)].has(position))
        return false;
    uikit::PopupState& popup = popups[std::size_t(linkIndex)];
    const int value = valueOfPosition(position, m_sevenButtons);
    // Several link types may have no link at once, so that value skips the duplicate test.
    if (value != kNoLink) {
        // The fourth link is hidden on seven-button devices, so its value must not block a choice
        // the user can see.
        const int compared = m_sevenButtons ? 3 : 4;
        for (int other = 0; other < compared; ++other) {
            if (other == linkIndex || m_session.links[std::size_t(other)] != value)
                continue;
            QWidget* mainWindow = m_session.program->mainWindow();
            core::mfp_Alert_StdOkAlert_NSStr(
                2, LocalizedString(QStringLiteral("IDS_ORVEX_MSG_3")), {}, m_session.panel, mainWindow);
            // The link itself has not changed yet, so the pop-up goes back to the stored value.
            popup.selected = positionOfValue(m_session.links[std::size_t(linkIndex)], popup);
            return false;
        }
    }
    m_session.links[std::size_t(linkIndex)] = value;
    popup.selected = position;
    return true;
}

// Changes only the session and the controls. The four defaults differ from each other, so no
// duplicate test is needed.
void LinkTab::mAct_SFSSetDefault()
{
    for (std::size_t i = 0; i < popups.size(); ++i) {
        m_session.links[i] = kDefaultLinks[i];
        popups[i].selected = positionOfValue(kDefaultLinks[i], popups[i]);
    }
    closeMainCheck.checked = false;
}

void LinkTab::reloadSfsSetting()
{
    const int taken = m_sevenButtons ? 3 : 4;
    for (int i = 0; i < taken; ++i)
        m_session.links[std::size_t(i)] = valueOfPosition(popups[std::size_t(i)].selected, m_sevenButtons);
    // The hidden fourth pop-up is not read. Its link comes from the global settings, which also
    // replaces a default that mAct_SFSSetDefault put in the session.
    if (m_sevenButtons)
        m_session.links[3] = m_session.host.global->linkSetting[3];
}

void LinkTab::announceLinks()
{
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPPushButtonTabNeedUpdate"), this);
}

// Both numbers in `info` count from 1, so link type 2 with button 4 stores 3 at index 1. A missing
// or non-numeric entry, or a link type outside 1 to 4, changes nothing.
void LinkTab::changeLinkButton(const QVariantMap& info, PrefSession* openSession, std::array<int, 4>& linkSetting)
{
    bool typeKnown = false;
    bool buttonKnown = false;
    const int linkType = info.value(QStringLiteral("linkType")).toInt(&typeKnown);
    const int buttonType = info.value(QStringLiteral("buttonType")).toInt(&buttonKnown);
    if (!typeKnown || !buttonKnown || linkType < 1 || linkType > 4)
        return;
    linkSetting[std::size_t(linkType - 1)] = buttonType - 1;
    // The open window's working copy has to follow, or pressing OK there would store its older
    // link over the new one.
    if (openSession)
        openSession->links[std::size_t(linkType - 1)] = buttonType - 1;
}

} // namespace preferences
