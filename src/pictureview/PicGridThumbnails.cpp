/*
 * Counts the bytes of the thumbnails that records hold and picks which to give up. Only an image's
 * key and size are kept here, so the caller must report each change through held and release the
 * images that overBudget answers. Its two callbacks supply each record's distance and current key.
 */
#include "pictureview/PicGridThumbnails.h"

#include <algorithm>

namespace pictureview {

void PicGridThumbnails::held(std::int32_t index, const QImage& image)
{
    // The old entry's bytes come off first: replacing 2 MB with 3 MB counts 3, not 5.
    forget(index);
    m_dropped.erase(index);
    if (image.isNull())
        return;
    m_held[index] = Held {image.cacheKey(), image.sizeInBytes()};
    m_bytes += image.sizeInBytes();
}

void PicGridThumbnails::forget(std::int32_t index)
{
    const auto found = m_held.find(index);
    if (found == m_held.end())
        return;
    m_bytes -= found->second.bytes;
    m_held.erase(found);
}

std::vector<std::int32_t> PicGridThumbnails::overBudget(const Distance& distance, const CurrentKey& currentKey)
{
    std::vector<std::int32_t> dropped;
    if (m_bytes <= m_budget)
        return dropped;
    // Records that were given another image, or none, since they were counted
    // (a relayout, a sort, an unreadable file) hold nothing of ours any more.
    std::vector<std::pair<double, std::int32_t>> candidates;
    std::vector<std::int32_t> stale;
    for (const auto& [index, entry] : m_held) {
        const double away = distance(index);
        if (away < 0 || currentKey(index) != entry.key)
            stale.push_back(index);
        else if (away > 0)
            candidates.emplace_back(away, index);
    }
    // Stale entries go first, as their bytes alone may bring the total within budget. They are not
    // marked dropped.
    for (const std::int32_t index : stale)
        forget(index);
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [away, index] : candidates) {
        if (m_bytes <= m_budget)
            break;
        forget(index);
        m_dropped.insert(index);
        dropped.push_back(index);
    }
    return dropped;
}

void PicGridThumbnails::clear()
{
    m_held.clear();
    m_dropped.clear();
    m_bytes = 0;
}

} // namespace pictureview
