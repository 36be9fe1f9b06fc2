#pragma once

#include "dialogs/ExifSettingRecords.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QTableWidget;
class QWidget;

namespace pictureview::save {
class MFPExifListManager;
}
namespace platform {
class PreferenceManager;
}
namespace uikit {
class CalendarComboBox;
class MFPLimitationTextField;
class MFPLimitationTextView;
} // namespace uikit

namespace dialogs {

// The modal dialog in which the user sets the EXIF items written into the
// JPEG files of a one-click scan, per file, with a check box per item. Apply
// and OK write into the EXIF list's records and keep the values as the last
// used settings ("ExifSetting").
class ExifSettingDlogController {
public:
    ExifSettingDlogController(pictureview::save::MFPExifListManager& list, platform::PreferenceManager* prefs);
    ~ExifSettingDlogController();

    // The item ID of each file's record, in the order of the file names; none: 0 to count-1.
    void setFileList(std::vector<int> fileList);
    // Runs the dialog modally over `fileNames` (the files' names without
    // extension), `selected` shown first.
    void open(const QStringList& fileNames, int selected);

    // The controls, for the dialog's tests and pictures.
    struct Controls {
        QDialog* window = nullptr;
        QComboBox* filePop = nullptr;
        QTableWidget* basicTable = nullptr;
        QTableWidget* extendedTable = nullptr;
        std::array<QCheckBox*, platform::kExifItemCount> checks {};
        uikit::MFPLimitationTextField* title = nullptr;
        uikit::MFPLimitationTextField* owner = nullptr;
        uikit::CalendarComboBox* date = nullptr;
        // Scene type, exposure mode, shutter speed, aperture, flash, ISO speed.
        std::array<QComboBox*, 6> pops {};
        uikit::MFPLimitationTextView* comment = nullptr;
        QCheckBox* takeOver = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* apply = nullptr;
        QPushButton* cancel = nullptr;
    };
    const Controls& controls() const { return m_c; }

    void mAct_FileSelectPop();
    void mAct_InfoCheckBox(int tag);
    void mAct_TakeOverSettingChk();
    void mAct_Apply();
    void mAct_OK();
    void mAct_Cancel();

private:
    void build();
    void showRecord(const platform::MFPEXIFManager& record);
    void storeControls(platform::MFPEXIFManager& record) const;
    void reloadTables();
    QString extendedValue(int tag) const;

    pictureview::save::MFPExifListManager& m_list;
    platform::PreferenceManager* m_prefs;
    Controls m_c;
    std::vector<int> _fileList;
    std::unique_ptr<ExifSettingSession> m_session;
    platform::MFPEXIFManager _backupExifMgr;
    const platform::MFPEXIFManager* _currentExifMgr = nullptr;
    int _selectFile = 0;
    bool _isSuccess = false;
};

} // namespace dialogs
