#pragma once

#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/acquira/ScanSettings.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/classic/FileRef.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform::acquira {

class ScanEventQueue;
class ScanPass;
struct QueuedEvent;

// The scanning core behind the scanner object, without any window: the
// device, the settings of the next pass, the pass on its worker and the
// delivery of its events to the callback on the GUI thread. Every member is
// called on the GUI thread.
class ScanSession {
public:
    ScanSession();
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    ScanSettings& settings() { return m_settings; }
    const ScanSettings& settings() const { return m_settings; }

    void setDeviceName(const std::string& name);
    const std::string& deviceName() const { return m_deviceName; }
    void setOutput(const std::filesystem::path& folder, const std::string& prefix);

    // 0 when the device is open, else 1 busy, 2 failed, 3 no device.
    int open(bool highSpeedCrop);
    bool isOpen() const { return m_device.has_value(); }
    SaneDevice* device() { return m_device ? &*m_device : nullptr; }

    // Sends the settings to the open device (done by startPass unless asked not to).
    void sendSettings();
    // Starts a pass; 0 when it runs (its events follow through `callback`),
    // else the reason it did not start. `settingsSent`: the device keeps the
    // options it has (the user has just set them in the scanner dialog).
    std::int16_t startPass(ScanCallbackProc callback, void* context, bool settingsSent = false);
    // Ends a pass without a start: its only event is `event`.
    void reportWithoutPass(int event, ScanCallbackProc callback, void* context);
    void cancel();
    bool isScanning() const { return m_passRunning; }
    // Stops a pass still running, drops its undelivered events (their page
    // files are removed: nobody has seen them) and closes the device.
    void close();

    // 1 after a pass from a film source, else 0.
    int lightPath() const { return m_lightPath; }

    void registerTemporaryFile(const FileRef& page);
    // Deletes the registered pages that lie in a folder this session wrote pages into.
    void clearTemporaryFiles();

    // Limits of the custom area of a scan type in tenths of a millimetre.
    void customLimits(ScanType type, float* minWidth, float* minHeight, float* maxWidth, float* maxHeight);
    double expectedBytes(int documentType, int sizeCode, int resolution, const Rect& rect);

    // GUI hooks for the progress window.
    std::function<void()> onPassStarted;
    std::function<void(int page)> onPageStarted;
    std::function<void()> onPassEnded;

private:
    void deliver(const QueuedEvent& event);
    void finishPass();
    const ScannerCapabilities* capabilities();
    AreaMM wholeArea(ScanType type);
    // Starts SANE at the session's first use of a device, not when the session is made.
    bool saneReady();

    std::optional<SaneLibrary> m_library;
    ScanSettings m_settings;
    std::string m_deviceName;
    std::filesystem::path m_folder;
    std::string m_prefix = "IMG";
    std::optional<SaneDevice> m_device;
    bool m_highSpeedCrop = false;
    std::unique_ptr<ScanEventQueue> m_events;
    std::unique_ptr<ScanPass> m_pass;
    bool m_passRunning = false;
    ScanCallbackProc m_callback = nullptr;
    void* m_context = nullptr;
    unsigned m_nextNumber = 0;
    int m_lightPath = 0;
    std::set<std::filesystem::path> m_pageFolders;
    std::set<std::filesystem::path> m_temporaryFiles;
    std::map<std::string, ScannerCapabilities> m_capabilities;
};

} // namespace platform::acquira
