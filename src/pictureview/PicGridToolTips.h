#pragma once

#include "platform/listora/PicData.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace platform {
class CIngesta;
} // namespace platform

namespace pictureview {

// The tool tips of a grid: the text each picture shows (name, date,
// dimensions and size, or why it cannot be shown) and the rectangles the
// widget shows them over. Holds no records; draws nothing.
class PicGridToolTips {
public:
    // The text of record `index` of a grid of media `mode`. A scanned page or
    // film picture is answered from its file; a memory-card or disk picture
    // from the import object `cache` (its date is kept in the record).
    static void setFromImport(
        platform::PicData* records, std::int32_t index, std::int32_t mode, platform::CIngesta* cache);
    // The same for a record that may be another list's: a memory-card or disk
    // picture is answered from its file and its date is not kept.
    static void setFromFile(platform::PicData* records, std::int32_t index, std::int32_t mode);

    // A rectangle (grid coordinates) with its text; answers its tag (not 0).
    std::int32_t add(const QRectF& rect, const QString& text);
    void remove(std::int32_t tag) { m_areas.erase(tag); }
    void clear() { m_areas.clear(); }
    // The first rectangle holding `point` with its text, in the order they were added.
    std::optional<std::pair<QRectF, QString>> at(const QPointF& point) const;
    std::size_t size() const { return m_areas.size(); }

private:
    std::map<std::int32_t, std::pair<QRectF, QString>> m_areas;
    std::int32_t m_nextTag = 1;
};

} // namespace pictureview
