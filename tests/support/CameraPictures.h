#pragma once

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/fundora/FileUtil.h"
#include "platform/setora/PreferenceManager.h"

#include <QDateTime>
#include <QImage>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <gtest/gtest.h>

namespace orvello::test {

// A small landscape JPEG with its shooting date in the EXIF, as a camera
// writes it, and the camera's orientation tag when one is given.
inline void writeCameraPicture(
    const std::filesystem::path& path, const QDateTime& shot, int orientation = 0, QSize size = {48, 32})
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(shot.date().day() * 11 % 360, 180, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
    auto file = Exiv2::ImageFactory::open(path.string());
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    exif["Exif.Photo.DateTimeOriginal"] = shot.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
    if (orientation != 0)
        exif["Exif.Image.Orientation"] = uint16_t(orientation);
    file->setExifData(exif);
    file->writeMetadata();
}

// Preferences, alerts and the row-image folder of a test under `root`.
inline void useTemporaryProgramFolders(
    const std::filesystem::path& root, std::shared_ptr<platform::ScriptedAlertPresenter> alerts)
{
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    platform::PreferenceManager::resetSharedManager();
    platform::SetAlertPresenter(std::move(alerts));
    std::filesystem::create_directories(root / "LINECACHE");
    ASSERT_EQ(platform::mfp_File_GetDirInfoFromNSStrPath(
                  QString::fromStdString((root / "LINECACHE").string()), core::gMFPGlobal.lineCacheDir),
        platform::noErr);
}

inline void dropTemporaryProgramFolders()
{
    platform::SetAlertPresenter(nullptr);
    platform::PreferenceManager::resetSharedManager();
    core::gMFPGlobal.lineCacheDir = {};
}

} // namespace orvello::test
