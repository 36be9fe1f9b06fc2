/*
 * Runs a modal choice between three JPEG quality levels. mStartDlog turns the level into a pop-up
 * item and blocks until ok() or cancel() ends the modal run with 1 or 0; the caller then reads the
 * level through mGetQuality.
 */
#include "dialogs/mfpJPEGSettingDlogDelegate.h"

#include "core/settings/MFPGlobal.h"
#include "dialogs/Panels.h"
#include "platform/foundation/StringTable.h"

namespace dialogs {

mfpJPEGSettingDlogDelegate::mfpJPEGSettingDlogDelegate(QObject* parent)
    : DialogBase(&core::MFPGlobal::sharedJPEGSettingDlog, parent)
{
    // Item order must stay the reverse of the levels: the first string stands for level 2 and the
    // last for level 0, as the two index functions assume.
    for (const char* key : {"IDS_JPEG1_MSG_5", "IDS_JPEG1_MSG_4", "IDS_JPEG1_MSG_3"})
        controls.qualityPop.add(platform::LocalizedString(QString::fromLatin1(key)));
}

mfpJPEGSettingDlogDelegate* mfpJPEGSettingDlogDelegate::shared()
{
    return sharedIn<mfpJPEGSettingDlogDelegate>(&core::MFPGlobal::sharedJPEGSettingDlog);
}

int mfpJPEGSettingDlogDelegate::PopIndexForLevel(int level)
{
    // Mirrors the range, so level 0 gives item 2 and level 2 gives item 0. Anything else gives -1,
    // no selection.
    return level >= 0 && level <= 2 ? 2 - level : -1;
}

int mfpJPEGSettingDlogDelegate::LevelForPopIndex(int index)
{
    return index >= 0 && index <= 2 ? 2 - index : -1;
}

int mfpJPEGSettingDlogDelegate::mStartDlog(QWidget* parent, int quality)
{
    mQuality = quality;
    // A level outside the table selects nothing, so that OK keeps it.
    controls.qualityPop.selected = PopIndexForLevel(quality);
    host().refresh();
    return host().runModal(parent);
}

void mfpJPEGSettingDlogDelegate::ok()
{
    // With nothing selected the level is -1 and mQuality keeps the value mStartDlog received, so a
    // quality of 5 comes back as 5.
    const int level = LevelForPopIndex(controls.qualityPop.selected);
    if (level >= 0)
        mQuality = level;
    host().stopModal(1);
}

void mfpJPEGSettingDlogDelegate::cancel()
{
    host().stopModal(0);
}

std::unique_ptr<DialogHost> mfpJPEGSettingDlogDelegate::makePanel()
{
    return MakeJPEGSettingPanel(*this);
}

} // namespace dialogs
