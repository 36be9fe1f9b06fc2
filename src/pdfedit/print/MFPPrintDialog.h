#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPushButton;
class QScrollArea;

namespace scanning::action {
class PrintedRun;
}

namespace pdfedit {

class MFPPrintImageListView;
class MFPPrintManager;

// The print dialog: a child window over the window that asks to print, with
// the row of files to print, page setup, print settings, Print, End, and Save
// for the scans of a print task that are not saved yet. While it is up its
// parent window takes no left clicks.
class MFPPrintDialog : public QDialog {
    Q_OBJECT
public:
    enum Tag { kPageSetup = 1, kPrintSettings = 2, kSave = 11, kPrint = 12, kEnd = 13 };

    explicit MFPPrintDialog(MFPPrintManager& manager);
    ~MFPPrintDialog() override;

    // The dialog while one exists.
    static MFPPrintDialog* sharedDialog();

    // Every file ticked; photo print titles the panel so and hides Save.
    // `run` is the scan action's run the dialog serves, null for photo print.
    void openPanelWithFiles(const QStringList& paths, bool photo, QWidget* parent, scanning::action::PrintedRun* run);
    void buttonAction(int tag);
    // The listed scans were saved: End no longer asks.
    void setSavedImage() { m_hasNoSaveImage = false; }
    // Ends the dialog without asking: the parent takes clicks again, the
    // print manager's light path and photo flag are reset.
    void close();

    QPushButton* button(int tag) const;
    MFPPrintImageListView& listView() const { return *m_listView; }
    bool saveShown() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void imageSelectChenged();
    void printAction();
    // End and the close box: asks about unsaved scans, ends the run and
    // closes; false when the user kept the dialog.
    bool endAction();
    void layoutPanel();

    MFPPrintManager& m_manager;
    MFPPrintImageListView* m_listView;
    QScrollArea* m_scroll;
    QPushButton* m_paperSettingButton;
    QPushButton* m_printSettingButton;
    QPushButton* m_saveButton;
    QPushButton* m_printButton;
    QPushButton* m_endButton;
    QPointer<QWidget> m_parentWindow;
    scanning::action::PrintedRun* m_run = nullptr;
    bool m_hasNoSaveImage = false;
    bool m_filtering = false;
};

} // namespace pdfedit
