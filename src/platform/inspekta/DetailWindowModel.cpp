/*
 * Keeps the state behind the detail window and edits the shown record inside the list it was
 * opened on. A successful show() comes first; before it, and after close(), the record accessors
 * find nothing and answer empty values. Steps and edits change the state first and then post a
 * notification, so receivers read the resulting index. The two trim functions carry a frame
 * between the upright and the stored picture through one shared corner mapper.
 */
#include "platform/inspekta/DetailWindowModel.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/listora/Listora.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Must stay in ascending order: zoomIn() takes the first larger step, zoomOut() the first smaller
// one from the end, and the two ends are the limits in setZoom().
constexpr std::array<double, 8> kZoomSteps {0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0};

// A point of the upright picture (fractions) in the stored picture.
QPointF StoredPoint(const QPointF& p, int orientation)
{
    const double u = p.x(), v = p.y();
    switch (orientation) {
    case 2: return {1 - u, v};
    case 3: return {1 - u, 1 - v};
    case 4: return {u, 1 - v};
    case 5: return {v, u};
    case 6: return {v, 1 - u};
    case 7: return {1 - v, 1 - u};
    case 8: return {1 - v, u};
    default: return {u, v};
    }
}

// The inverse of StoredPoint.
QPointF ShownPoint(const QPointF& p, int orientation)
{
    // Orientations 6 and 8 undo each other, so their formulas are swapped against StoredPoint.
    // With 6, shown (0.1, 0.2) is stored (0.2, 0.9), and here that gives (0.1, 0.2) again.
    const double x = p.x(), y = p.y();
    switch (orientation) {
    case 2: return {1 - x, y};
    case 3: return {1 - x, 1 - y};
    case 4: return {x, 1 - y};
    case 5: return {y, x};
    case 6: return {1 - y, x};
    case 7: return {1 - y, 1 - x};
    case 8: return {y, 1 - x};
    default: return {x, y};
    }
}

QRectF MapCorners(const QRectF& rect, int orientation, QPointF (*map)(const QPointF&, int))
{
    // Two opposite corners are enough, but a turn or mirror can change which is top left, hence
    // the min and max. With orientation 6, shown corners (0.1, 0.2) and (0.4, 0.6) become (0.2,
    // 0.9) and (0.6, 0.6), giving a frame from (0.2, 0.6) to (0.6, 0.9).
    const QPointF a = map(rect.topLeft(), orientation);
    const QPointF b = map(rect.bottomRight(), orientation);
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

TrimRatio StoredTrimFromShown(const QRectF& shownFraction, int orientation)
{
    // A frame dragged up or to the left has negative sizes; normalized() turns them positive
    // before the clipping.
    const QRectF clipped = shownFraction.normalized() & QRectF(0, 0, 1, 1);
    if (clipped.isEmpty())
        return {};
    const QRectF stored = MapCorners(clipped, orientation, StoredPoint);
    return {float(stored.x()), float(stored.y()), float(stored.width()), float(stored.height())};
}

QRectF ShownFromStoredTrim(const TrimRatio& trim, int orientation)
{
    return MapCorners(QRectF(trim.x, trim.y, trim.width, trim.height), orientation, ShownPoint);
}

bool DetailWindowModel::show(
    Listora* list, std::int32_t index, bool trimmingMode, std::int32_t mediaMode, std::int32_t viewMode)
{
    // A refused call leaves the earlier list and index in place, so a window already open can
    // still be closed with its own record's info.
    if (!list || index < 0 || index >= list->numOfItems())
        return false;
    m_list = list;
    m_index = index;
    m_trimmingMode = trimmingMode;
    m_mediaMode = mediaMode;
    m_viewMode = viewMode;
    m_zoom = kFit;
    return true;
}

void DetailWindowModel::close()
{
    // Taken before the reset, otherwise the notification would carry index -1.
    const QVariantMap info = userInfo();
    m_list = nullptr;
    m_index = -1;
    NotificationCenter::defaultCenter().post(detail::kClose, nullptr, info);
}

std::int32_t DetailWindowModel::count() const
{
    return m_list ? m_list->numOfItems() : 0;
}

PicData* DetailWindowModel::record() const
{
    // Checked on each access, because the list can change its length while the window holds it.
    if (!m_list || m_index < 0 || m_index >= m_list->numOfItems())
        return nullptr;
    return m_list->getPicDataH() + m_index;
}

QString DetailWindowModel::path() const
{
    const PicData* data = record();
    return data ? data->pathNSStr : QString();
}

bool DetailWindowModel::isChecked() const
{
    const PicData* data = record();
    return data && data->checked;
}

TrimRatio DetailWindowModel::trim() const
{
    const PicData* data = record();
    return data ? data->trimRect : TrimRatio {};
}

bool DetailWindowModel::prev()
{
    if (!canGoPrev())
        return false;
    // The index moves before the post, so ItemID names the record stepped to.
    --m_index;
    post(detail::kPrev);
    return true;
}

bool DetailWindowModel::next()
{
    if (!canGoNext())
        return false;
    ++m_index;
    post(detail::kNext);
    return true;
}

bool DetailWindowModel::first()
{
    if (!canGoPrev())
        return false;
    m_index = 0;
    post(detail::kPrev);
    return true;
}

bool DetailWindowModel::last()
{
    if (!canGoNext())
        return false;
    m_index = count() - 1;
    post(detail::kNext);
    return true;
}

void DetailWindowModel::setChecked(bool checked)
{
    PicData* data = record();
    if (!data)
        return;
    {
        // The lock ends with this block, before the notification goes out, so receivers don't run
        // while it is held here.
        ListoraLock lock(m_list);
        data->checked = checked ? 1 : 0;
    }
    post(detail::kSelect);
}

bool DetailWindowModel::setTrim(const TrimRatio& trim)
{
    PicData* data = record();
    // NaN would slip through the comparisons below, since each of them is false for it.
    const bool finite =
        std::isfinite(trim.x) && std::isfinite(trim.y) && std::isfinite(trim.width) && std::isfinite(trim.height);
    // The margin above 1 absorbs float rounding: x 0.4 with width 0.60005 passes, with width 0.61
    // it is refused.
    if (!data || !finite || trim.width <= 0 || trim.height <= 0 || trim.x < 0 || trim.y < 0 ||
        trim.x + trim.width > 1.0001f || trim.y + trim.height > 1.0001f)
        return false;
    {
        ListoraLock lock(m_list);
        data->prevTrimRect = data->trimRect;
        data->trimRect = trim;
    }
    post(detail::kRetouchUpdate);
    return true;
}

void DetailWindowModel::invalidImage()
{
    if (record())
        post(detail::kInvalidImage);
}

void DetailWindowModel::colorCorrect()
{
    if (record())
        post(detail::kColorCorrect);
}

void DetailWindowModel::setZoom(double zoom)
{
    // Zero, negative and non-finite factors mean fitting; others are held between 0.125 and 4.
    m_zoom = (zoom > 0 && std::isfinite(zoom)) ? std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back()) : kFit;
}

void DetailWindowModel::zoomIn(double fitted)
{
    // From a fitted factor of 0.4 the next step is 0.5. The small margin keeps a step equal to the
    // present factor from being chosen again.
    const double now = m_zoom == kFit ? fitted : m_zoom;
    for (double step : kZoomSteps) {
        if (step > now + 1e-9) {
            m_zoom = step;
            return;
        }
    }
    m_zoom = kZoomSteps.back();
}

void DetailWindowModel::zoomOut(double fitted)
{
    const double now = m_zoom == kFit ? fitted : m_zoom;
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < now - 1e-9) {
            m_zoom = *it;
            return;
        }
    }
    m_zoom = kZoomSteps.front();
}

QVariantMap DetailWindowModel::userInfo() const
{
    return {{detail::kItemID, m_index}, {detail::kIsSltView, m_viewMode == 1}};
}

void DetailWindowModel::post(const QString& name) const
{
    NotificationCenter::defaultCenter().post(name, nullptr, userInfo());
}

} // namespace platform
