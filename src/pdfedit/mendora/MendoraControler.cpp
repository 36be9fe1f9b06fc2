/*
 * Runs one correction session at a time: mendoraAction collects the chosen pictures, restores the
 * window rectangle and starts the engine with the callback table, and endMendora drops it all
 * again. Each picture has a CacheEntry with its path, a loaded image, its APP1 block and the copy
 * handed out. Pointers given to the engine lead into these entries, so their life follows the
 * entry's. Corrected pictures coming back are checked, exported to a scratch folder and then
 * placed in the destination under a free name.
 */
#include "pdfedit/mendora/MendoraControler.h"

#include "pdfedit/mendora/MDCallBackFunction.h"
#include "pdfedit/mendora/MendoraEngine.h"
#include "pdfedit/mendora/MendoraNeighbours.h"
#include "platform/classic/FourCharCode.h"
#include "platform/emitra/Emitra.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SafeFile.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/TempItems.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"
#include "platform/setora/PreferenceManager.h"

#include <QFile>
#include <QVariantMap>
#include <algorithm>
#include <bit>
#include <cmath>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little, "the correction table is little-endian");

namespace pdfedit {

using namespace mendora;

namespace {

// The controller the C callbacks reach: the one constructed last, or the one that last began a
// run.
MendoraControler* s_controller = nullptr;

const QString kWindowPosKey = QStringLiteral("MendoraWindowPos");

std::filesystem::path PathOf(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

} // namespace

// Entries are held through pointers, so their addresses stay put while m_caches grows. The image
// and the handed-out copy are separate: one is kept for reuse, the other has the layout the engine
// reads.
struct MendoraControler::CacheEntry {
    std::int32_t index = 0;
    QString path;
    QImage image;
    // Empty until the block is first asked for, and again after its release.
    std::optional<std::vector<std::uint8_t>> app1;
    // The copy handed out: its header and rows.
    std::unique_ptr<HandedOutPicture> handedOut;
};

MendoraControler::MendoraControler(MendoraEngine& engine, MendoraNeighbours& neighbours, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_neighbours(neighbours)
{
    s_controller = this;
}

MendoraControler::~MendoraControler()
{
    // A newer controller may have taken the place since, and must not be unregistered by an older
    // one going away.
    if (s_controller == this)
        s_controller = nullptr;
}

MendoraControler* MendoraControler::sharedMendoraControler()
{
    return s_controller;
}

void MendoraControler::mendoraAction(bool taskButton)
{
    // A second request during a run is ignored; endMendora clears the flag.
    if (m_isColorCorrectProcessed)
        return;
    // Another controller may have registered itself after this one was constructed.
    s_controller = this;
    const MDAPIFuncList* table = MDCallBackFunction::createFuncList();
    m_isColorCorrectProcessed = true;

    if (auto* prefs = platform::PreferenceManager::sharedManager()) {
        const QVariant stored = prefs->prefObjectForKey(kWindowPosKey);
        // With nothing stored, or something that is not a map, the rectangle already in
        // m_windowRect is kept.
        if (stored.typeId() == QMetaType::QVariantMap) {
            const QVariantMap rect = stored.toMap();
            m_windowRect =
                QRectF(rect.value(QStringLiteral("x")).toDouble(), rect.value(QStringLiteral("y")).toDouble(),
                    rect.value(QStringLiteral("Width")).toDouble(), rect.value(QStringLiteral("Height")).toDouble());
        }
    }
    // The bounds of ±1e9 fit in int32_t, so the cast is defined: 120.7 gives 120, 5e12 gives
    // 1000000000, and NaN gives 0.
    const auto truncated = [](double value) {
        return std::isfinite(value) ? std::int32_t(std::clamp(std::trunc(value), -1e9, 1e9)) : 0;
    };
    const int32_t rect[4] = {truncated(m_windowRect.x()), truncated(m_windowRect.y()), truncated(m_windowRect.width()),
        truncated(m_windowRect.height())};

    m_listora = platform::Listora::currentListora();
    // Reads m_listora, so the list is fetched first; the engine's callbacks read the entries, so
    // both come before the start-up call.
    createPathCacheAtSelectImage(taskButton);
    m_engine.imageProcessStartUp(this, rect, table, 0);
}

// From the task button, the run takes the checked records that the neighbours report as available
// for colour correction. Otherwise a picture selected in the tray is taken alone, and failing
// that, the selected records of the list. The run may end up empty.
void MendoraControler::createPathCacheAtSelectImage(bool taskButton)
{
    m_caches.clear();
    const auto add = [this](const QString& path) {
        auto cache = std::make_unique<CacheEntry>();
        // Taken before the push, so it equals the entry's position in m_caches.
        cache->index = std::int32_t(m_caches.size());
        cache->path = path;
        m_caches.push_back(std::move(cache));
    };
    if (!taskButton) {
        const QString tray = m_neighbours.selectedTrayPicture();
        if (!tray.isEmpty()) {
            add(tray);
            return;
        }
    }
    if (!m_listora)
        return;
    // Held for the whole walk, because the loop works on a bare pointer into the list's records.
    platform::ListoraLock lock(m_listora);
    platform::PicData* records = m_listora->getPicDataH();
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
        platform::PicData& record = records[i];
        const bool take =
            taskButton ? record.checked && m_neighbours.isColorCorrectAvailableByPicData(record) : record.selected != 0;
        if (take)
            add(record.fileSpec.qpath());
    }
}

void MendoraControler::endMendora()
{
    m_caches.clear();
    m_isColorCorrectProcessed = false;
    // Posted last, so that a receiver finds the run already over and the flag cleared.
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("MFPMendoraClose"), this, QVariantMap {{QStringLiteral("test"), QStringLiteral("NO")}});
}

std::int32_t MendoraControler::numberOfFiles() const
{
    // Without a list the count is 0 even if a tray picture was cached, in line with entry(), which
    // then refuses every index.
    return m_listora ? std::int32_t(m_caches.size()) : 0;
}

MendoraControler::CacheEntry* MendoraControler::entry(std::int32_t index) const
{
    // Only the run's own pictures: the list may hold more records than the run.
    if (!m_listora || index < 0 || index >= std::int32_t(m_caches.size()))
        return nullptr;
    return m_caches[std::size_t(index)].get();
}

std::optional<QString> MendoraControler::imagePathAtIndex(std::int32_t index) const
{
    const CacheEntry* cache = entry(index);
    if (!cache || cache->path.isEmpty())
        return std::nullopt;
    return cache->path;
}

// A required size with a side of 0 or less asks for full size. The result may be larger than asked
// when a bigger image is cached, or smaller when the picture itself is small or loading fails.
QImage MendoraControler::imageAtIndex(std::int32_t index, QSize required)
{
    CacheEntry* cache = entry(index);
    if (!cache || cache->path.isEmpty())
        return {};
    const auto path = PathOf(cache->path);
    bool fullSize = false;
    if (required.width() <= 0 || required.height() <= 0) {
        // The real pixel size is read so that a reduced image left from an earlier request is not
        // taken for the full one.
        required = platform::NSImage::pixelSize(path);
        fullSize = true;
        if (required.isEmpty())
            return {};
    }
    // Both sides must suffice: a cached 800 × 600 serves a request for 640 × 480, but one for 700
    // × 700 loads again.
    if (!cache->image.isNull() && cache->image.width() >= required.width() &&
        cache->image.height() >= required.height())
        return cache->image;
    // Loaded no larger than asked: the longer side asked bounds both sides.
    const double limit = fullSize ? -1 : double(std::max(required.width(), required.height()));
    QImage loaded = platform::NSImage::imageAtPath(path, limit, nullptr);
    // Falls back on the smaller cached image, which is null if nothing was loaded before.
    if (loaded.isNull())
        return cache->image;
    // An image that is no larger on either side does not displace the cached one.
    if (cache->image.isNull() || loaded.width() > cache->image.width() || loaded.height() > cache->image.height())
        cache->image = loaded;
    return loaded;
}

QSize MendoraControler::sizeAtIndex(std::int32_t index, QPointF* resolution) const
{
    if (resolution)
        *resolution = {};
    const CacheEntry* cache = entry(index);
    if (!cache || cache->path.isEmpty())
        return {};
    double x = 0, y = 0;
    const QSize size = platform::NSImage::pixelSize(PathOf(cache->path), x, y);
    if (resolution)
        *resolution = QPointF(x, y);
    return size.isValid() ? size : QSize();
}

// Reads the block once and keeps it, so repeated calls give the same pointer until the release. A
// picture without a block is not remembered as such and is read again next time.
const std::vector<std::uint8_t>* MendoraControler::getExifHeaderAtIndex(std::int32_t index)
{
    CacheEntry* cache = entry(index);
    if (!cache || cache->path.isEmpty())
        return nullptr;
    if (cache->app1)
        return &*cache->app1;
    std::vector<std::uint8_t> block = platform::CIngesta::GetApp1Ptr(platform::FileRef::fromPath(cache->path));
    if (block.empty())
        return nullptr;
    // Trimmed before it is stored, so the vector's size is the length that MDAPI_GetExifHeader
    // reports.
    block.resize(App1Length(block));
    cache->app1 = std::move(block);
    return &*cache->app1;
}

bool MendoraControler::releaseExifHeaderAtIndex(std::int32_t index)
{
    CacheEntry* cache = entry(index);
    if (!cache || !cache->app1)
        return false;
    cache->app1.reset();
    return true;
}

std::int32_t MendoraControler::handOutImage(
    std::int32_t index, CorrectionImageInfo* info, MDBitmapInfoHeader** header, void** pixels)
{
    CacheEntry* cache = entry(index);
    if (!cache)
        return kNoPicture;
    // The required sides are unsigned. Capping them at INT32_MAX keeps a huge value from turning
    // negative, which imageAtIndex would take as a request for full size. Without info, the
    // default QSize is -1 × -1 and does ask for full size.
    const QSize required = info ? QSize(int(std::min<std::uint32_t>(info->requiredWidth, INT32_MAX)),
                                      int(std::min<std::uint32_t>(info->requiredHeight, INT32_MAX)))
                                : QSize();
    const QImage image = imageAtIndex(index, required);
    if (image.isNull())
        return kNoPicture;
    auto copy = std::make_unique<HandedOutPicture>();
    // Any answer but kDone is non-zero and enters this branch. The cached image is dropped to give
    // its memory back, while a copy handed out earlier stays in place.
    if (const std::int32_t answer = HandOut(image, *copy, m_pixelByteLimit)) {
        cache->image = QImage();
        return answer == kNoPicture ? kNoPicture : kOutOfMemory;
    }
    // Frees the copy from an earlier call for this picture, and with it the header and pixels the
    // engine was given then.
    cache->handedOut = std::move(copy);
    if (header)
        *header = &cache->handedOut->header;
    if (pixels)
        *pixels = cache->handedOut->pixels.get();
    if (info) {
        info->bitsPerSample = 8;
        info->reserved = 0;
        info->imageNumber = index + 1;
    }
    return kDone;
}

// Drops the pixels but not the APP1 block, which has its own release.
void MendoraControler::releaseImageAtIndex(std::int32_t index)
{
    if (CacheEntry* cache = entry(index)) {
        cache->image = QImage();
        cache->handedOut.reset();
    }
}

void MendoraControler::setError(const char* key)
{
    m_errMsg = platform::LocalizedString(QString::fromLatin1(key));
    m_errMsgUtf8 = m_errMsg.toUtf8();
    m_errType = 2;
}

// Names, layout and pixels are checked before the disk is touched, so a call refused for its
// arguments creates no folder. Those refusals set no error message; a folder that cannot be made
// does.
std::int32_t MendoraControler::saveCorrectedImage(std::int32_t index, const char* name, const char* folder,
    std::int32_t fileType, const CorrectionImageInfo* info, const MDBitmapInfoHeader* header, const void* pixels)
{
    if (!entry(index))
        return kNoPicture; // a copy of a picture not in the run
    // The null tests come first because a string_view cannot be built from a null pointer.
    if (!name || !folder || !IsOnePathComponent(name) || !IsAbsoluteFolder(folder))
        return kNoPicture;
    const auto layout = CheckSavedPicture(info, header, m_pixelByteLimit);
    if (!layout || !pixels)
        return kNoPicture;
    const QString folderPath = QString::fromUtf8(folder);
    std::error_code error;
    std::filesystem::create_directories(PathOf(folderPath), error);
    // This test decides, not the error from create_directories, so a folder that already exists is
    // accepted and a plain file of that name is refused.
    if (!std::filesystem::is_directory(PathOf(folderPath), error)) {
        setError("IDS_ERROR4_MSG_3");
        return kNoPicture;
    }
    const QImage image = ImageFromSavedPixels(*layout, pixels);
    if (image.isNull())
        return kNoPicture;
    const QString basePath = folderPath + QLatin1Char('/') + QString::fromUtf8(name);
    return saveImageToPath(basePath, image, fileType, info->autoCorrect != 0, index) ? kDone : kNoPicture;
}

// Any file type but TIFF is written as JPEG. The source picture's path goes along to the export,
// or an empty path if it has none. On failure an error message is set and false returned.
bool MendoraControler::saveImageToPath(
    const QString& basePath, const QImage& image, std::int32_t fileType, bool autoCorrect, std::int32_t index)
{
    const bool tiff = fileType == MDAPI_FILE_TYPE_TIFF;
    const char* extension = tiff ? ".tif" : ".jpg";
    const auto base = PathOf(basePath);
    const auto folder = base.parent_path();
    const std::optional<QString> source = imagePathAtIndex(index);

    // Written in the program's private folder first, then copied into a
    // temporary file in the destination that takes the first free name.
    platform::FSSpec work;
    const bool haveWork = platform::CIngesta::GetTempFolderFSSpec(work, true) == platform::noErr;
    platform::OSErr scratchError = platform::noErr;
    std::optional<platform::TempFolder> scratch =
        haveWork ? platform::TempFolder::create(work.path(), &scratchError) : std::nullopt;
    const auto exported = scratch ? scratch->path() / (std::string("copy") + extension) : std::filesystem::path();
    if (!scratch ||
        !platform::imageExportToPath(image, exported, tiff ? platform::kTypeTIFF : platform::kTypeJPEG, autoCorrect,
            source ? PathOf(*source) : std::filesystem::path())) {
        // When the destination is not writable, that is reported in place of the export failure.
        setError(::access(folder.c_str(), W_OK) == 0 ? "IDS_ERROR4_MSG_7" : "IDS_ERROR4_MSG_3");
        return false;
    }
    QFile exportedFile(QString::fromStdString(exported.string()));
    if (!exportedFile.open(QIODevice::ReadOnly)) {
        setError("IDS_ERROR4_MSG_7");
        return false;
    }
    const QByteArray bytes = exportedFile.readAll();
    auto file = platform::TempFile::create(folder);
    if (!file || file->write(std::string_view(bytes.constData(), std::size_t(bytes.size()))) != platform::noErr) {
        setError("IDS_ERROR4_MSG_3");
        return false;
    }
    std::filesystem::path finalPath;
    // Starts as a duplicate-name error so that the loop is entered the first time.
    platform::OSErr committed = platform::dupFNErr;
    // Another file may take the name between the look-up and the commit. The commit then answers
    // dupFNErr without replacing it, and the next free name is sought.
    while (committed == platform::dupFNErr) {
        finalPath = FreeCorrectedPath(base, extension, [](const std::filesystem::path& candidate) {
            std::error_code error;
            // symlink_status does not follow links, so a link whose target is gone still counts as
            // a taken name.
            return std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
        });
        // No name is left; committed still holds dupFNErr, so the failure branch below is taken.
        if (finalPath.empty())
            break;
        committed = file->commitNoReplace(finalPath);
    }
    if (committed != platform::noErr) {
        setError("IDS_ERROR4_MSG_3");
        return false;
    }

    const QString copy = QString::fromStdString(finalPath.string());
    Q_EMIT copySaved(source.value_or(QString()), copy);
    // Fetched again after the signal, whose receivers may have changed the current list; entry()
    // and numberOfFiles() depend on this pointer.
    m_listora = platform::Listora::currentListora();
    return true;
}

// Stored under the same four keys that mendoraAction reads at the next start. Without a preference
// manager, the rectangle lives only as long as this controller.
void MendoraControler::saveWindowPosition(const QRectF& rect)
{
    m_windowRect = rect;
    if (auto* prefs = platform::PreferenceManager::sharedManager())
        prefs->setPrefObject(QVariantMap {{QStringLiteral("x"), rect.x()}, {QStringLiteral("y"), rect.y()},
                                 {QStringLiteral("Width"), rect.width()}, {QStringLiteral("Height"), rect.height()}},
            kWindowPosKey);
}

} // namespace pdfedit
