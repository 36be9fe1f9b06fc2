#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/ModelDescription.h"
#include "support/RecordingScanner.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace uikit {
class ModalDialog;
}

// The fixture model database (tests/data/scanning) as the current model,
// a recording scanner, alerts and messages answered without a display, and
// the records the dialogs store as the current printer's.
class ScanDialogFixture : public ::testing::Test {
public:
    static QString text(const char* key);

protected:
    void SetUp() override;
    void TearDown() override;

    // A record filled from the database as the program fills it.
    core::ScanPref filledRecord(int scanType, platform::OSType sig, int oneClickKind = -1);
    // The keys of the alerts shown so far (the texts looked up back to keys among `keys`).
    std::vector<QString> alertMessages() const;

    std::unique_ptr<platform::ModelDescription> database;
    std::shared_ptr<orvello::test::RecordingScanner> scanner;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
    int systemRegion = 0;
    std::vector<QString> messages; // what the message panel was asked
    int messageAnswer = 1;
    struct Stored {
        int scanType;
        core::ScanPref pref;
    };
    std::vector<Stored> stored;
};
