/*
 * Holds one scanner and runs its passes one after another, from open() through startPass() to
 * close(). The worker in ScanPass owns the device while it runs and reports through m_events,
 * whose handler, deliver(), calls the caller's callback. m_passRunning spans the time from the
 * start until the end event is delivered, and keeps other calls off the device. m_pass outlives
 * that event and is joined by the next startPass() or by close(), which then takes over the next
 * page number.
 */
#include "platform/acquira/ScanSession.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/ScanEventQueue.h"
#include "platform/acquira/ScanPass.h"

#include <QMetaObject>
#include <sane/saneopts.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::acquira {

namespace {

// Fallback limits when no device answers, in millimetres.
constexpr double kFallbackMinMM = 10.0;
constexpr double kFallbackMaxWidthMM = 215.9;
constexpr double kFallbackMaxHeightMM = 297.0;

// ScanEventNoPaper is not an end: ScanPass sends ScanEventDone right after it.
bool isTerminal(int event)
{
    return event == ScanEventDone || event == ScanEventCancelled || event == ScanEventError;
}

// JPEG quality of the high-speed crop levels 3 (best) to 1.
int jpegQualityOf(int level)
{
    switch (level) {
    case 3: return 95;
    case 2: return 85;
    case 1: return 75;
    default: return 85;
    }
}

// Resolves links and ".." even where the last parts do not exist yet. Folders are stored and
// looked up in this form, so two spellings of one folder compare equal.
std::filesystem::path normalFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

// In order of preference: customLimits() takes the first source that the device has with a known
// width.
std::vector<SourceKind> sourcesOf(ScanType type)
{
    switch (type) {
    case ScanType::Flatbed: return {SourceKind::Flatbed, SourceKind::Unknown};
    case ScanType::Feeder: return {SourceKind::Feeder, SourceKind::Duplex};
    case ScanType::Film: return {SourceKind::Film};
    case ScanType::Automatic: return {SourceKind::Feeder, SourceKind::Flatbed};
    }
    return {};
}

} // namespace

ScanSession::ScanSession()
    : m_events(std::make_unique<ScanEventQueue>([this](const QueuedEvent& event) { deliver(event); }))
{
}

ScanSession::~ScanSession()
{
    close();
}

bool ScanSession::saneReady()
{
    if (!m_library)
        m_library.emplace();
    return m_library->isReady();
}

// Another name releases the open device, so that the next open() opens the new one. During a pass
// the worker is using the device, so it stays.
void ScanSession::setDeviceName(const std::string& name)
{
    if (name != m_deviceName && m_device && !m_passRunning)
        m_device.reset();
    m_deviceName = name;
}

void ScanSession::setOutput(const std::filesystem::path& folder, const std::string& prefix)
{
    m_folder = folder;
    m_prefix = prefix;
}

int ScanSession::open(bool highSpeedCrop)
{
    if (!saneReady())
        return kScanResultNoDevice;
    // Stored even when the device is already open, since startPass() reads it for each pass.
    m_highSpeedCrop = highSpeedCrop;
    if (m_device)
        return 0;
    int result = 0;
    m_device = SaneDevice::open(m_deviceName, &result);
    if (m_device)
        qCInfo(lcAcquira) << "scanner" << m_deviceName.c_str() << "open";
    return m_device ? 0 : result;
}

void ScanSession::sendSettings()
{
    if (m_device && !m_passRunning)
        ApplySettings(*m_device, m_settings);
}

std::int16_t ScanSession::startPass(ScanCallbackProc callback, void* context, bool settingsSent)
{
    // The end of the last pass has been delivered: its worker sent it after
    // freeing the device and has only to return.
    if (m_pass && !m_passRunning) {
        // nextNumber() is valid only after the join, and the next pass must continue from it.
        m_pass->join();
        m_nextNumber = m_pass->nextNumber();
        m_pass.reset();
    }
    // m_passRunning alone is set while an event from reportWithoutPass() waits for delivery.
    if (m_pass || m_passRunning)
        return kScanResultBusy;
    if (!m_device)
        return kScanResultFailed;
    std::error_code error;
    // The folder is tested first because create_directories() answers false for one that already
    // exists.
    if (m_folder.empty() ||
        (!std::filesystem::is_directory(m_folder, error) && !std::filesystem::create_directories(m_folder, error))) {
        qCWarning(lcAcquira) << "no folder for the pages:" << m_folder.c_str();
        return kScanResultFailed;
    }
    SourceKind source = SourceKind::Unknown;
    // When the settings are already on the device they are not sent again; the source is read back
    // from it instead.
    if (!settingsSent) {
        source = ApplySettings(*m_device, m_settings);
    } else if (const auto current = m_device->getString(SANE_NAME_SCAN_SOURCE)) {
        source = ClassifySource(*current);
    }
    m_lightPath = source == SourceKind::Film ? 1 : 0;

    PassOutput output;
    output.folder = m_folder;
    output.prefix = m_prefix;
    output.firstNumber = m_nextNumber;
    // An unknown source counts as a feeder only if the settings ask for one; otherwise the pass
    // ends after one page.
    output.feeder = source == SourceKind::Feeder || source == SourceKind::Duplex ||
        (source == SourceKind::Unknown && m_settings.scanType == ScanType::Feeder);
    // In high-speed crop mode the caller turns sideways pages itself.
    if (output.feeder && !m_highSpeedCrop && m_settings.orientation == 3)
        output.quarterTurns = 3;
    // With both turns in force, page 0 gets 3 quarter turns and page 1, the first back side, 3 + 2
    // = 5.
    if (source == SourceKind::Duplex && m_settings.rotateRearImage == 2)
        output.backQuarterTurns = 2;
    if (m_highSpeedCrop && m_settings.jpegQuality)
        output.jpegQuality = jpegQualityOf(*m_settings.jpegQuality);
    // clearTemporaryFiles() deletes only inside the folders recorded here.
    m_pageFolders.insert(normalFolder(m_folder));

    m_callback = callback;
    m_context = context;
    m_passRunning = true;
    // The lambda runs on the worker, so the notice is posted to the thread of m_events. The pass
    // may have ended before it arrives, hence the second look at m_passRunning.
    m_pass = std::make_unique<ScanPass>(*m_device, output, *m_events, [this](int page) {
        if (onPageStarted)
            QMetaObject::invokeMethod(m_events.get(), [this, page] {
                if (m_passRunning && onPageStarted)
                    onPageStarted(page);
            });
    });
    // Comes before the worker starts, so no page can be announced ahead of the pass.
    if (onPassStarted)
        onPassStarted();
    m_pass->start();
    return 0;
}

// Lets a result reach the callback through the queue, as in a real pass. The event should be one
// that isTerminal() accepts: any other leaves m_passRunning set, and startPass() answers busy.
void ScanSession::reportWithoutPass(int event, ScanCallbackProc callback, void* context)
{
    m_callback = callback;
    m_context = context;
    m_passRunning = true;
    m_events->push({0, event, {}, {}});
}

// Only raises a flag; the pass is over when its end event has been delivered.
void ScanSession::cancel()
{
    if (m_pass)
        m_pass->requestCancel();
}

// Both deliver() and close() come here; the flag makes onPassEnded run once per pass.
void ScanSession::finishPass()
{
    if (!m_passRunning)
        return;
    m_passRunning = false;
    if (onPassEnded)
        onPassEnded();
}

void ScanSession::deliver(const QueuedEvent& event)
{
    // The pass is finished before the callback runs, so the callback may start the next one.
    if (isTerminal(event.event))
        finishPass();
    const ScanCallbackProc callback = m_callback;
    if (!callback)
        return;
    // `data` points at these locals, so the callback must copy what it wants to keep. An event
    // with neither page nor detail passes null.
    FileRef page;
    std::int32_t detail = 0;
    void* data = nullptr;
    if (event.page) {
        page = *event.page;
        data = &page;
    } else if (event.detail) {
        detail = *event.detail;
        data = &detail;
    }
    callback(event.imageID, event.event, data, m_context);
}

// The order matters: the worker is joined first, as it uses the device and adds events; then the
// queue is emptied, and the device goes last. The callback is not called for dropped events.
void ScanSession::close()
{
    if (m_pass) {
        m_pass->requestCancel();
        m_pass->join();
        m_nextNumber = m_pass->nextNumber();
        m_pass.reset();
    }
    for (const QueuedEvent& dropped : m_events->drop()) {
        // The caller never heard of this page, so nobody else would remove its file.
        if (dropped.page) {
            qCDebug(lcAcquira) << "dropping undelivered page" << dropped.page->qpath();
            ::unlink(dropped.page->path().c_str());
        }
    }
    // The end event may have been among those dropped.
    finishPass();
    if (m_device) {
        m_device.reset();
        qCInfo(lcAcquira) << "scanner" << m_deviceName.c_str() << "closed";
    }
}

void ScanSession::registerTemporaryFile(const FileRef& page)
{
    if (!page.isNone())
        m_temporaryFiles.insert(page.path());
}

void ScanSession::clearTemporaryFiles()
{
    for (const auto& file : m_temporaryFiles) {
        if (!m_pageFolders.count(normalFolder(file.parent_path()))) {
            qCWarning(lcAcquira) << "not deleting" << file.c_str() << ": outside the scan folders";
            continue;
        }
        struct stat info { };
        // lstat() does not follow links, so a link or a folder of that name is left alone.
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(file.c_str());
    }
    m_temporaryFiles.clear();
}

// Answers are kept per device name. A failed read is not kept, so the next call tries again;
// during a pass only a kept answer is available.
const ScannerCapabilities* ScanSession::capabilities()
{
    if (auto found = m_capabilities.find(m_deviceName); found != m_capabilities.end())
        return &found->second;
    if (m_passRunning || !saneReady())
        return nullptr;
    std::optional<ScannerCapabilities> caps;
    if (m_device)
        caps = ReadCapabilities(*m_device);
    else
        caps = ReadCapabilities(m_deviceName);
    if (!caps)
        return nullptr;
    return &m_capabilities.emplace(m_deviceName, std::move(*caps)).first->second;
}

// Limits are given in tenths of a millimetre: 215.9 mm becomes 2159. Each pointer may be null, and
// the fallbacks stand when no source fits.
void ScanSession::customLimits(ScanType type, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight)
{
    double minW = kFallbackMinMM, minH = kFallbackMinMM;
    double maxW = kFallbackMaxWidthMM, maxH = kFallbackMaxHeightMM;
    if (const ScannerCapabilities* caps = capabilities()) {
        for (SourceKind kind : sourcesOf(type)) {
            if (const ScannerSource* source = caps->source(kind); source && source->maxWidthMM > 0) {
                minW = source->minWidthMM;
                minH = source->minHeightMM;
                maxW = source->maxWidthMM;
                maxH = source->maxHeightMM;
                break;
            }
        }
    }
    if (minWidth)
        *minWidth = static_cast<float>(minW * 10);
    if (minHeight)
        *minHeight = static_cast<float>(minH * 10);
    if (maxWidth)
        *maxWidth = static_cast<float>(maxW * 10);
    if (maxHeight)
        *maxHeight = static_cast<float>(maxH * 10);
}

AreaMM ScanSession::wholeArea(ScanType type)
{
    float maxW = 0, maxH = 0;
    customLimits(type, nullptr, nullptr, &maxW, &maxH);
    return AreaMM {0, 0, maxW / 10.0, maxH / 10.0};
}

// The rectangle counts for the custom size only, in tenths of a millimetre: a right edge of 2100
// is 210 mm. A size code without an area of its own takes the whole area of the scan type.
double ScanSession::expectedBytes(int documentType, int sizeCode, int resolution, const Rect& rect)
{
    std::optional<AreaMM> area;
    if (sizeCode == kSheetSizeCustom)
        area = AreaMM {rect.left / 10.0, rect.top / 10.0, rect.right / 10.0, rect.bottom / 10.0};
    else
        area = SheetSizeArea(sizeCode);
    if (!area)
        area = wholeArea(m_settings.scanType);
    return ExpectedImageBytes(ColourOfDocumentType(m_settings.scanType, documentType), *area, resolution);
}

} // namespace platform::acquira
