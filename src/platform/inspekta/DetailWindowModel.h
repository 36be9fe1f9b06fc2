#pragma once

#include "platform/ingesta/ImageGeometry.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <cstdint>

namespace platform {

class Listora;
struct PicData;

// Names of what the detail window reports. Each carries the user info
// {"ItemID": index in the list shown, "IsSltView": YES for the image list}.
namespace detail {
inline const QString kRetouchUpdate = QStringLiteral("MFPDetailRetouchUpdate");
inline const QString kPrev = QStringLiteral("MFPDetailPrev");
inline const QString kNext = QStringLiteral("MFPDetailNext");
inline const QString kSelect = QStringLiteral("MFPDetailSelect");
inline const QString kClose = QStringLiteral("MFPDetailClose");
inline const QString kInvalidImage = QStringLiteral("MPFDetailInvalidImage");
inline const QString kColorCorrect = QStringLiteral("MFPDetailColorCorrect");
inline const QString kItemID = QStringLiteral("ItemID");
inline const QString kIsSltView = QStringLiteral("IsSltView");
} // namespace detail

// A trim frame drawn on the upright picture (fractions of its shown width
// and height from the top left) as fractions of the stored picture, which
// EXIF `orientation` (1 to 8) turns or mirrors for showing. The frame is
// clipped to the picture; an empty frame answers the full picture.
TrimRatio StoredTrimFromShown(const QRectF& shownFraction, int orientation);
// The reverse: where a stored trim lies on the upright picture.
QRectF ShownFromStoredTrim(const TrimRatio& trim, int orientation);

// The detail window's logic, without widgets: which record of which list is
// shown, stepping, the check box, the trim frame and the notifications. The
// list is taken when the window opens, so a caller may make another list
// current right afterwards. Picture files are never rewritten: a trim changes
// the record only.
class DetailWindowModel {
public:
    // Zoom steps; kFit fits the window.
    static constexpr double kFit = 0;

    // Opens on record `index` of `list`; false (nothing shown) when the
    // index is outside the list. `viewMode` 1 walks the image list.
    bool show(Listora* list, std::int32_t index, bool trimmingMode, std::int32_t mediaMode, std::int32_t viewMode);
    bool isOpen() const { return m_list != nullptr; }
    // Posts "MFPDetailClose"; every close ends here.
    void close();

    Listora* list() const { return m_list; }
    std::int32_t index() const { return m_index; }
    std::int32_t count() const;
    bool trimmingMode() const { return m_trimmingMode; }
    std::int32_t mediaMode() const { return m_mediaMode; }
    bool isImageList() const { return m_viewMode == 1; }
    // The shown record's path; null when none.
    QString path() const;
    bool isChecked() const;
    TrimRatio trim() const;

    bool canGoPrev() const { return isOpen() && m_index > 0; }
    bool canGoNext() const { return isOpen() && m_index + 1 < count(); }
    // Step to the neighbouring record; false at either end.
    bool prev();
    bool next();
    // Go to the first or the last record, reported as a step back or on;
    // false when already there.
    bool first();
    bool last();
    // The check box: marks the record and posts "MFPDetailSelect".
    void setChecked(bool checked);
    // A trim frame in stored-picture fractions: kept in the record (the
    // previous one in prevTrimRect) and posted as "MFPDetailRetouchUpdate".
    // Frames with no area are refused.
    bool setTrim(const TrimRatio& trim);
    // The picture could not be read.
    void invalidImage();
    // The correction button.
    void colorCorrect();

    // Zoom: kFit or a factor of the picture's size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // One step up or down from `fitted`, the factor that fitting gives now.
    void zoomIn(double fitted);
    void zoomOut(double fitted);

    QVariantMap userInfo() const;

private:
    PicData* record() const;
    void post(const QString& name) const;

    Listora* m_list = nullptr;
    std::int32_t m_index = -1;
    bool m_trimmingMode = false;
    std::int32_t m_mediaMode = 0;
    std::int32_t m_viewMode = 0;
    double m_zoom = kFit;
};

} // namespace platform
