#pragma once

#include "dialogs/DialogHost.h"

#include <memory>

// The save-as-PDF dialog's panel, built in code: the kind, name and folder
// controls of the save dialogs above the page strip.
namespace dialogs {

class mfpSavePDFDlog;

std::unique_ptr<DialogHost> MakeSavePDFPanel(mfpSavePDFDlog& dialog);

} // namespace dialogs
