#pragma once

#include "core/settings/MFPGlobal.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <functional>

namespace core {

// The automatic save folder (the localised "Orvello" inside the user's
// Pictures folder unless the user chose another), today's sub-folder of it,
// and the current picture folder, kept in the state record.
class SaveFolders {
public:
    using WriteFileAlert = std::function<void(platform::OSErr)>;

    explicit SaveFolders(MFPGlobal& global = gMFPGlobal);

    // Shows the file-system alert for a result code. The start-up code
    // connects the program's alert; until then a plain alert is shown.
    static void SetWriteFileAlert(WriteFileAlert alert);

    // Makes sure the automatic save folder (and with `today` today's
    // sub-folder) exists; on a failure shows the alert and answers false.
    bool mResolveOrvelloDir(bool today);
    platform::OSErr mCheckAutoSaveDir(bool today);
    platform::OSErr mMakeDefaultAutoSaveDir();
    platform::OSErr mMakeTodaySaveDir();
    // `path` when something exists there; else the automatic save folder's
    // path once it could be made; a null string when that fails.
    QString mResolveSaveDirPath(const QString& path);
    // Makes the folder the current picture folder; nothing changes when its record cannot be made.
    void mSetPicFolder(const QString& path);

private:
    MFPGlobal& m_global;
};

} // namespace core
