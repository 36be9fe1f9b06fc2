/*
 * Lets the document mode drive the real stitch window through the MergeWindowOpener interface.
 * Opening and the cancel question go straight to the window controller, while calls on the
 * scanning object pass through a nested adapter that reaches the window's own mfpMergeAcquira.
 * Handing over a controller also sets up the way back: the scanned image and the end code return
 * as callbacks into the static broadcasts of mfpPicViewControlScan.
 */
#include "scanning/modes/ProgramMergeWindow.h"

#include "scanning/merge/mfpMergeAcquira.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include <QPointer>

namespace scanning::modes {

// The window's scanning object as the document mode reaches it.
class ProgramMergeWindow::Acquira final : public MergeAcquira {
public:
    explicit Acquira(ProgramMergeWindow& owner)
        : m_owner(owner)
    {
    }
    void setPicViewBookController(mfpPicViewControl_BOOK* controller) override
    {
        // The window outlives a run: what it calls of the controller checks that it is still there.
        QPointer<mfpPicViewControl_BOOK> book(controller);
        scanning::merge::MergeOpener opener;
        opener.scanCallback = &mfpPicViewControl_BOOK::mfpBOOKScanCallback;
        opener.scanContext = controller;
        // The controller goes in as the sender, so its own hook takes the page and the other
        // registered modes only follow.
        opener.setScannedImage = [book](const QImage* image, int imageID, const platform::FSSpec& spec) {
            if (book)
                mfpPicViewControlScan::mSetScannedImage(image, imageID, spec, book);
        };
        opener.afterLaunchingRaxel = [book](int code) {
            if (book)
                mfpPicViewControlScan::mAfterLaunchingRaxel(code, nullptr, book);
        };
        acquira().setPicViewBookController(std::move(opener));
    }
    void setAppMainWindow(QWidget* window) override { acquira().setAppMainWindow(window); }
    void setFileSpec(const platform::FSSpec& page, std::int32_t imageID) override
    {
        acquira().setFileSpec(page, imageID);
    }
    void postScanCompleteNotification() override { acquira().postScanCompleteNotification(); }
    void postScannerCloseNotification() override { acquira().postScannerCloseNotification(); }

private:
    // Fetched anew on each call, so the adapter holds no pointer to the window's scanning object.
    scanning::merge::mfpMergeAcquira& acquira() { return m_owner.window().mergeAcquira(); }

    ProgramMergeWindow& m_owner;
};

ProgramMergeWindow::ProgramMergeWindow(scanning::merge::mfpMergeWindowController& window)
    : m_window(window)
    , m_acquira(std::make_unique<Acquira>(*this))
{
}

// Defined here because the unique_ptr needs the complete Acquira to delete it.
ProgramMergeWindow::~ProgramMergeWindow() = default;

void ProgramMergeWindow::showWindow(mfpPicViewControl_BOOK* opener)
{
    window().showWindow(opener);
}

MergeAcquira& ProgramMergeWindow::mergeAcquira()
{
    return *m_acquira;
}

bool ProgramMergeWindow::isMergeWindowCanceling() const
{
    return m_window.isMergeWindowCanceling();
}

} // namespace scanning::modes
