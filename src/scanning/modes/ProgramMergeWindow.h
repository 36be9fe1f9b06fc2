/*
 * Declares the MergeWindowOpener that forwards to an existing stitch window controller, which it
 * refers to but does not own.
 */
#pragma once

#include "scanning/modes/MergeWindowOpener.h"

#include <memory>

namespace scanning::merge {
class mfpMergeWindowController;
}

namespace scanning::modes {

// The program's stitch window as the document/photo mode opens it.
class ProgramMergeWindow final : public MergeWindowOpener {
public:
    explicit ProgramMergeWindow(scanning::merge::mfpMergeWindowController& window);
    ~ProgramMergeWindow() override;

    void showWindow(mfpPicViewControl_BOOK* opener) override;
    MergeAcquira& mergeAcquira() override;
    bool isMergeWindowCanceling() const override;

private:
    class Acquira;
    scanning::merge::mfpMergeWindowController& window() { return m_window; }

    scanning::merge::mfpMergeWindowController& m_window;
    // Holds a reference back to this object, so it must not outlive it; its type is completed only
    // in the source file.
    std::unique_ptr<Acquira> m_acquira;
};

} // namespace scanning::modes
