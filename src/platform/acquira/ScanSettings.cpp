/*
 * Turns the stored settings of a pass into option values on an open SANE device, and sorts the
 * free-text source and mode names of backends into a few kinds. ApplySettings runs the steps in a
 * fixed order: source, mode and depth, resolution, geometry, then brightness and threshold. The
 * order matters because a device may change the ranges of later options when an earlier one is
 * set. Nothing is kept here between calls; the device itself holds the result.
 */
#include "platform/acquira/ScanSettings.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/SaneDevice.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <sane/saneopts.h>

namespace platform::acquira {

namespace {

constexpr double kMMPerInch = 25.4;

bool contains(const QString& text, const char* word)
{
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// The first of the device's `names` that `classify` takes for `wanted`.
template <typename Classify, typename Kind>
std::optional<std::string> firstOfKind(const std::vector<std::string>& names, Classify classify, Kind wanted)
{
    // The device's own order decides when several names fit. A mode name that ClassifyMode cannot
    // place gives an empty optional, which equals no wanted kind, so it is passed over.
    for (const auto& name : names) {
        if (classify(name) == wanted)
            return name;
    }
    return std::nullopt;
}

// The kinds to try, best first. A duplex pass falls back to the one-sided feeder, and an automatic
// pass takes the feeder before the flatbed.
std::vector<SourceKind> sourcePreference(const ScanSettings& settings)
{
    switch (settings.scanType) {
    case ScanType::Flatbed: return {SourceKind::Flatbed};
    case ScanType::Film: return {SourceKind::Film};
    case ScanType::Feeder:
        if (settings.duplex)
            return {SourceKind::Duplex, SourceKind::Feeder};
        return {SourceKind::Feeder};
    case ScanType::Automatic: return {SourceKind::Feeder, SourceKind::Flatbed};
    }
    return {};
}

SourceKind applySource(SaneDevice& device, const ScanSettings& settings)
{
    const auto sources = device.stringChoices(SANE_NAME_SCAN_SOURCE);
    if (sources.empty())
        return SourceKind::Unknown;
    // Preference outranks the device's order: the whole name list is searched for the first kind
    // before the second is tried.
    for (SourceKind kind : sourcePreference(settings)) {
        if (const auto source = firstOfKind(sources, ClassifySource, kind)) {
            device.setString(SANE_NAME_SCAN_SOURCE, *source);
            return kind;
        }
    }
    // A source the device lacks: scan from what it has selected.
    const auto current = device.getString(SANE_NAME_SCAN_SOURCE);
    return current ? ClassifySource(*current) : SourceKind::Unknown;
}

void applyMode(SaneDevice& device, ColourKind colour)
{
    const auto modes = device.stringChoices(SANE_NAME_SCAN_MODE);
    std::optional<std::string> chosen = firstOfKind(modes, ClassifyMode, colour);
    bool bilevelByDepth = false;
    // With modes "Color" and "Gray" and line art wanted, "Gray" is chosen here and a depth of 1 is
    // asked for below. When nothing fits, the device keeps its mode.
    if (!chosen && colour == ColourKind::Lineart) {
        // Devices without a line-art mode give bi-level pictures as 1-bit grey.
        chosen = firstOfKind(modes, ClassifyMode, ColourKind::Grey);
        bilevelByDepth = chosen.has_value();
    }
    if (chosen)
        device.setString(SANE_NAME_SCAN_MODE, *chosen);
    // Read after the mode is set, since the depths on offer can depend on it. A real line-art mode
    // still asks for 8, which is sent only if offered.
    if (const auto depths = device.numberConstraint(SANE_NAME_BIT_DEPTH)) {
        const double wanted = bilevelByDepth ? 1 : 8;
        // An empty value list means the constraint is a range: 1 to 16 accepts 8, while the list
        // 8, 16 refuses 1 and leaves the depth as it is.
        const bool offered = depths->values.empty()
            ? (depths->min <= wanted && wanted <= depths->max)
            : std::count(depths->values.begin(), depths->values.end(), wanted) > 0;
        if (offered)
            device.setNumber(SANE_NAME_BIT_DEPTH, wanted);
    }
}

void applyResolution(SaneDevice& device, int resolution)
{
    // Zero or less keeps the resolution the device already has.
    if (resolution <= 0)
        return;
    if (device.has(SANE_NAME_SCAN_RESOLUTION)) {
        device.setNumber(SANE_NAME_SCAN_RESOLUTION, resolution);
        return;
    }
    // Without a common resolution option, both axes get the same value so that the pixels stay
    // square.
    device.setNumber(SANE_NAME_SCAN_X_RESOLUTION, resolution);
    device.setNumber(SANE_NAME_SCAN_Y_RESOLUTION, resolution);
}

// A SANE fixed-point value holds millimetres in steps of 1/65536: an edge
// such as 279.4 mm falls just short of itself, and the device then drops
// the sheet's last row. The far edges are taken up to the next step.
double farEdge(double mm)
{
    // 279.4 x 65536 is 18310758.4, which goes up to 18310759, or about 279.40001 mm. A whole
    // number such as 210 is already on a step and stays as it is.
    return std::ceil(mm * 65536.0) / 65536.0;
}

void applyGeometry(SaneDevice& device, const std::optional<AreaMM>& area)
{
    const auto xRange = device.numberConstraint(SANE_NAME_SCAN_BR_X);
    const auto yRange = device.numberConstraint(SANE_NAME_SCAN_BR_Y);
    if (!xRange || !yRange)
        return;
    // Without an area the far corner comes from the ranges just read, so the source must have been
    // selected before this runs.
    const AreaMM wanted = area.value_or(AreaMM {0, 0, xRange->max, yRange->max});
    // Top-left first: the bottom-right ranges of some backends depend on it.
    device.setNumber(SANE_NAME_SCAN_TL_X, wanted.left);
    device.setNumber(SANE_NAME_SCAN_TL_Y, wanted.top);
    device.setNumber(SANE_NAME_SCAN_BR_X, farEdge(wanted.right));
    device.setNumber(SANE_NAME_SCAN_BR_Y, farEdge(wanted.bottom));
    // Feeders that centre the page take its size as well.
    device.setNumber("page-width", wanted.width());
    device.setNumber("page-height", wanted.height());
}

// Maps `value` from [from, to] linearly onto the option's range.
void applyScaled(SaneDevice& device, const char* name, double value, double from, double to)
{
    // Brightness 0 from -400 to 400 lies halfway, so a device range of -100 to 100 gets 0 and a
    // range of 0 to 100 gets 50.
    const auto range = device.numberConstraint(name);
    if (!range)
        return;
    // Values beyond the ends are held at the ends. `from` and `to` must differ, as their distance
    // is the divisor.
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    device.setNumber(name, range->min + t * (range->max - range->min));
}

} // namespace

SourceKind ClassifySource(const std::string& source)
{
    const QString text = QString::fromStdString(source);
    // Tested before the feeder words, because a name such as "ADF Duplex" holds both and would
    // otherwise count as one-sided.
    if (contains(text, "duplex"))
        return SourceKind::Duplex;
    if (contains(text, "transparen") || contains(text, "film") || contains(text, "slide") ||
        contains(text, "negative") || contains(text, "positive") || contains(text, "tma"))
        return SourceKind::Film;
    if (contains(text, "adf") || contains(text, "feeder"))
        return SourceKind::Feeder;
    if (contains(text, "flatbed") || contains(text, "platen") || contains(text, "normal"))
        return SourceKind::Flatbed;
    return SourceKind::Unknown;
}

std::optional<ColourKind> ClassifyMode(const std::string& mode)
{
    const QString text = QString::fromStdString(mode);
    // The bi-level words come first, so a name such as "Gray halftone" counts as line art and not
    // as grey.
    if (contains(text, "lineart") || contains(text, "binary") || contains(text, "halftone") ||
        contains(text, "black & white") || contains(text, "black and white") || contains(text, "monochrome"))
        return ColourKind::Lineart;
    if (contains(text, "gray") || contains(text, "grey"))
        return ColourKind::Grey;
    if (contains(text, "color") || contains(text, "colour"))
        return ColourKind::Colour;
    return std::nullopt;
}

ColourKind ColourOfDocumentType(ScanType scanType, int documentType)
{
    // Film is in colour whatever the document type; only a colour override can change that.
    if (scanType == ScanType::Film)
        return ColourKind::Colour;
    switch (documentType) {
    case 2:
    case 3:
    case 7: return ColourKind::Grey;
    case 5:
    case 8: return ColourKind::Lineart;
    default: return ColourKind::Colour;
    }
}

ColourKind ScanSettings::colour() const
{
    return colourOverride.value_or(ColourOfDocumentType(scanType, documentType));
}

std::optional<AreaMM> ScanSettings::area() const
{
    if (sizeCode == kSheetSizeCustom) {
        // The rectangle given with the size code wins over the custom area. It is in tenths of a
        // millimetre, and dividing by 10.0 keeps the fraction: 2159 becomes 215.9 mm.
        if (sizeRect) {
            return AreaMM {
                sizeRect->left / 10.0, sizeRect->top / 10.0, sizeRect->right / 10.0, sizeRect->bottom / 10.0};
        }
        // A custom area without width or height counts as none, which makes the pass cover the
        // whole area.
        if (customArea && customArea->width() > 0 && customArea->height() > 0)
            return customArea;
        return std::nullopt;
    }
    return SheetSizeArea(sizeCode);
}

SourceKind ApplySettings(SaneDevice& device, const ScanSettings& settings)
{
    const SourceKind source = applySource(device, settings);
    applyMode(device, settings.colour());
    applyResolution(device, settings.resolution);
    applyGeometry(device, settings.area());
    if (settings.brightness)
        applyScaled(device, SANE_NAME_BRIGHTNESS, *settings.brightness, -400, 400);
    if (settings.threshold)
        applyScaled(device, SANE_NAME_THRESHOLD, *settings.threshold, 0, 255);
    qCDebug(lcAcquira) << "settings sent: source" << static_cast<int>(source) << "colour"
                       << static_cast<int>(settings.colour()) << "dpi" << settings.resolution << "size"
                       << settings.sizeCode;
    return source;
}

double ExpectedImageBytes(ColourKind colour, const AreaMM& area, int resolution)
{
    // Part dots are dropped on each axis. A4 at 300 dpi gives 2480 x 3507 dots: 26092080 bytes in
    // colour, 8697360 in grey and 1087170 in line art. Rows are not padded to whole bytes.
    const double dotsWide = std::floor(area.width() / kMMPerInch * resolution);
    const double dotsHigh = std::floor(area.height() / kMMPerInch * resolution);
    const double bytesPerPixel = colour == ColourKind::Colour ? 3.0 : colour == ColourKind::Grey ? 1.0 : 1.0 / 8.0;
    return dotsWide * dotsHigh * bytesPerPixel;
}

} // namespace platform::acquira
