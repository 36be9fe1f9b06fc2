#include "DialogsFixture.h"

#include "dialogs/SharedDialogs.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"

int ScriptedHost::runModal(QWidget* parent)
{
    ++runCount;
    lastParent = parent;
    // Cleared so that a code from an earlier run cannot leak into this one.
    lastStop = -1;
    if (!runs.empty()) {
        // Taken off the queue before it runs, so a script that starts a nested modal run gets the
        // next entry and not itself.
        const std::function<void()> script = std::move(runs.front());
        runs.pop_front();
        script();
    }
    // A run in which nothing called stopModal counts as 0.
    return lastStop < 0 ? 0 : lastStop;
}

QString ScriptedHost::chooseFolder(const QString&)
{
    if (folders.empty())
        return {};
    const QString folder = folders.front();
    folders.pop_front();
    return folder;
}

QString ScriptedHost::chooseFile(const QString& start)
{
    fileStarts.push_back(start);
    if (files.empty())
        return {};
    const QString file = files.front();
    files.pop_front();
    return file;
}

void DialogsFixture::SetUp()
{
    // A copy of the whole global, so tests may change its fields freely.
    m_savedGlobal = core::gMFPGlobal;
    m_savedHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    platform::PreferenceManager::resetSharedManager();
    alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    platform::SetAlertPresenter(alerts);
    launcher = std::make_unique<platform::Kickora>();
    core::gMFPGlobal.launcher = launcher.get();
    core::gMFPGlobal.modelDesc = nullptr;
    core::gMFPGlobal.autoSaveDir.pathNSStr = root();
    owner = std::make_unique<QObject>();
    dialogs::CreateSharedDialogs(owner.get());
    pictureViewDialogs = std::make_unique<dialogs::PictureViewDialogs>();
}

void DialogsFixture::TearDown()
{
    pictureViewDialogs.reset();
    owner.reset();
    platform::SetAlertPresenter(nullptr);
    platform::PreferenceManager::resetSharedManager();
    core::gMFPGlobal = m_savedGlobal;
    if (m_savedHome.isEmpty())
        qunsetenv("HOME");
    else
        qputenv("HOME", m_savedHome);
}

QString DialogsFixture::folderOfLength(int bytes) const
{
    std::filesystem::path folder = home.path() / "deep";
    int left = bytes - int(folder.string().size()) - 1;
    while (left > 0) {
        // Example: with a 20-byte base and 300 wanted, left starts at 279; a part of 200 leaves
        // 78, and a part of 78 ends it: 20 + 1 + 200 + 1 + 78 = 300. At exactly 201 a part of 200
        // would leave 0 and a path one byte short, so all 201 go into one name.
        const int part = left > 201 ? 200 : left; // never leaves a remainder of 0
        folder /= std::string(std::size_t(part), 'd');
        left -= part + 1;
    }
    std::filesystem::create_directories(folder);
    EXPECT_EQ(int(folder.string().size()), bytes);
    return QString::fromStdString(folder.string());
}

std::vector<std::pair<int, QString>> DialogsFixture::shownAlerts() const
{
    std::vector<std::pair<int, QString>> shown;
    for (const platform::AlertRequest& request : alerts->shown())
        shown.emplace_back(request.level, request.message);
    return shown;
}

QString DialogsFixture::text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}
