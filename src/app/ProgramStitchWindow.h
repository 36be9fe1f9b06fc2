#pragma once

namespace scanning::merge {
class mfpMergeWindowController;
}

namespace core {

// The program's one stitch window, made at the first call and kept for the
// life of the process; the document mode and the scan actions both open it.
// While a stitch runs, the browser and the main menu take no clicks.
scanning::merge::mfpMergeWindowController& ProgramStitchWindow();

} // namespace core
