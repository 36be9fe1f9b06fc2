// Stand-ins the task dialogs' tests share: no applications installed, and a
// user playing an option dialog's panel.
#pragma once

#include "dialogs/DialogHost.h"
#include "oneclick/settings/ApplicationFinder.h"

#include <QString>
#include <functional>
#include <optional>

namespace orvello::test {

class NoApplications final : public oneclick::settings::ApplicationFinder {
public:
    std::optional<QString> applicationForCreator(platform::OSType) const override { return std::nullopt; }
    QString installNameForCreator(platform::OSType) const override { return {}; }
};

// `play` acts on the dialog's controls and presses OK or Cancel.
class PlayedPanel final : public dialogs::DialogHost {
public:
    int runModal(QWidget*) override
    {
        ++runs;
        stop = 0;
        if (play)
            play();
        return stop;
    }
    void stopModal(int code) override { stop = code; }
    void refresh() override { }
    QWidget* window() const override { return nullptr; }
    QString chooseFolder(const QString&) override { return {}; }
    QString chooseFile(const QString&) override { return {}; }

    std::function<void()> play;
    int stop = 0;
    int runs = 0;
};

} // namespace orvello::test
