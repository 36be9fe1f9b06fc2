#pragma once

#include "platform/classic/Rect.h"
#include "uikit/PopupState.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace core {
struct ScanTypeInfo;
}

namespace platform {
class ModelDescription;
}

namespace oneclick::settings {

class OneclickSettingController;

// A custom scan rectangle (tenths of a millimetre) and the unit it was typed in.
struct CustomScanSize {
    platform::Rect rect;
    bool inches = false;
};

// Asks the user for the custom scan size, starting from a document type's
// rectangle, unit and limits; none when cancelled.
class CustomSizeAsker {
public:
    virtual ~CustomSizeAsker() = default;
    virtual std::optional<CustomScanSize> askCustomSize(const core::ScanTypeInfo& type, QWidget* parent) = 0;
};

// The scan half of the task settings dialog without its widgets: the
// printer database's lists for the task (clamped to 9 types, 23 sizes, 20
// resolutions and 3 colours), the choices written through the dialog, and
// the refusal of sizes and resolutions that PICT auto-saving cannot take.
class ScanSettingViewMgr {
public:
    ScanSettingViewMgr(
        OneclickSettingController& dialog, const platform::ModelDescription* database, CustomSizeAsker& customSize);

    // Rebuilds every list for the dialog's current task and type.
    void initDialog();
    int scanMode() const;

    const uikit::PopupState& types() const { return m_types; }
    const uikit::PopupState& colors() const { return m_colors; }
    const uikit::PopupState& sizes() const { return m_sizes; }
    const uikit::PopupState& resolutions() const { return m_resolutions; }
    const uikit::PopupState& zooms() const { return m_zooms; }
    int brightnessPosition() const { return m_brightness; }

    // Every document type of the task back to the model's defaults, the
    // model's default type chosen and the brightness in the middle.
    void setDefaults();

    // Choosing an item; NO when refused (the alert was shown, the old item
    // stays) or, for the custom size, when its rectangle was not given.
    bool chooseType(int item);
    bool chooseColor(int item);
    bool chooseSize(int item, QWidget* alertWindow = nullptr);
    bool chooseResolution(int item, QWidget* alertWindow = nullptr);
    void chooseZoom(int item);
    void chooseCustomZoom(int percent);
    void chooseBrightness(int position);
    // PICT is chosen for automatic saving in the save pane.
    void setPict(bool on) { m_selectPict = on; }
    bool pictSelected() const { return m_selectPict; }
    // The printer database in use now.
    void setDatabase(const platform::ModelDescription* database) { m_database = database; }
    // PICT may not be offered for the current size and resolution.
    bool pictLimit() const;

private:
    void rebuild();
    void setDefaultSetting();
    void takeListDefaults();

    OneclickSettingController& m_dialog;
    const platform::ModelDescription* m_database;
    CustomSizeAsker& m_customSize;
    uikit::PopupState m_types;
    uikit::PopupState m_colors;
    uikit::PopupState m_sizes;
    uikit::PopupState m_resolutions;
    uikit::PopupState m_zooms;
    int m_brightness = 3;
    bool m_selectPict = false;
};

} // namespace oneclick::settings
