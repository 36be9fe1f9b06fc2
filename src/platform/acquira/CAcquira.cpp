/*
 * Presents one scanner object whose calls are turned into settings and commands for a single
 * ScanSession, which does the real work. The setters store their values in the session, where a
 * later pass finds them. Scan and ScanWithUI hand the session a callback to report to. The session
 * also calls three hooks, installed by the constructor, that drive a progress window, and that
 * window's cancel callback leads back through Cancel to the session. Errors come back as result
 * codes, and the range checks run before the session is touched.
 */
#include "platform/acquira/CAcquira.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/SaneOptionsDialog.h"
#include "platform/acquira/ScanProgressWindow.h"
#include "platform/acquira/ScanSession.h"

namespace platform {

using acquira::ColourKind;
using acquira::SaneOptionsDialog;
using acquira::ScanProgressWindow;
using acquira::ScanType;

// The hooks capture `this`, which stays valid because the object can be neither copied nor moved
// and the destructor closes the session first.
CAcquira::CAcquira()
    : m_session(std::make_unique<acquira::ScanSession>())
{
    m_session->onPassStarted = [this] {
        // The window is built when the first pass starts and kept for later ones, so a program
        // that never scans never creates it.
        if (!m_progress)
            m_progress = std::make_unique<ScanProgressWindow>([this] { Cancel(); });
        m_progress->passStarted();
    };
    // Without a window there is nothing to update, so the page and end hooks do nothing until a
    // pass has started.
    m_session->onPageStarted = [this](int page) {
        if (m_progress)
            m_progress->pageStarted(page);
    };
    m_session->onPassEnded = [this] {
        if (m_progress)
            m_progress->passEnded();
    };
}

CAcquira::~CAcquira()
{
    // Members are destroyed in reverse order, the window before the session. Closing here, while
    // both still exist, keeps a pass that is winding down from calling a hook that reaches for a
    // destroyed window.
    m_session->close();
}

void CAcquira::SetDriverName(const Str255& name)
{
    m_session->setDeviceName(name.utf8());
}

void CAcquira::SetScanType(int scanType)
{
    // A value outside 0 to 3 is ignored and the previous scan type stays, because the cast would
    // otherwise make an enum value with no meaning.
    if (scanType >= 0 && scanType <= 3)
        m_session->settings().scanType = static_cast<ScanType>(scanType);
}

// Clears the colour override as well, so a caller that wants both must call SetColorMode after
// this, not before.
void CAcquira::SetManuscriptType(int documentType)
{
    auto& settings = m_session->settings();
    settings.documentType = documentType;
    // A colour chosen for an earlier run gives way to the new document type.
    settings.colourOverride.reset();
}

// A null `custom` removes the rectangle of an earlier call, so it cannot carry over to the next
// size. The millimetre area of SetCustomRect is a separate setting and is left alone.
void CAcquira::SetSize(int sizeCode, const Rect* custom)
{
    auto& settings = m_session->settings();
    settings.sizeCode = sizeCode;
    if (custom)
        settings.sizeRect = *custom;
    else
        settings.sizeRect.reset();
}

void CAcquira::SetCustomRect(float left, float top, float right, float bottom)
{
    m_session->settings().customArea = acquira::AreaMM {left, top, right, bottom};
}

void CAcquira::SetDuplex(unsigned char duplex)
{
    m_session->settings().duplex = duplex != 0;
}

void CAcquira::SetOrientation(int orientation)
{
    m_session->settings().orientation = orientation;
}

void CAcquira::SetRotateRearImage(int rotation)
{
    m_session->settings().rotateRearImage = rotation;
}

void CAcquira::SetResolution(int dpi)
{
    m_session->settings().resolution = dpi;
}

void CAcquira::SetMoire(int value)
{
    m_session->settings().moire = value;
}

void CAcquira::SetOutline(int value)
{
    m_session->settings().outline = value;
}

void CAcquira::SetPreview(int value)
{
    m_session->settings().preview = value;
}

void CAcquira::SetCustomGamma(int value)
{
    m_session->settings().customGamma = value;
}

void CAcquira::SetSTAD(int value)
{
    m_session->settings().stad = value;
}

void CAcquira::SetCUBS(int value)
{
    m_session->settings().cubs = value;
}

void CAcquira::SetBrightness(int value)
{
    m_session->settings().brightness = value;
}

void CAcquira::SetThreshold(int value)
{
    m_session->settings().threshold = value;
}

void CAcquira::SetCalibration(int value)
{
    m_session->settings().calibration = value;
}

// Any value but 0, 1 or 2 removes the override instead of being refused, which leaves the colour
// to the document type.
void CAcquira::SetColorMode(int colour)
{
    auto& settings = m_session->settings();
    switch (colour) {
    case 0: settings.colourOverride = ColourKind::Colour; break;
    case 1: settings.colourOverride = ColourKind::Grey; break;
    case 2: settings.colourOverride = ColourKind::Lineart; break;
    default: settings.colourOverride.reset(); break;
    }
}

void CAcquira::SetPullPush(int value)
{
    m_session->settings().pullPush = value;
}

void CAcquira::SetJpegQuality(int level)
{
    m_session->settings().jpegQuality = level;
}

void CAcquira::SetAutoMode(int value)
{
    m_session->settings().autoMode = value;
}

// Both checks come before setOutput, so a refused call leaves the earlier folder and prefix in
// force. A relative folder is refused because its meaning would depend on the current directory.
OSErr CAcquira::SetSavedFileInfo(const Str255& prefix, const FSSpec* folder)
{
    if (!folder || folder->isNone() || !folder->path().is_absolute())
        return paramErr;
    // The prefix starts a file name: one name component, nothing else.
    if (!IsSingleNameComponent(prefix.utf8()))
        return bdNamErr;
    m_session->setOutput(folder->path(), prefix.utf8());
    return noErr;
}

int CAcquira::OpenScanner(int highSpeedCrop)
{
    return m_session->open(highSpeedCrop != 0);
}

OSErr CAcquira::Scan(ScanCallbackProc callback, void* context)
{
    return m_session->startPass(callback, context);
}

// Blocks in the dialog until the user closes it, and only then starts the pass. Having no open
// device and having a pass already running are refused before any setting is sent.
OSErr CAcquira::ScanWithUI(ScanCallbackProc callback, void* context)
{
    acquira::SaneDevice* device = m_session->device();
    if (!device)
        return kScanResultFailed;
    if (m_session->isScanning())
        return kScanResultBusy;
    // The dialog starts from the program's settings; what the user sets there wins.
    m_session->sendSettings();
    // The dialog must be built after sendSettings, since it works on the device itself.
    SaneOptionsDialog dialog(*device);
    if (dialog.exec() != QDialog::Accepted) {
        qCDebug(lcAcquira) << "scanner dialog cancelled";
        // Cancelling is not an error: the caller gets noErr and learns of it through its callback,
        // as it would for a pass cancelled while running.
        m_session->reportWithoutPass(ScanEventCancelled, callback, context);
        return noErr;
    }
    // The flag says that the settings have already gone out. Sending them again here would undo
    // what the user chose in the dialog.
    return m_session->startPass(callback, context, /*settingsSent=*/true);
}

void CAcquira::CloseScanner()
{
    m_session->close();
}

void CAcquira::Cancel()
{
    m_session->cancel();
}

bool CAcquira::IsScanning() const
{
    return m_session->isScanning();
}

void CAcquira::AddRXSTemporaryFileAtFSSpec(const FSSpec* page)
{
    if (page)
        m_session->registerTemporaryFile(*page);
}

void CAcquira::ClearRXSTemproraryFolder()
{
    m_session->clearTemporaryFiles();
}

// Unlike SetScanType, which ignores a bad scan type, this reports paramErr and leaves the four
// outputs untouched.
OSErr CAcquira::GetCustomMaxMinimum(int scanType, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight)
{
    if (scanType < 0 || scanType > 3)
        return paramErr;
    m_session->customLimits(static_cast<ScanType>(scanType), minWidth, minHeight, maxWidth, maxHeight);
    return noErr;
}

// The result is a float, which holds whole numbers exactly only up to 16,777,216, so the size of a
// larger scan is rounded: 16,777,217 bytes comes out as 16,777,216.
OSErr CAcquira::GetScanImageFileSize(int documentType, int sizeCode, int resolution, Rect custom, float* bytes)
{
    if (!bytes || resolution <= 0 || sizeCode < 0 || sizeCode > acquira::kSheetSizeCustom)
        return paramErr;
    *bytes = static_cast<float>(m_session->expectedBytes(documentType, sizeCode, resolution, custom));
    return noErr;
}

OSErr CAcquira::GetLightPath(int* lightPath)
{
    if (!lightPath)
        return paramErr;
    *lightPath = m_session->lightPath();
    return noErr;
}

} // namespace platform
