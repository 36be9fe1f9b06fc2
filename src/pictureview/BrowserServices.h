#pragma once

#include "core/links/InstalledNeighbour.h"

#include <QImage>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;

namespace platform {
class Listora;
struct PicData;
} // namespace platform

// What the detail window, the image correction, the hand-off and select all
// ask of the browser (its window, image list and status area); the browser
// installs its answers at start.
namespace pictureview {

class PicGridModel;

class BrowserServices : public core::InstalledNeighbour<BrowserServices> {
public:
    virtual ~BrowserServices() = default;
    // Gates left clicks of the browser window.
    virtual void setAcceptsLeftMouseEvent(bool accepts) = 0;
    // The browser window; null while there is none.
    virtual QWidget* window() const = 0;
    // The image-list area handed to the detail window.
    virtual QObject* imageListArea() const = 0;
    // Adds an entry with a copy of the record unless the list holds its path.
    virtual void addImageToSelectedImageView(const platform::PicData& record) = 0;
    // Adds a file with a new record (the refresh after a correction).
    virtual void addImageToSelectedImageView(
        const QString& path, const QImage& image, bool pdfType, bool calledColorCollect) = 0;
    virtual void removeImageFromSelectedImageView(const QString& path) = 0;
};

// The image list of the current kind.
class ImageListLink : public core::InstalledNeighbour<ImageListLink> {
public:
    virtual ~ImageListLink() = default;
    // Its picture view, whose list holds the checked pictures of the tray.
    virtual PicGridModel* picView() const = 0;
    // Its own list.
    virtual platform::Listora* listora() const = 0;
    virtual QString selectedImagePath() const = 0;
    virtual void setHilitedIndex(std::int32_t index) = 0;
    // -1 when no entry has that path.
    virtual std::int32_t indexAtPath(const QString& path) const = 0;
    virtual void removeSelectedImages() = 0;
    // Overwrites the record of that path in the list's own list.
    virtual void updatePicData(const QString& path, const platform::PicData* data) = 0;
};

// An entry of the image list.
class ImageFileLink {
public:
    virtual ~ImageFileLink() = default;
    // Index of the entry's path among the records of the image list's own list, -1 none.
    virtual std::int32_t picNum() const = 0;
    virtual QString path() const = 0;
};

// The browser's status bar.
class StatusAreaLink : public core::InstalledNeighbour<StatusAreaLink> {
public:
    virtual ~StatusAreaLink() = default;
    virtual void setFilePathText(const QString& path) = 0;
};

} // namespace pictureview
