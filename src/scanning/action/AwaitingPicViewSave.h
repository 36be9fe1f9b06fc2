#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <vector>

// Placeholder awaiting the picture-view manager's save engine: the format
// writers, the saving progress sheet, the history entries and the after-save
// step, with what the scan action calls of them. Until they land every
// writer answers an error, so nothing is reported saved.

namespace scanning::action {

class PicViewSaveServices {
public:
    virtual ~PicViewSaveServices() = default;

    virtual platform::OSErr mExe_SaveJPEG(const QString& /*src*/, const platform::FSSpec& /*dest*/)
    {
        return platform::paramErr;
    }
    virtual platform::OSErr mExe_SaveTIFF(const QString& /*src*/, const platform::FSSpec& /*dest*/)
    {
        return platform::paramErr;
    }
    virtual platform::OSErr mExe_SavePICT(const QString& /*src*/, const platform::FSSpec& /*dest*/)
    {
        return platform::paramErr;
    }
    virtual platform::OSErr mExe_SavePDF(
        const QString& /*src*/, const platform::FSSpec& /*dest*/, bool /*searchable*/, int /*regCode*/)
    {
        return platform::paramErr;
    }
    virtual platform::OSErr mExe_SaveMultiPDF(const std::vector<platform::FSSpec>& /*src*/, int /*numOfSrc*/,
        const platform::FSSpec& /*dest*/, bool /*searchable*/, int /*regCode*/, const platform::FSSpec* /*addFileSpec*/)
    {
        return platform::paramErr;
    }

    virtual void mSavingProgressSheet_Start(int /*steps*/) { }
    virtual void mSavingProgressSheet_FileStart(const QString& /*fileName*/, const QString& /*destDir*/) { }
    // NO once the user stopped the run.
    virtual bool mSavingProgressSheet_FileEnd() { return true; }
    virtual void mSavingProgressSheet_End() { }

    virtual void addItemToHistory(const QString& /*path*/, bool /*forSendMail*/, bool /*forSendApp*/, int /*mediaMode*/)
    {
    }
    virtual void mSetOpenDirAfterSaveAction(const platform::FSRef& /*folder*/) { }
    virtual void mSetSaveFileKind(int /*kind*/) { }
    virtual void openFinder() { }
    virtual void mOpenSaveCompleteDialog(bool /*showDialog*/) { }
};

} // namespace scanning::action
