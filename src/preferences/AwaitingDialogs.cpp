/*
 * Hands out one shared instance of each settings dialog delegate. Each accessor builds its object
 * on the first call and returns a reference to that same object afterwards, so state left in a
 * dialog is still there at the next call; callers must not delete it.
 */
#include "preferences/AwaitingDialogs.h"

namespace preferences::awaiting {

mfpScanDlogDelegate& SharedScanDlog()
{
    static mfpScanDlogDelegate dialog;
    return dialog;
}

mfpScanDlog_ADFDelegate& SharedScanDlogADF()
{
    static mfpScanDlog_ADFDelegate dialog;
    return dialog;
}

mfpScanDlog_FILMDelegate& SharedScanDlogFILM()
{
    static mfpScanDlog_FILMDelegate dialog;
    return dialog;
}

mfpScanSizeDlogDelegate& SharedScanSizeDlog()
{
    static mfpScanSizeDlogDelegate dialog;
    return dialog;
}

mfpJPEGSettingDlogDelegate& SharedJPEGSettingDlog()
{
    static mfpJPEGSettingDlogDelegate dialog;
    return dialog;
}

mfpPDFSettingDlogDelegate& SharedPDFSettingDlog()
{
    static mfpPDFSettingDlogDelegate dialog;
    return dialog;
}

mfpSelectMailApplDlogDelegate& SharedSelectMailApplDlog()
{
    static mfpSelectMailApplDlogDelegate dialog;
    return dialog;
}

} // namespace preferences::awaiting
