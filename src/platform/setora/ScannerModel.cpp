/*
 * Translates the sources, colours, areas and resolutions a scanner reports into choice lists with
 * defaults. MakeScannerModelEntry walks flatbed, feeder and film in turn: sourceOf finds the
 * source, typesOf keeps the document types whose colour the device gives, and sizesOf keeps the
 * sheets that fit the area. A mode without a source or without types adds nothing. The lists are
 * keyed by slash-joined paths with * as the wildcard, and each choice pairs a List with a Default
 * taken from that list.
 */
#include "platform/setora/ScannerModel.h"

#include "platform/acquira/SheetSizes.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using acquira::ColourKind;
using acquira::ScannerCapabilities;
using acquira::ScannerSource;
using acquira::ScanType;
using acquira::SourceKind;

constexpr int kFlatbed = 0;
constexpr int kFeeder = 1;
constexpr int kFilm = 2;
constexpr int kPreferredResolution = 300;
constexpr int kMaxResolution = 9600;
// Slack for scan areas that are a fraction of a millimetre short of a sheet.
constexpr double kFitSlackMM = 0.5;

// Document types per scan mode; the colour of each follows the scanner layer's table.
const std::vector<int> kFlatbedTypes = {0, 1, 2, 5};
const std::vector<int> kFeederTypes = {0, 2, 5};
const std::vector<int> kBothSidesTypes = {6, 7, 8};
const std::vector<int> kFilmTypes = {2, 3, 4};

constexpr int kWholeArea = 0;
// The sheets a made model prefers as its default, in order.
constexpr int kPreferredSizes[] = {12, 13}; // A4, Letter

bool isFlatbedKind(SourceKind kind)
{
    // A source of unknown kind is taken for a flatbed, so a device that does not say what its
    // source is can still get a scan mode.
    return kind == SourceKind::Flatbed || kind == SourceKind::Unknown;
}

bool isFeederKind(SourceKind kind)
{
    return kind == SourceKind::Feeder || kind == SourceKind::Duplex;
}

// The first source a scan mode scans from.
const ScannerSource* sourceOf(const ScannerCapabilities& caps, int scanMode)
{
    // The first match wins, so with several fitting sources their order in caps decides whose area
    // is used. The returned pointer leads into caps.sources and is valid only as long as that
    // vector is unchanged.
    const auto found = std::find_if(caps.sources.begin(), caps.sources.end(), [scanMode](const ScannerSource& source) {
        switch (scanMode) {
        case kFlatbed: return isFlatbedKind(source.kind);
        case kFeeder: return isFeederKind(source.kind);
        default: return source.kind == SourceKind::Film;
        }
    });
    return found != caps.sources.end() ? &*found : nullptr;
}

bool gives(const ScannerCapabilities& caps, ColourKind colour)
{
    // A device without a mode option scans as it always does: in colour.
    if (caps.modes.empty())
        return colour == ColourKind::Colour;
    switch (colour) {
    case ColourKind::Colour: return caps.colour;
    case ColourKind::Grey: return caps.grey;
    case ColourKind::Lineart: return caps.lineart;
    }
    return false;
}

int colourCode(ColourKind colour)
{
    return colour == ColourKind::Colour ? 0 : colour == ColourKind::Grey ? 1 : 2;
}

ScanType scanTypeOf(int scanMode)
{
    return scanMode == kFeeder ? ScanType::Feeder : scanMode == kFilm ? ScanType::Film : ScanType::Flatbed;
}

// Filters the mode's candidates by the colour each one needs and keeps their order, because the
// caller takes the first survivor as the default. The both-sides types join the feeder's
// candidates only if the device has a duplex source. An empty result makes the caller drop the
// mode.
std::vector<int> typesOf(const ScannerCapabilities& caps, int scanMode)
{
    std::vector<int> candidates = scanMode == kFeeder ? kFeederTypes : scanMode == kFilm ? kFilmTypes : kFlatbedTypes;
    if (scanMode == kFeeder && caps.source(SourceKind::Duplex))
        candidates.insert(candidates.end(), kBothSidesTypes.begin(), kBothSidesTypes.end());
    std::vector<int> types;
    for (const int type : candidates) {
        if (gives(caps, acquira::ColourOfDocumentType(scanTypeOf(scanMode), type)))
            types.push_back(type);
    }
    return types;
}

bool fits(const acquira::AreaMM& sheet, const ScannerSource& source)
{
    // Width is held against width and height against height; the sheet is not turned. With the
    // slack, a sheet 210 mm wide fits a source of 209.6 mm (limit 210.1) but not one of 209.4 mm
    // (limit 209.9).
    return sheet.width() <= source.maxWidthMM + kFitSlackMM && sheet.height() <= source.maxHeightMM + kFitSlackMM;
}

// The whole area, the fixed sheet sizes that fit the source's area, and the
// custom size; the default is the first of A4 and Letter that fits, else the
// largest sheet. The automatic size is left out: nothing here finds a
// document's edges.
std::pair<std::vector<int>, int> sizesOf(const ScannerSource& source)
{
    // Without a reported area no sheet can be matched, so only the whole area and the custom size
    // remain.
    if (source.maxWidthMM <= 0 || source.maxHeightMM <= 0)
        return {{kWholeArea, acquira::kSheetSizeCustom}, kWholeArea};
    std::vector<int> sizes {kWholeArea};
    int largest = kWholeArea;
    double largestArea = 0;
    for (const acquira::SheetSize& size : acquira::SheetSizeTable()) {
        const auto sheet = acquira::SheetSizeArea(size.code);
        if (size.isStitch() || !sheet || !fits(*sheet, source))
            continue;
        sizes.push_back(size.code);
        // Strictly larger, so of two sheets with equal area the earlier one in the table is kept.
        // If no sheet fits, largest stays at the whole area.
        if (sheet->width() * sheet->height() > largestArea) {
            largestArea = sheet->width() * sheet->height();
            largest = size.code;
        }
    }
    sizes.push_back(acquira::kSheetSizeCustom);
    for (const int preferred : kPreferredSizes) {
        if (std::find(sizes.begin(), sizes.end(), preferred) != sizes.end())
            return {sizes, preferred};
    }
    return {sizes, largest};
}

// At most the callers' number of resolutions, spread over the device's range.
std::vector<int> resolutionsOf(const ScannerCapabilities& caps)
{
    std::vector<int> offered;
    // Values outside 1 to 9600 go before the count is taken, so they do not use up any of the
    // limited places.
    std::copy_if(caps.resolutions.begin(), caps.resolutions.end(), std::back_inserter(offered),
        [](int dpi) { return dpi >= 1 && dpi <= kMaxResolution; });
    const std::size_t limit = ModelDescription::kMaxResolutions;
    if (offered.size() <= limit)
        return offered;
    std::vector<int> spread;
    // Picks evenly by index and includes the first and the last entry. If the limit were 5, eleven
    // values would give the indexes 0, 2, 5, 7 and 10. There are more values than places here, so
    // no index repeats. The division needs a limit of at least 2.
    for (std::size_t i = 0; i < limit; ++i)
        spread.push_back(offered[i * (offered.size() - 1) / (limit - 1)]);
    return spread;
}

// Needs at least one value, since the result of min_element is dereferenced unchecked. On a tie
// the earlier value wins: for 300, the list 200, 400 gives 200.
int nearestTo(const std::vector<int>& values, int wanted)
{
    return *std::min_element(
        values.begin(), values.end(), [wanted](int a, int b) { return std::abs(a - wanted) < std::abs(b - wanted); });
}

QVariantList variants(const std::vector<int>& values)
{
    QVariantList list;
    for (const int value : values)
        list.append(value);
    return list;
}

QVariantMap choiceOf(const QVariantList& list, const QVariant& defaultValue)
{
    return {{QStringLiteral("List"), list}, {QStringLiteral("Default"), defaultValue}};
}

QVariantMap choice(const std::vector<int>& values, int defaultValue)
{
    return choiceOf(variants(values), defaultValue);
}

QVariantMap onOff(int defaultValue)
{
    return choice({0, 1}, defaultValue);
}

QString key(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char('/'));
}

const QString kAny = QStringLiteral("*");

QString number(int value)
{
    return QString::number(value);
}

void addApplications(ModelEntry& entry)
{
    struct Application {
        const char* name;
        const char* displayName;
        const char* creator;
    };
    static constexpr Application kApplications[] = {
        {"Viewer", "Picture viewer", "prvw"},
        {"Mail", "Mail", "emal"},
        {"Reader", "Text recognition", "ocrt"},
        {"Editor", "Image editor", "edit"},
    };
    for (const Application& application : kApplications) {
        DBApplInfo info;
        info.name = Str255(application.name);
        info.displayName = Str255(application.displayName);
        info.creator = FourCharFromText(application.creator);
        entry.applications.push_back(info);
    }
}

void addOneClickFiles(ModelEntry& entry)
{
    // The codes are four characters long, so the trailing space in "PDF " is part of the value.
    // Each launch code below is also the creator of an entry in addApplications; keep the two in
    // step.
    const auto codes = [](std::initializer_list<const char*> texts) {
        QVariantList list;
        for (const char* text : texts)
            list.append(QString::fromLatin1(text));
        return list;
    };
    entry.oneClickSupportedFiles = {
        {kAny, choiceOf(codes({"JPEG", "TIFF", "PDF "}), QStringLiteral("JPEG"))},
        {QStringLiteral("3"), choiceOf(codes({"PDF ", "JPEG"}), QStringLiteral("PDF "))},
        {QStringLiteral("5"), choiceOf(codes({"PDFM", "PDF "}), QStringLiteral("PDFM"))},
    };
    entry.oneClickLaunchApps = {
        {kAny, codes({"prvw", "edit"})},
        {QStringLiteral("2"), codes({"emal"})},
        {QStringLiteral("3"), codes({"ocrt"})},
    };
}

} // namespace

QString ScannerModelFileName(const AvailableDevice& device)
{
    // The result serves as a storage key: building it differently would part a scanner from what
    // is already kept under the old name. Two devices of the same vendor and model share one name.
    const std::string name = "SANE " + device.vendor + " " + device.model;
    return QString::fromStdString(std::string(Utf8Prefix(name, Str255::capacity)));
}

ModelEntry MakeScannerModelEntry(const AvailableDevice& device, const ScannerCapabilities& caps)
{
    ModelEntry entry;
    entry.fromDevice = true;
    entry.dbFileName = ScannerModelFileName(device);
    // If one part is missing, plain concatenation avoids a stray space: no vendor and the model
    // X100 give X100. If both are missing, the SANE device name stands in.
    std::string name = device.vendor.empty() || device.model.empty() ? device.vendor + device.model
                                                                     : device.vendor + " " + device.model;
    if (name.empty())
        name = device.saneName;
    entry.modelName = QString::fromStdString(std::string(Utf8Prefix(name, Str255::capacity)));
    entry.deviceName = entry.modelName;
    entry.dataSourceName = QString::fromStdString(device.saneName);
    entry.sfs = 2;
    addApplications(entry);
    addOneClickFiles(entry);

    QVariantMap types, sizes, colourModes, previews, directions, adfSizes;
    const std::vector<int> resolutions = resolutionsOf(caps);
    for (const int mode : {kFlatbed, kFeeder, kFilm}) {
        const ScannerSource* source = sourceOf(caps, mode);
        // Skipping a mode without types keeps it out of scanModes and also protects the front()
        // call and the dereferenced source below.
        const std::vector<int> modeTypes = source ? typesOf(caps, mode) : std::vector<int> {};
        if (modeTypes.empty())
            continue;
        entry.scanModes.push_back(mode);
        types[key({number(mode), kAny, kAny})] = choice(modeTypes, modeTypes.front());
        const auto [modeSizes, defaultSize] = sizesOf(*source);
        sizes[key({number(mode), kAny, kAny, kAny})] = choice(modeSizes, defaultSize);
        for (const int type : modeTypes) {
            std::vector<int> codes;
            for (const ColourKind colour : {ColourKind::Colour, ColourKind::Grey, ColourKind::Lineart}) {
                if (gives(caps, colour))
                    codes.push_back(colourCode(colour));
            }
            // This code is among those collected above, because typesOf let the type through only
            // after gives() had accepted the same colour.
            const int wanted = colourCode(acquira::ColourOfDocumentType(scanTypeOf(mode), type));
            colourModes[key({number(mode), kAny, number(type), kAny})] = choice(codes, wanted);
        }
        // Flatbed and film get a preview that is on by default; the feeder gets no preview entry
        // at all.
        if (mode != kFeeder)
            previews[key({number(mode), kAny, kAny, kAny})] = onOff(1);
        if (mode == kFeeder) {
            directions[key({number(mode), kAny, kAny, kAny})] = onOff(0);
            if (caps.source(SourceKind::Duplex)) {
                entry.adfAuto << key({number(mode), kAny});
                adfSizes[key({number(mode), kAny, kAny, kAny})] = choice(modeSizes, defaultSize);
            }
        }
        if (mode == kFlatbed)
            entry.customSize = {0, 0, static_cast<float>(source->maxWidthMM), static_cast<float>(source->maxHeightMM)};
    }
    // Only the flatbed sets the custom size, so this also covers a scanner that has just a feeder
    // or film source, besides a flatbed that reports no area.
    if (entry.customSize[2] <= 0 || entry.customSize[3] <= 0)
        entry.customSize = {0, 0, 210, 297};
    // Text direction is read from text pages.
    directions[key({kAny, kAny, number(5), kAny})] = onOff(0);

    entry.lists[QStringLiteral("Types")] = types;
    entry.lists[QStringLiteral("Sizes")] = sizes;
    entry.lists[QStringLiteral("ColorModes")] = colourModes;
    entry.lists[QStringLiteral("Preview")] = previews;
    entry.lists[QStringLiteral("DirectionDetection")] = directions;
    entry.lists[QStringLiteral("TiltCorrection")] = QVariantMap {{key({kAny, kAny, kAny, kAny}), onOff(0)}};
    if (!adfSizes.isEmpty())
        entry.lists[QStringLiteral("SizesADFAuto")] = adfSizes;
    // Without a usable resolution the list is left out, which also keeps nearestTo from being
    // given an empty vector.
    if (!resolutions.empty()) {
        entry.lists[QStringLiteral("Resolutions")] = QVariantMap {
            {key({kAny, kAny, kAny, kAny}), choice(resolutions, nearestTo(resolutions, kPreferredResolution))}};
    }
    return entry;
}

} // namespace platform
