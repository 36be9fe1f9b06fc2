#pragma once

// Placeholders awaiting the scanning subsystem (scan-settings and custom-size
// dialogs), the save and mail dialogs subsystem (JPEG and PDF options, the
// mail-application list editor) and the memory-card and file-hand-off parts
// (card binding, showing a file in the file manager). Each has the interface
// the preferences window calls and answers Cancel until its subsystem lands.

#include "core/settings/ScanRecords.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/Rect.h"
#include "platform/classic/ResultCodes.h"
#include "platform/kickora/Kickora.h"

class QDialog;
class QWidget;

namespace preferences::awaiting {

// Placeholder awaiting the scanning subsystem: the flatbed scan-settings dialog.
class mfpScanDlogDelegate {
public:
    int mStart(int /*scanType*/, core::ScanPref* /*scanPref*/, platform::OSType /*scanInfoSig*/, bool /*hasImage*/)
    {
        return 0;
    }
    int mStartForPushScan(
        int /*scanType*/, core::ScanPref* /*scanPref*/, platform::OSType /*scanInfoSig*/, bool /*checkMultiCrop*/)
    {
        return 0;
    }
    void mSetHiSpeed(bool) { }
    void mSetPictLimit(bool) { }
    void mSetPushscanMode(bool) { }
    void mSetShowPhotoType(bool) { }
};

// Placeholder awaiting the scanning subsystem: the feeder scan-settings dialog.
class mfpScanDlog_ADFDelegate {
public:
    int mStart(int /*scanType*/, core::ScanPref* /*scanPref*/, platform::OSType /*scanInfoSig*/, bool /*hasImage*/,
        int /*operationID*/)
    {
        return 0;
    }
    void mSetHiSpeed(bool) { }
    void mSetPictLimit(bool) { }
};

// Placeholder awaiting the scanning subsystem: the film scan-settings dialog.
class mfpScanDlog_FILMDelegate {
public:
    int mStart(int /*scanType*/, core::ScanPref* /*scanPref*/, platform::OSType /*scanInfoSig*/, bool /*hasImage*/)
    {
        return 0;
    }
    void mSetPictLimit(bool) { }
    void mSetFromPushScan(bool) { }
};

// Placeholder awaiting the scanning subsystem: the custom-size dialog.
class mfpScanSizeDlogDelegate {
public:
    int mStartDlogR(QWidget* /*parent*/, int /*unitBase*/, const platform::Rect& /*initRect*/, float /*maxWidth*/,
        float /*maxHeight*/, float /*miniWidth*/, float /*miniHeight*/)
    {
        return 0;
    }
    void mGetScanSize(platform::Rect& /*size*/) const { }
    bool mGetScanSizeIsInch() const { return false; }
};

// Placeholder awaiting the save and mail dialogs subsystem: the JPEG options.
class mfpJPEGSettingDlogDelegate {
public:
    int mStartDlog(QWidget* /*parent*/, int quality)
    {
        m_quality = quality;
        return 0;
    }
    int mGetQuality() const { return m_quality; }

private:
    int m_quality = 0;
};

// Placeholder awaiting the save and mail dialogs subsystem: the PDF options.
class mfpPDFSettingDlogDelegate {
public:
    void mSetNewOption(int /*compressType*/, int /*correction*/, bool /*qualityAvailable*/) { }
    int mStartDlog(QWidget* /*parent*/, bool /*searchable*/, int /*regCode*/) { return 0; }
    int mGetPDFRegCode() const { return 0; }
    int mGetCompressType() const { return 0; }
    bool mGetSearchable() const { return false; }
    bool mGetTiltCorrect() const { return false; }
    bool mGetRotate() const { return false; }
};

// Placeholder awaiting the save and mail dialogs subsystem: the
// mail-application list editor. Without a panel the caller takes Cancel.
class mfpSelectMailApplDlogDelegate {
public:
    void mInitDialog(const platform::MailApplList* /*applH*/, int /*applEntry*/) { }
    QDialog* mGetDialog() const { return nullptr; }
    const platform::MailApplList* mGetApplH(int& count) const
    {
        count = 0;
        return nullptr;
    }
};

// The shared instance of a dialog (registered in the state record once its subsystem lands).
template <typename Dialog> Dialog& Shared()
{
    static Dialog dialog;
    return dialog;
}

// Placeholder awaiting the memory-card part: binds the card to the two slots.
inline void mfp_Util_MemCardUpdate()
{
}

// Placeholder awaiting the file hand-off part: shows the item in the file
// manager; fails until that part lands.
inline platform::OSErr mfp_Util_OpenSelectionByFinder_FSSpec(const platform::FSSpec& /*item*/)
{
    return platform::fnfErr;
}

} // namespace preferences::awaiting
