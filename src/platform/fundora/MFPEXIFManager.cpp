/*
 * Holds the EXIF settings of a scan and turns them into Exiv2 metadata. The setters bring pop-up
 * indexes into range as they are stored, so createUserData can use them on the value tables
 * without checking again. createUserData first writes what is known about the scan, leaving out
 * unknown values, and then the user's items whose switch is on. The setters may be called in any
 * order before it.
 */
#include "platform/fundora/MFPEXIFManager.h"

#include <QCoreApplication>
#include <exiv2/error.hpp>
#include <exiv2/value.hpp>

namespace platform {
namespace {

// Values written for the pop-up indexes.
constexpr std::uint16_t kSceneCaptureTypes[MFPEXIFManager::kSceneTypeCount] = {0, 1, 2, 3};
// The value tables are indexed by the pop-up position, so reordering entries changes the meaning
// of stored indexes.
constexpr std::uint16_t kExposureModes[MFPEXIFManager::kExposureModeCount] = {0, 1, 2};
// Exposure times in seconds as fractions, from shortest to longest: index 6 is 1/60 s and index 16
// is 15 s.
constexpr Exiv2::URational kExposureTimes[MFPEXIFManager::kShutterSpeedCount] = {{1, 4000}, {1, 2000}, {1, 1000},
    {1, 500}, {1, 250}, {1, 125}, {1, 60}, {1, 30}, {1, 15}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}, {8, 1},
    {15, 1}};
// F-numbers as fractions, which keeps them exact: {56, 10} at index 4 is f/5.6.
constexpr Exiv2::URational kFNumbers[MFPEXIFManager::kApertureCount] = {
    {14, 10}, {2, 1}, {28, 10}, {4, 1}, {56, 10}, {8, 1}, {11, 1}, {16, 1}, {22, 1}, {32, 1}, {45, 1}};
constexpr std::uint16_t kISOSpeeds[MFPEXIFManager::kISOSpeedCount] = {50, 100, 200, 400, 800, 1600, 3200};

// An index out of range becomes 0, not the nearest valid one: with 17 entries, both -1 and 17 give
// 0.
int clampIndex(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

// EXIF wants colons in the date part too, as in "2024:03:05 14:07:09". The time is written as the
// QDateTime holds it, without a time zone.
std::string exifDate(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

} // namespace

// Both dates start at the same moment, so a record is usable before a setter is called. The
// members are initialized in declaration order, which is why m_scanDate must stay declared before
// m_createDate.
MFPEXIFManager::MFPEXIFManager()
    : m_scanDate(QDateTime::currentDateTime())
    , m_createDate(m_scanDate)
{
    const QString version = QCoreApplication::applicationVersion();
    m_appName = version.isEmpty() ? QStringLiteral("Orvello") : QStringLiteral("Orvello ") + version;
}

// Negative values become 0, which createUserData treats as unknown.
void MFPEXIFManager::setResolution(int resX, int resY)
{
    m_resolutionX = std::max(resX, 0);
    m_resolutionY = std::max(resY, 0);
}

QString MFPEXIFManager::exifVersionStr() const
{
    return QStringLiteral("2.2");
}

QString MFPEXIFManager::makerName() const
{
    return QStringLiteral("Tamix");
}

void MFPEXIFManager::setSceneType(int index)
{
    m_sceneType = clampIndex(index, kSceneTypeCount);
}

void MFPEXIFManager::setExposureMode(int index)
{
    m_exposureMode = clampIndex(index, kExposureModeCount);
}

void MFPEXIFManager::setShutterSpeed(int index)
{
    m_shutterSpeed = clampIndex(index, kShutterSpeedCount);
}

void MFPEXIFManager::setAperture(int index)
{
    m_aperture = clampIndex(index, kApertureCount);
}

void MFPEXIFManager::setISOSpeed(int index)
{
    m_isoSpeed = clampIndex(index, kISOSpeedCount);
}

// A tag outside the item range counts as disabled, so callers need no check of their own.
bool MFPEXIFManager::isExifItemEnabledAtTag(int tag) const
{
    return tag >= 0 && tag < kExifItemCount && m_enabled[static_cast<std::size_t>(tag)];
}

void MFPEXIFManager::setExifItemEnabled(bool enabled, int tag)
{
    if (tag >= 0 && tag < kExifItemCount)
        m_enabled[static_cast<std::size_t>(tag)] = enabled;
}

// Builds a fresh record on each call and leaves the object unchanged. Optional texts and dates
// need both their switch and a usable value; the index items and the flash need only the switch,
// since they always hold a valid value.
Exiv2::ExifData MFPEXIFManager::createUserData() const
{
    Exiv2::ExifData data;
    try {
        data["Exif.Image.Make"] = makerName().toStdString();
        if (!m_modelName.isEmpty())
            data["Exif.Image.Model"] = m_modelName.toStdString();
        if (!m_appName.isEmpty())
            data["Exif.Image.Software"] = m_appName.toStdString();
        if (m_scanDate.isValid())
            data["Exif.Image.DateTime"] = exifDate(m_scanDate);
        // Both directions must be known, otherwise the three resolution tags are left out
        // together. Each value is stored as a fraction over 1, and unit 2 means inches in EXIF.
        if (m_resolutionX > 0 && m_resolutionY > 0) {
            data["Exif.Image.XResolution"] = Exiv2::URational(static_cast<std::uint32_t>(m_resolutionX), 1);
            data["Exif.Image.YResolution"] = Exiv2::URational(static_cast<std::uint32_t>(m_resolutionY), 1);
            data["Exif.Image.ResolutionUnit"] = std::uint16_t(2);
        }
        Exiv2::DataValue version(Exiv2::undefined);
        // The numbers are the ASCII codes of "0220", the EXIF form of the version that
        // exifVersionStr shows as "2.2"; change the two together. The tag has the type undefined,
        // hence the explicit DataValue.
        version.read("48 50 50 48");
        data.add(Exiv2::ExifKey("Exif.Photo.ExifVersion"), &version);
        data["Exif.Photo.ColorSpace"] = std::uint16_t(1);
        if (m_imageSize.width() > 0 && m_imageSize.height() > 0) {
            // The size is a QSizeF, so the cast drops any fraction: 2480.7 becomes 2480.
            data["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(m_imageSize.width());
            data["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(m_imageSize.height());
        }
        // Film scanner or reflection print scanner.
        Exiv2::DataValue source(Exiv2::undefined);
        source.read(m_penetration ? "1" : "2");
        data.add(Exiv2::ExifKey("Exif.Photo.FileSource"), &source);

        if (isExifItemEnabledAtTag(kExifTitle) && !m_title.isEmpty())
            data["Exif.Image.ImageDescription"] = m_title.toStdString();
        if (isExifItemEnabledAtTag(kExifArtist) && !m_artist.isEmpty())
            data["Exif.Image.Artist"] = m_artist.toStdString();
        if (isExifItemEnabledAtTag(kExifCreateDate) && m_createDate.isValid()) {
            // One date fills both tags, while the scan date goes to Exif.Image.DateTime above.
            data["Exif.Photo.DateTimeOriginal"] = exifDate(m_createDate);
            data["Exif.Photo.DateTimeDigitized"] = exifDate(m_createDate);
        }
        if (isExifItemEnabledAtTag(kExifSceneType))
            data["Exif.Photo.SceneCaptureType"] = kSceneCaptureTypes[m_sceneType];
        if (isExifItemEnabledAtTag(kExifExposureMode))
            data["Exif.Photo.ExposureMode"] = kExposureModes[m_exposureMode];
        if (isExifItemEnabledAtTag(kExifShutterSpeed))
            data["Exif.Photo.ExposureTime"] = kExposureTimes[m_shutterSpeed];
        if (isExifItemEnabledAtTag(kExifAperture))
            data["Exif.Photo.FNumber"] = kFNumbers[m_aperture];
        if (isExifItemEnabledAtTag(kExifFlash))
            data["Exif.Photo.Flash"] = std::uint16_t(m_flash ? 1 : 0);
        if (isExifItemEnabledAtTag(kExifISOSpeed))
            data["Exif.Photo.ISOSpeedRatings"] = kISOSpeeds[m_isoSpeed];
        if (isExifItemEnabledAtTag(kExifUserComment) && !m_userComment.isEmpty()) {
            // Exiv2 reads this prefix to choose the character code stored with the comment; it
            // does not become part of the text. One character above 0x7f is enough to select
            // Unicode.
            const char* charset = isAscii(m_userComment) ? "charset=Ascii " : "charset=Unicode ";
            data["Exif.Photo.UserComment"] = std::string(charset) + m_userComment.toStdString();
        }
    } catch (const Exiv2::AnyError&) {
        // A failure discards the tags set so far, so the caller gets a complete record or an empty
        // one.
        return {};
    }
    return data;
}

} // namespace platform
