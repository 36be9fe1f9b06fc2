#pragma once

#include "dialogs/DialogHost.h"

#include <memory>

// The panels of the dialogs, built in code: each shows its dialog's control
// states and hands the user's changes and button presses to it.
namespace dialogs {

class mfpSavePCDlog;
class mfpPDFSettingDlogDelegate;
class mfpJPEGSettingDlogDelegate;
class mfpMailSendDlogDelegate;
class mfpMailSendNonJPEGDlogDelegate;
class mfpSavePCDlog_MEM;
class mfpSelectMailApplDlogDelegate;

std::unique_ptr<DialogHost> MakeSavePCPanel(mfpSavePCDlog& dialog);
std::unique_ptr<DialogHost> MakePDFSettingPanel(mfpPDFSettingDlogDelegate& dialog);
std::unique_ptr<DialogHost> MakeJPEGSettingPanel(mfpJPEGSettingDlogDelegate& dialog);
std::unique_ptr<DialogHost> MakeMailSendPanel(mfpMailSendDlogDelegate& dialog);
std::unique_ptr<DialogHost> MakeMailSendNonJPEGPanel(mfpMailSendNonJPEGDlogDelegate& dialog);
std::unique_ptr<DialogHost> MakeSavePCMemPanel(mfpSavePCDlog_MEM& dialog);
std::unique_ptr<DialogHost> MakeSelectMailApplPanel(mfpSelectMailApplDlogDelegate& dialog);

} // namespace dialogs
