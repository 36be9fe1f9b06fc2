#pragma once

// Placeholder awaiting the scan-settings dialogs subsystem: the duplex
// turn-over guide with what the scan action calls of it.

namespace scanning::action {

class mfpScanADFDuplexDlogDelegate {
public:
    virtual ~mfpScanADFDuplexDlogDelegate() = default;
    // Runs the guide modally; YES when the user turned the stack over.
    virtual bool mStartDlogR(int /*feederDirection*/, int /*bindDirection*/) { return false; }
};

} // namespace scanning::action
