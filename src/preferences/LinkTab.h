#pragma once

#include "preferences/ControlModels.h"
#include "preferences/PrefSession.h"

#include <QVariantMap>
#include <array>
#include <vector>

namespace preferences {

inline constexpr int kNoLink = 8;

// The one-click link tab: which task button each link type of the device's
// panel starts (copy, mail, photo and, on four-button devices, PDF), and
// whether the main-menu window closes after a task started from the device.
class LinkTab {
public:
    static QString closeMainKey() { return QStringLiteral("CloseMainWithKxButton"); }
    // The item title of a task-button code; empty for codes that get no item.
    static QString titleOfCode(int code, bool sevenButtons);
    // A link value from a pop-up position and back.
    static int valueOfPosition(int position, bool sevenButtons);

    explicit LinkTab(PrefSession& session);

    // `printerButtonNum` 7 is a seven-button device (no PDF link).
    void mInitSFSSettingTab(const std::vector<int>& offeredCodes, int printerButtonNum, bool closeMain);
    // A pop-up's choice (index 0 copy to 3 PDF); a duplicate is refused.
    bool mAct_SFSPop(int linkIndex, int position);
    void mAct_SFSSetDefault();
    // Takes the links from the pop-ups.
    void reloadSfsSetting();
    // Tells the device-button tabs that the links changed.
    void announceLinks();
    // A link made on the main-menu window: stored at once, window open or not.
    static void changeLinkButton(const QVariantMap& info, PrefSession* openSession, std::array<int, 4>& linkSetting);

    bool sevenButtons() const { return m_sevenButtons; }

    std::array<uikit::PopupState, 4> popups;
    std::array<TextModel, 4> titles;
    ControlModel closeMainCheck;
    ControlModel defaultButton;

private:
    int positionOfValue(int value, const uikit::PopupState& popup) const;

    PrefSession& m_session;
    bool m_sevenButtons = false;
};

} // namespace preferences
