#pragma once

#include "platform/classic/Rect.h"
#include "platform/acquira/SheetSizes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::acquira {

class SaneDevice;

// Scan types of the scanner object (SetScanType).
enum class ScanType { Flatbed = 0, Feeder = 1, Film = 2, Automatic = 3 };

enum class SourceKind { Unknown, Flatbed, Feeder, Duplex, Film };
enum class ColourKind { Colour, Grey, Lineart };

// What a SANE source or mode name means, from the words backends use.
SourceKind ClassifySource(const std::string& source);
std::optional<ColourKind> ClassifyMode(const std::string& mode);

// The colour of a document type of a scan type, until the model database
// gives its own table: the black-and-white kinds scan grey, the text kinds
// bi-level, the rest in colour.
ColourKind ColourOfDocumentType(ScanType scanType, int documentType);

// Every value the callers set before a pass, as they gave it. Settings the
// device lacks are kept here and change nothing.
struct ScanSettings {
    ScanType scanType = ScanType::Flatbed;
    int documentType = 0;
    std::optional<ColourKind> colourOverride; // SetColorMode, after the document type
    int sizeCode = 1;
    std::optional<Rect> sizeRect; // rectangle given with code 22
    std::optional<AreaMM> customArea; // SetCustomRect, millimetres
    bool duplex = false;
    int orientation = 0; // 3: pages come in sideways and are turned three quarters
    int rotateRearImage = 0; // 2: every back side is turned half a turn
    int resolution = 300;
    int moire = 0;
    int outline = 0;
    int preview = 0;
    int customGamma = 0;
    int stad = 0;
    int cubs = 0;
    std::optional<int> brightness; // -400 .. 400, 0 neutral
    std::optional<int> threshold; // 0 .. 255
    int calibration = 0;
    int pullPush = 0;
    std::optional<int> jpegQuality;
    int autoMode = 0;

    ColourKind colour() const;
    // The scan area in millimetres; nullopt: the whole area of the source.
    std::optional<AreaMM> area() const;
};

// Sends `settings` to the open device: source, mode and depth, resolution,
// geometry, brightness and threshold, each where the device has the option.
// Answers the source kind actually chosen.
SourceKind ApplySettings(SaneDevice& device, const ScanSettings& settings);

// Expected bytes of a scan: area x dpi squared x bytes per pixel.
double ExpectedImageBytes(ColourKind colour, const AreaMM& area, int resolution);

} // namespace platform::acquira
