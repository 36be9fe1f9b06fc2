#pragma once

#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/classic/FileRef.h"

#include <QStringList>
#include <functional>

// The page strip of the one-click save dialog: the pages one one-click run
// scanned instead of checked pictures, all six file kinds, and pages turned
// by quarter turns before they are saved. Everything else is the save-as-PDF
// strip, with its own row whose signal no other strip hears.
namespace dialogs {

// The scanned pages of the one-click run: how many, and the file of page i.
// Without a run there are none.
struct ScannedPages {
    std::function<int()> count;
    std::function<platform::FSSpec(int)> file;

    // The pages of the run while one exists.
    static ScannedPages ofOneClickRun();
};

class MFPSavePreviewController final : public mfpSavePDFPreviewController {
public:
    explicit MFPSavePreviewController(mfpSavePDFDlog& dialog, ScannedPages pages = ScannedPages::ofOneClickRun());

    void changeMode(int kind, bool needReloadPreview) override;
    void setPreviewMatrixText(int kind) override;

    // Turns the selected page by `quarterTurns` to the right (the host's
    // rotate-right button sends 1, rotate-left 3).
    void setRotate(int quarterTurns);
    // Rewrites every turned scanned file with its turns. A file is replaced
    // only by a complete turned copy, so a failure keeps the page as it was;
    // failures show the file-error alert. The entries keep their turns, so a
    // second call turns the files again.
    void rotateImage();
    // The labels in strip order.
    QStringList getFileNames() const { return previewTextMatrix(); }
    // The rotated thumbnail of scanned file `item`, fitted into a cell.
    QImage getRotateImageThumbnail(int item, int rotateKind) const;

protected:
    int numberOfCheckedItems() const override;
    void setupDataArray() override;
    QImage getImageThumbnail(int item) override;
    void previewImageDoubleAction() override;

private:
    platform::FSSpec fileOf(int item) const;

    ScannedPages m_pages;
};

} // namespace dialogs
