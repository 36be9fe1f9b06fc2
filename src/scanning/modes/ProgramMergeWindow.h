#pragma once

#include "scanning/modes/MergeWindowOpener.h"

#include <memory>

namespace scanning::merge {
class mfpMergeWindowController;
}

namespace scanning::modes {

// The stitch window of the document/photo mode, made at its first stitch and
// kept for the life of the program.
class ProgramMergeWindow final : public MergeWindowOpener {
public:
    ProgramMergeWindow();
    ~ProgramMergeWindow() override;

    void showWindow(mfpPicViewControl_BOOK* opener) override;
    MergeAcquira& mergeAcquira() override;
    bool isMergeWindowCanceling() const override;

private:
    class Acquira;
    scanning::merge::mfpMergeWindowController& window();

    std::unique_ptr<scanning::merge::mfpMergeWindowController> m_window;
    std::unique_ptr<Acquira> m_acquira;
};

} // namespace scanning::modes
