/*
 * Declares the EXIF record of a scanned page: facts about the scan, items the user can edit, and a
 * switch for each editable item. Values and switches are independent, so turning an item off keeps
 * its value for later. createUserData combines the two into metadata. The record is a plain value
 * that can be copied and compared.
 */
#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <array>
#include <exiv2/exif.hpp>

namespace platform {

// Index of the editable EXIF items.
enum ExifItemTag {
    // The numbers are positions in the switch array m_enabled, so they must stay consecutive from
    // 0.
    kExifTitle = 0,
    kExifArtist,
    kExifCreateDate,
    kExifSceneType,
    kExifExposureMode,
    kExifShutterSpeed,
    kExifAperture,
    kExifFlash,
    kExifISOSpeed,
    kExifUserComment,
    // Sizes m_enabled and bounds the tag checks; new items belong before it.
    kExifItemCount
};

// One EXIF record: what the scan knows about a page, and the items the user
// may add. The pop-up items store indexes into the tables of this class.
class MFPEXIFManager {
public:
    MFPEXIFManager();

    // Valid indexes run from 0 to count - 1. The counts also size the value tables in the
    // implementation: raising one without adding an entry compiles, but leaves a zero value at the
    // end of the table.
    static constexpr int kSceneTypeCount = 4;
    static constexpr int kExposureModeCount = 3;
    static constexpr int kShutterSpeedCount = 17;
    static constexpr int kApertureCount = 11;
    static constexpr int kISOSpeedCount = 7;

    const QString& modelName() const { return m_modelName; }
    void setModelName(const QString& name) { m_modelName = name; }
    const QString& appName() const { return m_appName; }
    void setAppName(const QString& name) { m_appName = name; }
    const QDateTime& scanDate() const { return m_scanDate; }
    void setScanDate(const QDateTime& date) { m_scanDate = date; }
    bool isGrayColor() const { return m_grayColor; }
    void setGrayColor(bool gray) { m_grayColor = gray; }
    QSizeF imageSize() const { return m_imageSize; }
    void setImageSize(QSizeF size) { m_imageSize = size; }
    int resolutionX() const { return m_resolutionX; }
    int resolutionY() const { return m_resolutionY; }
    void setResolution(int resX, int resY);
    bool penetration() const { return m_penetration; }
    // True writes the file source for a film scanner, false the one for a reflection print
    // scanner.
    void setPenetration(bool film) { m_penetration = film; }

    QString exifVersionStr() const;
    QString makerName() const;

    const QString& title() const { return m_title; }
    void setTitle(const QString& text) { m_title = text; }
    const QString& artist() const { return m_artist; }
    void setArtist(const QString& text) { m_artist = text; }
    const QDateTime& createDate() const { return m_createDate; }
    void setCreateDate(const QDateTime& date) { m_createDate = date; }
    int sceneType() const { return m_sceneType; }
    // Like the other index setters, stores 0 when the index is out of range.
    void setSceneType(int index);
    int exposureMode() const { return m_exposureMode; }
    void setExposureMode(int index);
    int shutterSpeed() const { return m_shutterSpeed; }
    void setShutterSpeed(int index);
    int aperture() const { return m_aperture; }
    void setAperture(int index);
    int ISOSpeed() const { return m_isoSpeed; }
    void setISOSpeed(int index);
    bool flash() const { return m_flash; }
    void setFlash(bool fired) { m_flash = fired; }
    const QString& userComment() const { return m_userComment; }
    void setUserComment(const QString& text) { m_userComment = text; }

    bool isExifItemEnabledAtTag(int tag) const;
    void setExifItemEnabled(bool enabled, int tag);

    // The record as EXIF metadata for the next JPEG; empty when it cannot be made.
    Exiv2::ExifData createUserData() const;

    // Compares every field, including the switches and both dates. Two records built at different
    // moments therefore differ until their dates are set alike.
    friend bool operator==(const MFPEXIFManager&, const MFPEXIFManager&) = default;

private:
    QString m_modelName;
    QString m_appName;
    QDateTime m_scanDate;
    bool m_grayColor = false;
    // Starts as an invalid size, which keeps the pixel dimensions out of the metadata until a real
    // size is set.
    QSizeF m_imageSize;
    // 0 means unknown; the resolution is written only when both values are above 0.
    int m_resolutionX = 0;
    int m_resolutionY = 0;
    bool m_penetration = false;
    QString m_title;
    QString m_artist;
    QDateTime m_createDate;
    // This and the next four members are table indexes, not EXIF values; the setters keep them in
    // range, and createUserData relies on that.
    int m_sceneType = 0;
    int m_exposureMode = 0;
    int m_shutterSpeed = 0;
    int m_aperture = 0;
    int m_isoSpeed = 0;
    bool m_flash = false;
    QString m_userComment;
    // Starts with every switch off, so a new record writes no editable item.
    std::array<bool, kExifItemCount> m_enabled {};
};

} // namespace platform
