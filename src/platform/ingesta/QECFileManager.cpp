/*
 * Loads picture facts, or runs a caller's producer, on a small thread pool and brings the result
 * back to the manager's own thread through a queued call. Each request carries the generation its
 * object had when it was made, and deliver() compares that with the current one before calling
 * back. Unregistering only erases the generation, so work already started runs to its end and its
 * result is then dropped.
 */
#include "platform/ingesta/QECFileManager.h"

#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QFileInfo>
#include <QImage>
#include <QMetaObject>

namespace platform {

namespace {

QVariantMap loadFacts(const QString& path)
{
    QVariantMap data;
    QImage image;
    ingesta::ImageInfo info;
    ingesta::DecodeRequest request;
    request.atLeast = QECFileManager::kThumbnailSide;
    const std::filesystem::path file = path.toStdString();
    const OSErr err = ingesta::DecodeImage(file, image, request, &info);
    data.insert("result", int(err));
    if (err != noErr)
        return data;
    const QFileInfo fileInfo(path);
    data.insert("thumbnail", ingesta::ScaleDownToFit(image, QECFileManager::kThumbnailSide));
    // The size comes from the file's info, because the decode was asked only for enough pixels to
    // make a thumbnail.
    data.insert("width", qlonglong(info.shownWidth()));
    data.insert("height", qlonglong(info.shownHeight()));
    // A picture without a shooting date gets the file's modification time.
    data.insert("date", ingesta::ShootingDate(file).value_or(fileInfo.lastModified()));
    data.insert("fileSize", qlonglong(fileInfo.size()));
    return data;
}

} // namespace

QECFileManager& QECFileManager::defaultManager()
{
    // Kept for the program's life: workers may still be finishing at exit.
    static QECFileManager* manager = new QECFileManager;
    return *manager;
}

QECFileManager::QECFileManager()
{
    m_pool.setMaxThreadCount(2);
}

bool QECFileManager::isSupportedFile(const QString& path)
{
    const std::filesystem::path file = path.toStdString();
    // The name is checked first, so a file with another extension is refused without being read.
    const auto byName = ingesta::FormatFromName(file.filename());
    if (byName == ingesta::ImageFormat::Unknown || byName == ingesta::ImageFormat::PDF)
        return false;
    ingesta::ImageInfo info;
    return ingesta::ReadImageInfo(file, info) == noErr;
}

std::uint64_t QECFileManager::generationOf(const void* object)
{
    // An object keeps its number until it unregisters. If it had 1 and registers again, it gets 2,
    // and a late result carrying 1 no longer matches; the same holds for a new object at a reused
    // address.
    auto [it, inserted] = m_generations.try_emplace(object, m_nextGeneration);
    if (inserted)
        ++m_nextGeneration;
    return it->second;
}

void QECFileManager::deliver(
    const void* object, std::uint64_t generation, const Callback& prepared, const QVariantMap& data)
{
    // The object's address serves only as a key and is not dereferenced, so the object may be gone
    // by now.
    const auto it = m_generations.find(object);
    if (it == m_generations.end() || it->second != generation)
        return;
    prepared(data);
}

void QECFileManager::requireData(const void* object, Callback prepared, const QString& path)
{
    const std::uint64_t generation = generationOf(object);
    m_pool.start([this, object, generation, prepared = std::move(prepared), path] {
        QVariantMap data = loadFacts(path);
        // The map has no lock, so the worker leaves the lookup to the queued call.
        QMetaObject::invokeMethod(
            this, [this, object, generation, prepared, data] { deliver(object, generation, prepared, data); },
            Qt::QueuedConnection);
    });
}

void QECFileManager::requireData(const void* object, Callback prepared, Producer require, const QString&)
{
    const std::uint64_t generation = generationOf(object);
    m_pool.start([this, object, generation, prepared = std::move(prepared), require = std::move(require)] {
        QVariantMap data;
        // Runs even if the object has unregistered meanwhile, so whatever the producer captured
        // must stay valid until the worker is done.
        require(data);
        QMetaObject::invokeMethod(
            this, [this, object, generation, prepared, data] { deliver(object, generation, prepared, data); },
            Qt::QueuedConnection);
    });
}

void QECFileManager::unregisterObject(const void* object)
{
    m_generations.erase(object);
}

void QECFileManager::waitForLoads()
{
    m_pool.waitForDone();
}

} // namespace platform
