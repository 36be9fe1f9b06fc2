#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

// Placeholder awaiting the save and mail dialogs subsystem and the EXIF
// settings: what the scan action calls of the save dialog, the mail dialog
// and the EXIF list. Until they land both dialogs answer Cancel.

namespace scanning::action {

class mfpSavePCDlog {
public:
    virtual ~mfpSavePCDlog() = default;
    virtual void mSetDetailSettingParam(
        int /*jpegQuality*/, int /*pdfQuality*/, int /*pdfCorrection*/, bool /*pdfQualityAvailable*/)
    {
    }
    virtual void mSetDetailSettingAvailable(bool /*available*/) { }
    virtual void mInitDlog(const QString& /*name*/, const QString& /*destDir*/, int /*numFileKinds*/,
        const std::vector<int>& /*fileKindList*/, int /*fileKind*/, bool /*saveTo*/, bool /*launchDoc*/,
        bool /*searchablePDF*/, int /*pdfRegCode*/, QWidget* /*view*/, const QString& /*titleName*/)
    {
    }
    virtual void setShowNoSaveAlert(bool /*show*/) { }
    virtual int mStartDialog() { return 0; }
    virtual QString mGetSigName() const { return {}; }
    virtual int mGetKind() const { return 0; }
    virtual bool mGetCreateTodayDirFlag() const { return false; }
    virtual bool mGetSearchable() const { return false; }
    virtual int mGetPDFRegCode() const { return 0; }
    virtual int mGetJPEGQuality() const { return 0; }
    virtual int mGetPDFQuality() const { return 0; }
    virtual int mGetPDFCorrection() const { return 0; }
    virtual QString mGetDestPath() const { return {}; }
};

class mfpMailSendDlogDelegate {
public:
    virtual ~mfpMailSendDlogDelegate() = default;
    virtual void mSetDetailSettingParam(
        int /*jpegQuality*/, int /*pdfQuality*/, int /*pdfCorrection*/, bool /*pdfQualityAvailable*/)
    {
    }
    virtual void mSetDetailSettingAvailable(bool /*available*/) { }
    virtual void mInitDlogForPushScan(const QString& /*name*/, const QString& /*destDir*/, int /*fileKind*/,
        bool /*noMultiPDF*/, int /*fileSize*/, int /*mailer*/, bool /*saveTo*/, bool /*changeFileSize*/,
        bool /*searchablePDF*/, int /*pdfRegCode*/, QWidget* /*view*/, const QString& /*titleName*/, bool /*noJpeg*/)
    {
    }
    virtual int mStartDialog() { return 0; }
    virtual QString mGetFileName() const { return {}; }
    virtual QString mGetDestPath() const { return {}; }
    virtual int mGetChangeFileSize() const { return -1; }
    virtual int mGetFileSize() const { return -1; }
    virtual bool mGetSearchable() const { return false; }
    virtual int mGetPDFRegCode() const { return 0; }
    virtual int mGetMailerKind() const { return -1; }
    virtual int mGetJPEGQuality() const { return 0; }
    virtual int mGetPDFQuality() const { return 0; }
    virtual int mGetPDFCorrection() const { return 0; }
    virtual int mGetFileKind() const { return 0; }
};

// The EXIF list of the scanned pages (MFPExifListManager). The current
// record's pixel size is what the JPEG writer stores.
class MFPExifListManager {
public:
    virtual ~MFPExifListManager() = default;
    virtual void removeAllData() { }
    virtual void addExifDataAtPath(const QString& /*path*/, bool /*isGray*/, bool /*isFilm*/) { }
    virtual void setCurrentExifDataAtItemID(int /*index*/) { }
    virtual bool hasCurrentExifData() const { return false; }
    // setImageSize: of the current record.
    virtual void setCurrentImageSize(int /*width*/, int /*height*/) { }
    // createUserData of the current record, handed to the export framework's
    // SetUserData (none without a current record).
    virtual void applyCurrentUserData() { }
    virtual void disposeUserData() { }
};

} // namespace scanning::action
