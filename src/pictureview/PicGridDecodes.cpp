/*
 * Holds a small set of thumbnail decodes that run ahead of the loader. The loader calls want with
 * its next pictures, picks a decode up with find, and calls forget once it has been shown.
 */
#include "pictureview/PicGridDecodes.h"

#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/ThumbnailDecode.h"

#include <algorithm>

namespace pictureview {

namespace {

bool decodes(const platform::ThumbnailDecode& decode, const platform::CIngesta& cache, PicGridDecodes::Wanted picture)
{
    return platform::NSImageImporter::decodesThumbnailAt(decode, cache, picture.first, picture.second);
}

} // namespace

void PicGridDecodes::want(const platform::CIngesta& cache, const std::vector<Wanted>& wanted)
{
    // A longer list is cut to its first kDepth pictures, the ones due soonest.
    const std::size_t count = std::min(wanted.size(), kDepth);
    auto isWanted = [&](const platform::ThumbnailDecode& decode) {
        return std::any_of(wanted.begin(), wanted.begin() + std::ptrdiff_t(count),
            [&](const Wanted& picture) { return decodes(decode, cache, picture); });
    };
    // Clearing comes before starting, so that results of no further use do not pile up.
    std::erase_if(m_decodes, [&](const std::shared_ptr<platform::ThumbnailDecode>& decode) {
        return decode->isFinished() && (!isWanted(*decode) || !decode->answersForFileNow());
    });
    // Running decodes of pictures no longer wanted also fill places: with two of them left and a
    // kDepth of 4, at most two new ones start.
    for (std::size_t i = 0; i < count && running() < kDepth; ++i) {
        if (find(cache, wanted[i]))
            continue;
        // Null when the import object holds the thumbnail already.
        if (auto decode = platform::NSImageImporter::startThumbnailDecodeAt(cache, wanted[i].first, wanted[i].second))
            m_decodes.push_back(std::move(decode));
    }
}

const platform::ThumbnailDecode* PicGridDecodes::find(const platform::CIngesta& cache, Wanted picture) const
{
    for (const auto& decode : m_decodes) {
        // A finished decode whose file has changed counts as absent, which lets want start a fresh
        // one.
        if (decodes(*decode, cache, picture) && (!decode->isFinished() || decode->answersForFileNow()))
            return decode.get();
    }
    return nullptr;
}

void PicGridDecodes::forget(const platform::ThumbnailDecode* decode)
{
    // Matches by address, so a pointer that is not held here, null included, removes nothing. The
    // caller should not use the pointer afterwards, as this may have been its last owner.
    std::erase_if(m_decodes, [decode](const auto& kept) { return kept.get() == decode; });
}

void PicGridDecodes::waitForAll() const
{
    for (const auto& decode : m_decodes)
        decode->waitForFinished();
}

std::size_t PicGridDecodes::running() const
{
    return std::size_t(
        std::count_if(m_decodes.begin(), m_decodes.end(), [](const auto& decode) { return !decode->isFinished(); }));
}

} // namespace pictureview
