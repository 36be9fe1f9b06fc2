#pragma once

#include "oneclick/SavePaneRules.h"

#include <QString>
#include <vector>

class QWidget;

namespace platform {
class ModelDescription;
}

namespace oneclick::settings {

class OneclickSettingController;

// The save half of the task settings dialog without its widgets: the
// file-kind items offered for the task's colour mode, automatic saving and
// its PICT limit, the PDF that pages are appended to, and the mail size.
class SaveSettingViewMgr {
public:
    explicit SaveSettingViewMgr(OneclickSettingController& dialog);

    void initDialog();
    // The task's colour mode changed: the items are rebuilt and the kind mirrored.
    void changeColor();

    const std::vector<FileKindItem>& kindItems() const { return m_items; }
    int selectedKindItem() const { return m_selected; }
    int selectedKind() const;

    enum class KindChoice { Chosen, Refused, NeedsPdf };
    // Choosing a kind item. The kind that appends pages answers NeedsPdf:
    // the caller asks for the PDF and hands it to appendTo().
    KindChoice chooseKind(int item, QWidget* alertWindow = nullptr);
    // The PDF to append to; NO (with the alert) for a PDF this program did not make.
    bool appendTo(const QString& pdf, int item, QWidget* alertWindow = nullptr);
    QString appendPdf() const { return m_addFile; }

    // Automatic saving; NO when PICT cannot be saved for these scan settings.
    bool setAutoSave(bool on, QWidget* alertWindow = nullptr);
    // PICT may not be offered (told by the scan pane).
    void setLimit(bool limit) { m_limitPict = limit; }
    // PICT is chosen for automatic saving (told to the scan pane).
    bool pictChosen() const;

    int mailSizeItem() const;
    void chooseMailSize(int item);

    // The settings button: JPEG quality for JPEG, the PDF options for the
    // PDF kinds; neither for TIFF and PICT, nor while nothing is saved automatically.
    bool settingsEnabled() const;
    // Runs the dialog of the chosen kind over `parent`; OK keeps its answer in the task.
    void settingButton(QWidget* parent);

    // The task's save settings back to the defaults: automatic saving into
    // today's subfolder of the automatic save folder, the model's default
    // file kind, the default JPEG and PDF options, mail pictures resized.
    void setDefaults(const platform::ModelDescription* database);

private:
    void rebuild();
    void setDefaultFileKind(const platform::ModelDescription* database);

    OneclickSettingController& m_dialog;
    std::vector<FileKindItem> m_items;
    int m_selected = -1;
    bool m_limitPict = false;
    QString m_addFile;
    QString m_nameBeforeAppend;
};

} // namespace oneclick::settings
