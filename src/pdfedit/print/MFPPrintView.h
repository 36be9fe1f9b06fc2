#pragma once

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

class QImage;
class QPainter;

namespace pdfedit {

// Where one picture lands on its sheet. Sizes are in points; the bounds are
// the sheet's printable area.
struct PrintPlacementInput {
    QSizeF picturePixels;
    QSizeF picturePoints; // the pixels at the file's resolution (72 dpi without one)
    QRectF bounds;
    float scale = 1.0f; // -1 fit, 0 shorter side 252 pt, else points times the factor
    bool photo = false;
    int lightPath = 0; // 1 film
    std::optional<double> scalingFactor; // the page setup's scale, 1.0 = 100 %
};

struct PrintPlacement {
    bool turned = false; // a quarter turn clockwise before drawing
    QRectF area; // the rectangle the picture is fitted into
    QRectF drawn; // the picture's rectangle, proportions kept, centred in the area
};

// The pages of one print job: one picture per page, in the order of the paths.
class MFPPrintView {
public:
    static constexpr float kScaleFit = -1.0f;
    static constexpr float kScaleShortSide = 0.0f;
    static constexpr double kShortSidePoints = 252.0;

    // Turning, target size, page-setup scale and aspect fit of one picture.
    static PrintPlacement placement(const PrintPlacementInput& input);
    // The rectangle of a `picture`-sized picture fitted into `area`, centred.
    static QRectF drawInCenter(const QSizeF& picture, const QRectF& area);

    void setPrintFiles(const QStringList& files) { m_printFiles = files; }
    void setPrintScale(float scale) { m_printScale = scale; }
    void setPhotoFlag(bool photo) { m_photoFlag = photo; }
    void setLightPath(int lightPath) { m_lightPath = lightPath; }
    void setScalingFactor(std::optional<double> factor) { m_scalingFactor = factor; }
    void setBounds(const QRectF& bounds) { m_bounds = bounds; }

    // Pages 1 to the number of paths.
    int pageCount() const { return static_cast<int>(m_printFiles.size()); }
    static QString printJobTitle() { return QStringLiteral("Orvello"); }

    // Draws page `page` (from 1) into the printable area, whose top left is
    // the painter's origin, in points. A page beyond the list or whose picture
    // cannot be read stays empty.
    void drawPage(QPainter& painter, int page) const;

private:
    QStringList m_printFiles;
    QRectF m_bounds;
    float m_printScale = 1.0f;
    bool m_photoFlag = false;
    int m_lightPath = 0;
    std::optional<double> m_scalingFactor;
};

// The picture's size in points from its pixels and resolution.
QSizeF PrintPictureSizeInPoints(const QImage& image);

} // namespace pdfedit
