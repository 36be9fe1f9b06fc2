#pragma once

#include "dialogs/DialogBase.h"
#include "uikit/PanelControls.h"

#include <QObject>
#include <memory>

// The JPEG quality dialog behind every JPEG settings button: one of three
// levels (JPEGQualityLevel 0 to 2), listed in reverse order.
namespace dialogs {

class mfpJPEGSettingDlogDelegate final : public DialogBase {
public:
    explicit mfpJPEGSettingDlogDelegate(QObject* parent = nullptr);

    // The instance registered in the state record, or null.
    static mfpJPEGSettingDlogDelegate* shared();

    // Runs the panel modally over `parent` on `quality`; 1 for OK, 0 for Cancel.
    int mStartDlog(QWidget* parent, int quality);
    int mGetQuality() const { return mQuality; }
    void ok();
    void cancel();

    static int PopIndexForLevel(int level);
    static int LevelForPopIndex(int index); // -1 for no item

    struct Controls {
        uikit::PopupState qualityPop;
    } controls;

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    int mQuality = 1;
};

} // namespace dialogs
