/*
 * Loads the grids' pictures and draws them, with sizes kept in points while the pixels are
 * rasterised at the screen's scale. Artwork passes through LoadArtwork, which tags each picture
 * with its scale; PointSize and DrawImagePart rely on that tag to convert between points and
 * pixels. The general artwork is loaded on first use and then kept, whereas the selection frame
 * has to be loaded by its init call and is gone after its end call.
 */
#include "pictureview/PicGridArtwork.h"

#include "uikit/Image.h"

#include <QPainter>
#include <cmath>

namespace pictureview {

QImage LoadArtwork(const QString& name)
{
    const uikit::Image image = uikit::Image::named(name);
    if (image.isNull())
        return {};
    const qreal scale = uikit::Image::rasterScale();
    QImage pixels = image.rendered(scale);
    // Without this ratio the picture would count as larger than it is: at scale 2, a 20 point icon
    // has 40 pixels a side and must still measure 20.
    pixels.setDevicePixelRatio(scale);
    return pixels;
}

QSizeF PointSize(const QImage& image)
{
    // A null picture gives an invalid size of -1 by -1, which counts as empty, so DrawImagePart
    // skips targets built from it.
    return image.isNull() ? QSizeF() : image.deviceIndependentSize();
}

namespace {

bool isWhole(qreal v)
{
    return v == std::floor(v);
}

// Whether `pixels` of an image land one to one on whole device pixels at
// `target`, so that smoothing would change nothing.
bool landsOneToOne(const QPainter& painter, const QRectF& target, const QRectF& pixels)
{
    const QTransform device = painter.deviceTransform();
    // Scaling, turning or shearing resamples the picture, so only a plain shift can qualify.
    if (device.type() > QTransform::TxTranslate)
        return false;
    // A 20 by 20 pixel part drawn 20 by 20 at (3, 4) qualifies; at (3.5, 4) it falls between
    // device pixels and needs smoothing.
    const QRectF at = device.mapRect(target);
    return at.size() == pixels.size() && isWhole(at.x()) && isWhole(at.y()) && isWhole(pixels.x()) &&
        isWhole(pixels.y()) && isWhole(pixels.width()) && isWhole(pixels.height());
}

} // namespace

void DrawImagePart(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source)
{
    if (image.isNull() || target.isEmpty() || source.isEmpty())
        return;
    const qreal ratio = image.devicePixelRatio();
    // The painter wants the source in image pixels while callers give points: at ratio 2, a 10 by
    // 10 part at (5, 0) becomes 20 by 20 at (10, 0).
    const QRectF pixels(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio);
    // A one-to-one draw is copied without the smoothing path, which splits
    // every tall draw across worker threads and costs far more than the copy.
    if (painter.testRenderHint(QPainter::SmoothPixmapTransform) && landsOneToOne(painter, target, pixels)) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image, pixels);
        // The hint was on when this branch was taken, so setting it to true restores the caller's
        // state.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        return;
    }
    painter.drawImage(target, image, pixels);
}

namespace {

// Indexed by the CheckBox values, so the order here must match that enum.
constexpr const char* kCheckBoxNames[PicGridArtwork::kCheckBoxCount] = {"CheckBox_None.tif", "CheckBox_None_Dimmed.tif",
    "CheckBox_Selected.tif", "CheckBox_Selected_Dimmed.tif", "CheckBox_SF_None.tif", "CheckBox_SF_None_Dimmed.tif",
    "CheckBox_SF_Selected.tif", "CheckBox_SF_Selected_Dimmed.tif"};

} // namespace

const PicGridArtwork& PicGridArtwork::shared()
{
    // The initialiser runs once, on the first call, and later calls return the same object. A
    // missing picture stays null in its slot and does not stop the rest from loading.
    static const PicGridArtwork artwork = [] {
        PicGridArtwork a;
        for (int i = 0; i < kCheckBoxCount; ++i)
            a.checkBox[std::size_t(i)] = LoadArtwork(QString::fromLatin1(kCheckBoxNames[i]));
        a.preparePicIcon = LoadArtwork(QStringLiteral("prepare.tif"));
        a.invalidPicIcon = LoadArtwork(QStringLiteral("InvalidPic.tif"));
        for (int i = 0; i < 3; ++i)
            a.pdfIcon[std::size_t(i)] = LoadArtwork(QStringLiteral("PdfIcon%1.tif").arg(i));
        // The position is the size level and the number is the file suffix, matching `frameSuffix`
        // in the cell geometry: level 1 uses "picFrame_5.tif".
        const int suffixes[5] = {8, 5, 4, 3, 2};
        for (std::size_t i = 0; i < 5; ++i) {
            a.stdFrame[i] = LoadArtwork(QStringLiteral("picFrame_%1.tif").arg(suffixes[i]));
            a.selectBack[i] = LoadArtwork(QStringLiteral("SelectBack_%1.tif").arg(suffixes[i]));
            a.selectFrame[i] = LoadArtwork(QStringLiteral("SelectFrame_%1.tif").arg(suffixes[i]));
        }
        return a;
    }();
    return artwork;
}

QSizeF PicGridArtwork::checkBoxSize()
{
    static const QSizeF size = PointSize(LoadArtwork(QString::fromLatin1(kCheckBoxNames[kNone])));
    return size;
}

// ---- The selection frame.

namespace {

struct SelectFrameArt {
    QImage left, top, right, bottom, leftTop, rightTop, leftBottom, rightBottom;
};

// Returns a reference to the one pointer, so that init can set it and end can clear it for all the
// functions below.
SelectFrameArt*& selectFrameArt()
{
    static SelectFrameArt* art = nullptr;
    return art;
}

} // namespace

// A repeated call keeps the loaded set. Calls are not counted, so a single end call releases the
// artwork however often this ran.
void mfpPicViewSelectFrameInit()
{
    if (selectFrameArt())
        return;
    auto* art = new SelectFrameArt;
    art->left = LoadArtwork(QStringLiteral("PicSelectFrame_Left_Line.pct"));
    art->top = LoadArtwork(QStringLiteral("PicSelectFrame_Top_Line.pct"));
    art->right = LoadArtwork(QStringLiteral("PicSelectFrame_Right_Line.pct"));
    art->bottom = LoadArtwork(QStringLiteral("PicSelectFrame_Bottom_Line.pct"));
    art->leftTop = LoadArtwork(QStringLiteral("PicSelectFrame_Left_Top.pct"));
    art->rightTop = LoadArtwork(QStringLiteral("PicSelectFrame_Right_Top.pct"));
    art->leftBottom = LoadArtwork(QStringLiteral("PicSelectFrame_Left_Bottom.pct"));
    art->rightBottom = LoadArtwork(QStringLiteral("PicSelectFrame_Right_Bottom.pct"));
    selectFrameArt() = art;
}

void mfpPicViewSelectFrameEnd()
{
    delete selectFrameArt();
    // Clearing the pointer makes a later draw do nothing and lets init load again.
    selectFrameArt() = nullptr;
}

bool mfpPicViewSelectFrameLoaded()
{
    return selectFrameArt() != nullptr;
}

void mfpPicViewSelectFrameDraw(QPainter& painter, const QRectF& r)
{
    const SelectFrameArt* art = selectFrameArt();
    if (!art)
        return;
    auto whole = [&](const QImage& image, const QRectF& target) {
        DrawImagePart(painter, target, image, QRectF(QPointF(0, 0), PointSize(image)));
    };
    // Lines along the edges, stretched; corners at their own size outside them.
    whole(art->top, QRectF(r.x(), r.y() - PointSize(art->top).height(), r.width(), PointSize(art->top).height()));
    whole(art->bottom, QRectF(r.x(), r.bottom(), r.width(), PointSize(art->bottom).height()));
    whole(art->left, QRectF(r.x() - PointSize(art->left).width(), r.y(), PointSize(art->left).width(), r.height()));
    whole(art->right, QRectF(r.right(), r.y(), PointSize(art->right).width(), r.height()));
    const QSizeF lt = PointSize(art->leftTop), rt = PointSize(art->rightTop);
    const QSizeF lb = PointSize(art->leftBottom), rb = PointSize(art->rightBottom);
    whole(art->leftTop, QRectF(QPointF(r.x() - lt.width(), r.y() - lt.height()), lt));
    whole(art->rightTop, QRectF(QPointF(r.right(), r.y() - rt.height()), rt));
    whole(art->leftBottom, QRectF(QPointF(r.x() - lb.width(), r.bottom()), lb));
    whole(art->rightBottom, QRectF(QPointF(r.right(), r.bottom()), rb));
}

} // namespace pictureview
