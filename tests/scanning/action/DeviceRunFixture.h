#pragma once

#include "ScanActionFixture.h"
#include "ScannerFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "scanning/ScannerSeam.h"

#include <memory>

namespace orvello::test {

// Scan-action runs over SANE's test device: the device's scanner behind the
// runs' seam, an output folder, a host and save engine that record, and
// alerts answered with OK.
class DeviceRunFixture : public ScannerTest {
protected:
    void SetUp() override
    {
        ScannerTest::SetUp();
        m_out = m_dir / "out";
        std::filesystem::create_directories(m_out);
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        core::gMFPGlobal.scanBusy = 0;
        m_seam = std::make_unique<scanning::AcquiraScanner>(*m_scanner);
    }
    void TearDown() override
    {
        platform::SetAlertPresenter(nullptr);
        m_seam.reset();
        core::gMFPGlobal.scanBusy = 0;
        ScannerTest::TearDown();
    }

    std::filesystem::path m_out;
    std::unique_ptr<scanning::AcquiraScanner> m_seam;
    TestHost m_host;
    RecordingSaveEngine m_save;
    core::mfpLaunchAPPController m_launchController;
    core::ProgramLaunchLink m_launch {m_launchController};
    ClosedTaskSettings m_taskSettings;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

} // namespace orvello::test
