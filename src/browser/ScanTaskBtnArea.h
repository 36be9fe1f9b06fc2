#pragma once

#include "uikit/ImageCustomButton.h"

#include <QWidget>
#include <functional>

namespace browser {

// The save buttons under the scanned pictures (task mode 0: save to the
// computer, save as PDF) and on the memory-card page (task mode 1: save from
// the card to the computer). A press tells the browser the button's action key.
class ScanTaskBtnArea : public QWidget {
    Q_OBJECT
public:
    explicit ScanTaskBtnArea(QWidget* parent = nullptr);
    ~ScanTaskBtnArea() override;

    void setTaskMode(int mode);
    int taskMode() const { return _taskMode; }
    // Shown or hidden in place: a hidden area shows no page.
    void setVisibleInPlace(bool visible);
    bool isVisibleInPlace() const { return _invisible; }
    // Enables or disables the three buttons.
    void setEnabled(bool enabled);
    void setTarget(std::function<void(QObject* sender)> action) { m_action = std::move(action); }
    QString actionKey() const { return _actionKey; }

    void doAction(QObject* button);
    void updateTaskView();
    void adjustViewHeight();

    uikit::ImageCustomButton* savePCButton() const { return mICBtn_SavePC; }
    uikit::ImageCustomButton* savePDFButton() const { return mICBtn_SavePDF; }
    uikit::ImageCustomButton* saveDiskButton() const { return mICBtn_SaveDisk; }
    QWidget* page(int mode) const { return mode == 1 ? _memTaskView : _scanTaskView; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _scanTaskView;
    QWidget* _memTaskView;
    uikit::ImageCustomButton* mICBtn_SavePC;
    uikit::ImageCustomButton* mICBtn_SavePDF;
    uikit::ImageCustomButton* mICBtn_SaveDisk;
    QString _actionKey;
    bool _invisible = false; // YES while the area is shown
    int _taskMode = -1;
    std::function<void(QObject*)> m_action;
};

} // namespace browser
