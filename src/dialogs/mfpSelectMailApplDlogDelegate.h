#pragma once

#include "dialogs/DialogBase.h"
#include "platform/kickora/Kickora.h"

#include <QStringList>
#include <functional>
#include <optional>

// The list editor of the mail applications the mail dialogs offer: it works
// on a copy of the preferences window's list, adds an application chosen in
// an open panel and removes the selected one (never the first).
namespace dialogs {

class mfpSelectMailApplDlogDelegate final : public DialogBase {
public:
    explicit mfpSelectMailApplDlogDelegate(QObject* parent = nullptr);

    static mfpSelectMailApplDlogDelegate* shared();

    // Loads a copy of the caller's list (null: none) of `applEntry` entries.
    void mInitDialog(const platform::MailApplList* applH, int applEntry);
    // Runs the editor modally relative to `parent`: 1 OK, 0 Cancel.
    int runModalRelativeTo(QWidget* parent) { return host().runModal(parent); }
    QWidget* mGetDialog() { return host().window(); }
    // The editor's list (null when it has none) and its count.
    const platform::MailApplList* mGetApplH(int* count) const;

    int numberOfRowsInTableView() const { return int(mAppls.size()); }
    QString objectValueForRow(int row) const;
    // The row the table has selected (-1 none).
    int selectedRow = -1;

    void mAct_AddAppl();
    void mAct_RemoveAppl();
    void ok() { host().stopModal(1); }
    void cancel() { host().stopModal(0); }

    // The system beep; tests listen here.
    std::function<void()> beep;

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    QStringList mAppls;
    std::optional<platform::MailApplList> mApplH;
    int mApplEntry = 0;
};

// Picks one application in an open panel hung as a sheet on a window, and
// tells the preferences window when the sheet starts and ends.
class mfpSelectMailAppPanelDelegate final : public QObject {
public:
    // `started` and `ended` stand for the preferences window's
    // mMailAppSelectStart and mMailAppSelectEnd.
    void mSelectAppl(QWidget* window, std::function<void()> started, std::function<void()> ended);
    QString mFilePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace dialogs
