#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pictureview {

// The thumbnails that the grid's records hold (PicData::thumbImage), within
// a budget of bytes. A folder of tens of thousands of pictures would
// otherwise keep every thumbnail it ever loaded. Once the budget is passed,
// the thumbnails farthest from the screen are dropped; those on screen and
// near it stay. The row images keep showing the dropped ones, and each is
// loaded again when it comes back into view.
class PicGridThumbnails {
public:
    static constexpr qsizetype kDefaultBudget = qsizetype(256) << 20;

    explicit PicGridThumbnails(qsizetype budget = kDefaultBudget)
        : m_budget(budget)
    {
    }

    void setBudget(qsizetype bytes) { m_budget = bytes; }
    qsizetype budget() const { return m_budget; }
    qsizetype heldBytes() const { return m_bytes; }
    std::size_t heldCount() const { return m_held.size(); }

    // Record `index` holds `image` now (a null image: nothing).
    void held(std::int32_t index, const QImage& image);

    // How far a record is from the screen: 0 on screen or near it (kept), more
    // the farther away; below 0 for an index the list no longer has.
    using Distance = std::function<double(std::int32_t index)>;
    // The cache key of the image a record holds now (0 for none).
    using CurrentKey = std::function<qint64(std::int32_t index)>;
    // The records whose thumbnails are to go so that the held bytes fit the
    // budget, farthest first; they count as dropped from now on. Entries
    // whose record no longer holds the image counted are forgotten first.
    std::vector<std::int32_t> overBudget(const Distance& distance, const CurrentKey& currentKey);

    // Whether the thumbnail of `index` was dropped; forgets that it was.
    bool takeDropped(std::int32_t index) { return m_dropped.erase(index) > 0; }
    bool wasDropped(std::int32_t index) const { return m_dropped.count(index) > 0; }
    void clear();

private:
    struct Held {
        qint64 key = 0;
        qsizetype bytes = 0;
    };
    void forget(std::int32_t index);

    std::unordered_map<std::int32_t, Held> m_held;
    std::unordered_set<std::int32_t> m_dropped;
    qsizetype m_bytes = 0;
    qsizetype m_budget;
};

} // namespace pictureview
