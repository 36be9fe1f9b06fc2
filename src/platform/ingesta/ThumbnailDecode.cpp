#include "platform/ingesta/ThumbnailDecode.h"

#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QThreadPool>

namespace platform {

ThumbnailDecode::ThumbnailDecode(std::filesystem::path path, int side, bool quality)
    : m_path(std::move(path))
    , m_side(side)
    , m_quality(quality)
{
}

std::shared_ptr<ThumbnailDecode> ThumbnailDecode::start(std::filesystem::path path, int side, bool quality)
{
    auto decode = std::make_shared<ThumbnailDecode>(std::move(path), side, quality);
    QThreadPool::globalInstance()->start([decode] { decode->run(); });
    return decode;
}

OSErr ThumbnailDecode::decodePicture(const std::filesystem::path& path, int side, bool quality, QImage& image)
{
    image = QImage();
    ingesta::DecodeRequest request;
    request.atLeast = quality ? 0 : side;
    QImage decoded;
    if (const OSErr err = ingesta::DecodeImage(path, decoded, request))
        return err;
    image = ingesta::ScaleDownToFit(decoded, side);
    // A grid keeps the thumbnail of each of its pictures, thousands for a
    // large folder: opaque colour ones are kept in three bytes a pixel.
    if (image.format() == QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB888);
    return noErr;
}

void ThumbnailDecode::run()
{
    // The file's stamp before it is read: a later change makes the answer stale.
    std::error_code error;
    m_stamp = std::filesystem::last_write_time(m_path, error);
    if (!error)
        m_bytes = std::filesystem::file_size(m_path, error);
    m_stamped = !error;
    m_result = decodePicture(m_path, m_side, m_quality, m_image);
    m_leftToCaller = m_result == ingesta::kBadImageErr && ingesta::FormatOfFile(m_path) == ingesta::ImageFormat::PDF;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.store(true, std::memory_order_release);
    }
    m_done.notify_all();
}

void ThumbnailDecode::waitForFinished() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished.load(std::memory_order_acquire); });
}

bool ThumbnailDecode::answersForFileNow() const
{
    if (!isFinished())
        return false;
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(m_path, error);
    if (error)
        return !m_stamped; // vanished before and after: still missing
    const auto bytes = std::filesystem::file_size(m_path, error);
    return m_stamped && !error && stamp == m_stamp && bytes == m_bytes;
}

} // namespace platform
