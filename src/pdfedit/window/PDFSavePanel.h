#pragma once

#include "dialogs/DialogHost.h"

#include <memory>

namespace pdfedit {

class MFPPDFSaveControl;

// The editor's save dialog panel, built in code.
std::unique_ptr<dialogs::DialogHost> MakePDFSavePanel(MFPPDFSaveControl& dialog);

} // namespace pdfedit
