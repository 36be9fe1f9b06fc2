#pragma once

#include "ScanActionFixture.h"

#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/MFPSaveFilesDlog.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/run/OneClickActionController.h"
#include "oneclick/run/OneClickRuns.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "platform/setora/PreferenceManager.h"

#include <QImage>
#include <memory>

namespace orvello::test {

// The stored task table of the current printer as the test sets it.
class TableTaskStore final : public oneclick::TaskRecordStore {
public:
    bool fetch(oneclick::TaskTable& tasks, platform::FSSpec& launchAppSpec) override
    {
        if (!present)
            return false;
        tasks = table;
        launchAppSpec = launchApp;
        return true;
    }
    bool store(const oneclick::TaskTable& tasks, const platform::FSSpec& launchAppSpec) override
    {
        table = tasks;
        launchApp = launchAppSpec;
        return true;
    }
    oneclick::TaskTable table {};
    platform::FSSpec launchApp;
    bool present = true;
};

// One-click runs over the scripted scanner (or SANE's test device), with
// the model database's test scanner current, every task saving JPEG into the
// output folder, and the poll stepped by the test unless it lets it run.
class OneClickRunFixture : public ScanActionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The links every run of this test takes; `scanner` replaces the scripted one.
    void install(scanning::ScanRunScanner* scanner = nullptr);
    oneclick::run::OneClickActionController* run() const
    {
        return oneclick::run::OneClickActionController::sharedOneClickActionController();
    }
    // Starts task `kind` and lets the scan run until the run ended or saves.
    bool startTask(int kind);
    // Poll steps until the run is gone (or a safety limit).
    void tickUntilReleased();
    // A page file of the scripted scanner: `width` x `height` pixels at `dpi`, grey or colour.
    void makePage(const std::string& name, int width, int height, int dpi, bool gray) const;

    core::ScanActionInfo& task(int kind) { return m_tasks.table[std::size_t(kind)]; }

    TableTaskStore m_tasks;
    std::unique_ptr<platform::ModelDescription> m_models;
    std::unique_ptr<platform::PreferenceManager> m_prefs;
    std::unique_ptr<dialogs::ExifSettingDlogController> m_exifSettings;
    std::unique_ptr<dialogs::MFPSaveFilesDlog> m_saveFiles;
    platform::Kickora m_launcher;
    std::unique_ptr<oneclick::run::OneClickRuns> m_runs;
    std::string m_modelName;
};

} // namespace orvello::test
