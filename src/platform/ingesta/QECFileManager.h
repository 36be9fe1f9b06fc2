#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace platform {

// Loads picture facts off the GUI thread for the PDF editor's image grid and
// calls back on the GUI thread. Requests of an object that unregistered are
// dropped, whatever state they were in.
class QECFileManager : public QObject {
public:
    using Callback = std::function<void(const QVariantMap&)>;
    using Producer = std::function<void(QVariantMap&)>;

    // Longer side of the thumbnails handed back.
    static constexpr int kThumbnailSide = 256;

    static QECFileManager& defaultManager();

    // A picture file the manager can load (by extension, then by content).
    static bool isSupportedFile(const QString& path);

    // Later calls `prepared` with {"result", "thumbnail", "width", "height",
    // "date", "fileSize"}; "result" is 0 on success, else a result code and
    // nothing more.
    void requireData(const void* object, Callback prepared, const QString& path);
    // Calls `require` on a worker with an empty dictionary to fill, then
    // `prepared` with it on the GUI thread. `key` names the request (a page number).
    void requireData(const void* object, Callback prepared, Producer require, const QString& key);
    // No callback reaches `object` afterwards.
    void unregisterObject(const void* object);

    // Waits until every started load has finished (callbacks still queued).
    void waitForLoads();

private:
    QECFileManager();
    std::uint64_t generationOf(const void* object);
    void deliver(const void* object, std::uint64_t generation, const Callback& prepared, const QVariantMap& data);

    QThreadPool m_pool;
    std::unordered_map<const void*, std::uint64_t> m_generations; // GUI thread only
    std::uint64_t m_nextGeneration = 1;
};

} // namespace platform
