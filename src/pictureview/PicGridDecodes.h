#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class CIngesta;
class ThumbnailDecode;
} // namespace platform

namespace pictureview {

// The thumbnails the loader will show next, decoded on workers ahead of its
// ticks. A picture's decode takes about as long as a tick or longer on a busy
// machine, so a decode started only when the picture is queued would often
// be unfinished at its tick; with the next few under way, each tick finds its
// picture ready. The workers touch nothing but their own ThumbnailDecode.
class PicGridDecodes {
public:
    // How many pictures are decoded at once.
    static constexpr std::size_t kDepth = 4;

    // A picture of the import object: its cache index and whether the better
    // thumbnail is wanted.
    using Wanted = std::pair<std::int32_t, bool>;

    // Keeps decodes under way for `wanted`, the pictures the loader shows
    // next, first the one shown first. Finished decodes of pictures no longer
    // wanted, or whose file changed since, are dropped; one still running is
    // left to finish (it holds a worker) and counts against kDepth.
    void want(const platform::CIngesta& cache, const std::vector<Wanted>& wanted);
    // The decode of a picture, finished or not; null when none is under way
    // for its file as it is now.
    const platform::ThumbnailDecode* find(const platform::CIngesta& cache, Wanted picture) const;
    // Drops the decode of a picture once it has been shown.
    void forget(const platform::ThumbnailDecode* decode);
    void waitForAll() const;

    std::size_t size() const { return m_decodes.size(); }
    std::size_t running() const;

private:
    std::vector<std::shared_ptr<platform::ThumbnailDecode>> m_decodes;
};

} // namespace pictureview
