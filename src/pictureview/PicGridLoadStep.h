#pragma once

#include "pictureview/PicGridDecodes.h"
#include "pictureview/PicGridLoadQueue.h"
#include "pictureview/PicGridThumbnails.h"
#include "pictureview/ViewKeepEntry.h"
#include "platform/listora/PicData.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace platform {
class ThumbnailDecode;
} // namespace platform

namespace pictureview {

class PicGridModel;

// The thumbnail loading of a memory-card or disk grid: the idle step queues
// one picture at a time, visible ones first; every tick of the load queue
// shows one thumbnail in the image of its row (decoded ahead on workers),
// and the thumbnails the records hold are kept within their budget. Works on
// the records and rows of its grid model, which owns it.
class PicGridLoadStep {
public:
    explicit PicGridLoadStep(PicGridModel& grid);
    PicGridLoadStep(const PicGridLoadStep&) = delete;
    PicGridLoadStep& operator=(const PicGridLoadStep&) = delete;

    // Queues the first unloaded visible picture, else the first unloaded one,
    // when nothing is being loaded.
    void idle();
    // Queues record `index` under the current list age.
    void request(std::int32_t index);
    // One tick: shows the oldest queued picture, or leaves it for the next tick.
    void tick();
    // Shows the thumbnail of record `index` in its row; NO when the grid is
    // busy drawing (the request waits). A request of an older list age is done.
    bool show(std::int32_t index, std::uint32_t listAge);
    // Draws `image` into the row image of `row` at record `index`'s cell.
    void drawIntoRow(ViewKeepEntry& row, std::int32_t index, const QImage& image, bool picIsOrgSize);
    // The request for `index` is dropped; the picture may be queued again.
    void abort(std::int32_t index);
    // The picture `index` came into view while it was loaded.
    void becameVisible(std::int32_t index);
    // The list was made anew or reordered: nothing is being loaded, and the
    // thumbnails the records hold are counted afresh.
    void reset();

    std::int32_t readingCount() const;
    bool allRead() const;
    // The pictures shown next, at most `count`: the queued requests, then the
    // idle step's choices after them.
    std::vector<std::int32_t> nextToLoad(std::size_t count) const;
    void waitForDecodes() const { m_decodes.waitForAll(); }
    // Counts the thumbnail record `index` now holds, then drops those
    // farthest from the screen while the held ones are over their budget.
    void keepThumbnail(std::int32_t index);
    // A visible record whose thumbnail was dropped is loaded again.
    void reloadIfDropped(platform::PicData& record, std::int32_t index);
    // Pictures being loaded, as the idle step counts them.
    bool loading() const { return m_visible + m_invisible > 0; }

    const PicGridLoadQueue& queue() const { return m_queue; }
    const PicGridDecodes& decodes() const { return m_decodes; }
    PicGridThumbnails& thumbnails() { return m_thumbnails; }
    std::int32_t visibleTasks() const { return m_visible; }
    std::int32_t invisibleTasks() const { return m_invisible; }

private:
    bool wantsBetterThumbnail(const platform::PicData& record) const;
    // Starts the decodes of the pictures shown next.
    void decodeAhead();
    const platform::ThumbnailDecode* decodeOf(std::int32_t index) const;

    PicGridModel& m_grid;
    PicGridLoadQueue m_queue {[this] { tick(); }};
    // The thumbnails of the pictures shown next, decoded on workers; the
    // tick of a picture still being decoded waits for it, then shows it.
    PicGridDecodes m_decodes;
    PicGridThumbnails m_thumbnails;
    bool m_drawing = false;
    std::int32_t m_visible = 0;
    std::int32_t m_invisible = 0;
};

} // namespace pictureview
