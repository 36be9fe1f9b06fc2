#pragma once

#include "platform/classic/ResultCodes.h"

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

// One grid thumbnail decoded on a worker thread, started ahead of the loader
// tick that shows the picture and collected by its load step, so that the
// GUI thread does not wait for the decoder. Only the picture decoders run on
// the worker; a file they refuse as no picture (a PDF, say) is left to the
// collecting step. The worker touches nothing but this object.
class ThumbnailDecode {
public:
    // Starts decoding `path` to a thumbnail whose longer side is `side`;
    // `quality` decodes at full size before scaling.
    static std::shared_ptr<ThumbnailDecode> start(std::filesystem::path path, int side, bool quality);
    // The same decoding on the calling thread: kBadImageErr for a file that
    // is no picture, and the like.
    static OSErr decodePicture(const std::filesystem::path& path, int side, bool quality, QImage& image);

    const std::filesystem::path& path() const { return m_path; }
    int side() const { return m_side; }
    bool quality() const { return m_quality; }

    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }
    void waitForFinished() const;

    // Once finished: whether the answer holds for the file as it is now (it
    // was not changed while or after it was decoded), and whether the worker
    // left the file (a PDF) to the collecting step.
    bool answersForFileNow() const;
    bool leftToCaller() const { return m_leftToCaller; }
    OSErr result() const { return m_result; }
    const QImage& image() const { return m_image; }

    ThumbnailDecode(std::filesystem::path path, int side, bool quality);

private:
    void run();

    const std::filesystem::path m_path;
    const int m_side;
    const bool m_quality;
    // Written by the worker before `m_finished` is set, read after.
    OSErr m_result = noErr;
    QImage m_image;
    bool m_leftToCaller = false;
    bool m_stamped = false;
    std::filesystem::file_time_type m_stamp;
    std::uintmax_t m_bytes = 0;

    std::atomic<bool> m_finished {false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_done;
};

} // namespace platform
