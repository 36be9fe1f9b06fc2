#include "platform/acquira/SaneLibrary.h"

#include "platform/acquira/Logging.h"
#include "platform/foundation/ResourcePaths.h"

#include <cstdlib>
#include <mutex>
#include <sane/sane.h>

namespace platform::acquira {

namespace {

std::mutex s_mutex;
int s_users = 0;
bool s_ready = false;
bool s_configChosen = false;

bool initialise()
{
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        qCWarning(lcAcquira) << "sane_init failed:" << sane_strstatus(status);
        return false;
    }
    return true;
}

bool hasAnyDevice()
{
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return false;
    return devices[0] != nullptr;
}

} // namespace

std::filesystem::path SaneLibrary::BuiltInConfigFolder()
{
    return ResourceDir() / "sane";
}

SaneLibrary::SaneLibrary()
{
    std::lock_guard lock(s_mutex);
    if (s_users++ > 0) {
        m_ready = s_ready;
        return;
    }
    s_ready = initialise();
    if (s_ready && !s_configChosen) {
        s_configChosen = true;
        if (!std::getenv("SANE_CONFIG_DIR") && !hasAnyDevice()) {
            const auto folder = BuiltInConfigFolder();
            qCInfo(lcAcquira) << "no scanner configured; using the built-in test scanner from" << folder.c_str();
            sane_exit();
            ::setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
            s_ready = initialise();
        }
    }
    m_ready = s_ready;
}

SaneLibrary::~SaneLibrary()
{
    std::lock_guard lock(s_mutex);
    if (--s_users == 0 && s_ready) {
        sane_exit();
        s_ready = false;
    }
}

} // namespace platform::acquira
