#pragma once

#include "platform/foundation/AlertPresenter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace orvello::test {

// Alerts answered without a display, with string tables that hold no texts,
// so that every message shows its key.
class AlertFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    TempDir m_resources;
};

} // namespace orvello::test
