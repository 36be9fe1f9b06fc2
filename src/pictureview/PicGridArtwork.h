#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <cstdint>

class QPainter;

namespace pictureview {

// The grids' artwork, rasterised once for the whole program: check boxes,
// placeholder and invalid icons, PDF badges, and per size level the cell
// frame, the frame of a checked cell and the highlight frame.
struct PicGridArtwork {
    enum CheckBox {
        kNone,
        kNoneDimmed,
        kSelected,
        kSelectedDimmed,
        kSFNone,
        kSFNoneDimmed,
        kSFSelected,
        kSFSelectedDimmed,
        kCheckBoxCount
    };
    std::array<QImage, kCheckBoxCount> checkBox;
    QImage preparePicIcon;
    QImage invalidPicIcon;
    std::array<QImage, 3> pdfIcon;
    // Index 0 to 4 for the frame suffixes 8, 5, 4, 3 and 2.
    std::array<QImage, 5> stdFrame;
    std::array<QImage, 5> selectBack;
    std::array<QImage, 5> selectFrame;

    static const PicGridArtwork& shared();
    // The size in points of an unchecked box (empty when its artwork is
    // missing), without loading the rest of the artwork: a grid is made long
    // before it first draws.
    static QSizeF checkBoxSize();

    // The frames of a size level; 4 and any other value take the largest.
    const QImage& currentStdFrame(std::int32_t level) const { return stdFrame[frameSlot(level)]; }
    const QImage& currentSelectBack(std::int32_t level) const { return selectBack[frameSlot(level)]; }
    const QImage& currentSelectFrame(std::int32_t level) const { return selectFrame[frameSlot(level)]; }
    static std::size_t frameSlot(std::int32_t level) { return level >= 0 && level <= 3 ? std::size_t(level) : 4; }
};

// A picture's size in points.
QSizeF PointSize(const QImage& image);
// Draws the part `source` (points, y down) of `image` into `target`.
void DrawImagePart(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source);
// A picture rasterised from the named artwork; null when it is missing.
QImage LoadArtwork(const QString& name);

// The selection-frame artwork, shared by all grids: loaded at start by the
// picture-view manager, released at its end.
void mfpPicViewSelectFrameInit();
void mfpPicViewSelectFrameEnd();
bool mfpPicViewSelectFrameLoaded();
// Draws the frame around `rect` (widget coordinates, y down).
void mfpPicViewSelectFrameDraw(QPainter& painter, const QRectF& rect);

} // namespace pictureview
