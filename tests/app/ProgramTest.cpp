// The program itself, started as a user would start it, in a fresh home.
#include "platform/foundation/PropertyList.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

TEST(Program, FirstStartInAnEmptyHomeSetsItselfUpAndQuitsCleanly)
{
    orvello::test::TempDir home;
    std::filesystem::create_directories(home / "run");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(home.path().string()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "run").string()));
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("XDG_CACHE_HOME");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(
        "SANE_CONFIG_DIR", QString::fromStdString((std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane").string()));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(ORVELLO_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());

    const auto preferences = home / ".config/orvello/Preferences.plist";
    const auto processInfo = home / "run/orvello/process info";
    const bool ready = waitFor(
        [&] {
            return std::filesystem::exists(preferences) &&
                std::filesystem::exists(home / ".cache/orvello/work/SCN_MFP") &&
                std::filesystem::exists(home / "Pictures/Orvello");
        },
        30000);
    if (!ready)
        program.kill();
    ASSERT_TRUE(ready) << program.readAll().toStdString();
    EXPECT_EQ(std::filesystem::file_size(processInfo), 8u);

    // A session that ends asks the program to quit: it does so as the user would.
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << program.readAll().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    EXPECT_FALSE(std::filesystem::exists(home / ".cache/orvello/work")) << "the last copy removes its work folder";

    const QVariantMap stored = platform::plist::readFile(preferences).value.toMap();
    EXPECT_FALSE(stored.isEmpty());
}
