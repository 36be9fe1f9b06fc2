/*
 * Stands in for a real scanner by turning each setter call into text such as "SetDuplex(1)" and
 * appending it to one shared list, so a test can check both values and order. The queries are not
 * recorded; they hand back public fields that the test sets beforehand. callsOf() filters the list
 * by setter and relies on the text format that add() produces.
 */
#pragma once

// A scanner for dialog tests: records every setter call in order and
// answers the queries with values the test chooses.

#include "scanning/ScannerSeam.h"

#include <optional>
#include <string>
#include <vector>

namespace orvello::test {

class RecordingScanner final : public scanning::ScanDialogScanner {
public:
    std::vector<std::string> calls;
    // GetScanImageFileSize's answer.
    float imageBytes = 1000;
    // Returned independently of imageBytes, which is written even when this is set to an error.
    platform::OSErr imageSizeResult = platform::noErr;
    // GetCustomMaxMinimum's answer (tenths of a millimetre).
    float minWidth = 254, minHeight = 254, maxWidth = 2159, maxHeight = 3556;
    std::optional<platform::acquira::ScannerCapabilities> deviceCapabilities;

    void SetDriverName(const platform::Str255& name) override { add("SetDriverName", name.utf8()); }
    void SetScanType(int v) override { add("SetScanType", v); }
    void SetManuscriptType(int v) override { add("SetManuscriptType", v); }
    void SetSize(int code, const platform::Rect* custom) override
    {
        // A custom rectangle adds its right and bottom edges: code 4 with right 100 and bottom 148
        // is recorded as "SetSize(4,100x148)", and without one as "SetSize(4)". Left and top are
        // not recorded.
        std::string args = std::to_string(code);
        if (custom)
            args += "," + std::to_string(custom->right) + "x" + std::to_string(custom->bottom);
        add("SetSize", args);
    }
    // The unsigned char is promoted to int, so it is recorded as a number and not as a character.
    void SetDuplex(unsigned char v) override { add("SetDuplex", v); }
    void SetOrientation(int v) override { add("SetOrientation", v); }
    void SetRotateRearImage(int v) override { add("SetRotateRearImage", v); }
    void SetResolution(int v) override { add("SetResolution", v); }
    void SetMoire(int v) override { add("SetMoire", v); }
    void SetOutline(int v) override { add("SetOutline", v); }
    void SetPreview(int v) override { add("SetPreview", v); }
    void SetCustomGamma(int v) override { add("SetCustomGamma", v); }
    void SetSTAD(int v) override { add("SetSTAD", v); }
    void SetCUBS(int v) override { add("SetCUBS", v); }

    // All four pointers are written without a check, so none may be null. The first argument has
    // no influence on the answer.
    platform::OSErr GetCustomMaxMinimum(int, float* minW, float* minH, float* maxW, float* maxH) override
    {
        *minW = minWidth;
        *minH = minHeight;
        *maxW = maxWidth;
        *maxH = maxHeight;
        return platform::noErr;
    }
    platform::OSErr GetScanImageFileSize(int, int, int, platform::Rect, float* bytes) override
    {
        *bytes = imageBytes;
        return imageSizeResult;
    }
    std::optional<platform::acquira::ScannerCapabilities> capabilities(int) override { return deviceCapabilities; }

    // The calls of one setter, in order.
    std::vector<std::string> callsOf(const std::string& setter) const
    {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            // Searching backwards from position 0 tests only the start of the text. The bracket
            // makes the whole name match, so one setter's name cannot pick up a longer one that
            // begins with it.
            if (call.rfind(setter + "(", 0) == 0)
                found.push_back(call);
        }
        return found;
    }

private:
    void add(const char* setter, const std::string& args) { calls.push_back(std::string(setter) + "(" + args + ")"); }
    void add(const char* setter, int value) { add(setter, std::to_string(value)); }
};

} // namespace orvello::test
