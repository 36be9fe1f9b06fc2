/*
 * Builds a self-contained world for the save tests: temporary folders, a picture list, a view on
 * it and an engine whose outside hooks write into the fixture's own lists. Much of what the engine
 * consults is process-wide (environment variables, gMFPGlobal, shared managers, dialog ports), so
 * SetUp sets it to known values and TearDown undoes what could reach a later test. The helpers
 * then cover the steps of a run: picture() makes a file, add() lists it, an answer function
 * scripts the dialog and runQueue() ticks the engine to the end. What happened is read from the
 * recorded lists, alertKeys() and the files themselves.
 */
#include "SaveFixture.h"

#include "core/alerts/WriteFileAlert.h"
#include "core/settings/MFPGlobal.h"
#include "platform/emitra/CEmitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/HistoryManager.h"
#include "platform/setora/PreferenceManager.h"

#include <QFile>
#include <QImageReader>
#include <cstdlib>

namespace orvello::test {

using namespace pictureview::save;

void SaveFixture::SetUp()
{
    for (const char* name : {"src", "dest", "work", "config", "resources", "auto"})
        std::filesystem::create_directories(dir(name));
    setenv("ORVELLO_RESOURCE_DIR", dir("resources").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir("config").c_str(), 1);
    // The resets follow the two setenv calls, so that whatever is built anew finds the temporary
    // folders and not values kept from an earlier test.
    platform::ResetStringTables();
    platform::PreferenceManager::resetSharedManager();
    platform::HistoryManager::resetHistoryManager();
    m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(m_alerts);
    // Free space is reported as sufficient, so results do not depend on the disk of the machine.
    core::SetFreeSpaceCheck([] { return true; });

    // Document mode is the starting point; tests for cards or folders change it before they start
    // the run.
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    core::gMFPGlobal.pushScanDocType = 0;
    core::gMFPGlobal.workDir.pathNSStr = qdir("work");
    core::gMFPGlobal.autoSaveDir.pathNSStr = qdir("auto");
    // This name ends up as the camera model in the Exif data of saved scans, where a test looks
    // for it.
    core::gMFPGlobal.currentModelName = platform::Str255(QStringLiteral("Tamix MX720"));
    core::gMFPGlobal.launcher = nullptr;
    for (QString& path : core::gMFPGlobal.saveDirPaths)
        path = qdir("auto");

    // The ports outlive a test, so fresh objects are assigned; otherwise a scripted answer would
    // carry over into the next one.
    SavePCDialogPort::shared() = SavePCDialogPort();
    SaveCardDialogPort::shared() = SaveCardDialogPort();
    SavePDFDialogPort::shared() = SavePDFDialogPort();
    MailSendDialogPort::shared() = MailSendDialogPort();
    MailSendNonJPEGDialogPort::shared() = MailSendNonJPEGDialogPort();
    MFPExifListManager::sharedMFPExifListManager().removeAllData();
    platform::CEmitra::SetJPEGCompressionMode(1);
    platform::CEmitra::SetPDFCompressionMode(0);
    platform::CEmitra::SetPDFExportOption(0);

    platform::OSErr error = platform::noErr;
    m_list = std::make_unique<platform::Listora>(0, &error, nullptr);
    // The fixture owns the list. The view and the global current list get its bare address, so
    // both must refer to this same object while a test runs.
    m_view.mSetListora(m_list.get());
    platform::Listora::setCurrentListora(m_list.get());

    SaveServices& services = m_engine.services();
    services.resolveOrvelloDir = [](bool) { return true; };
    services.resolveSaveDirPath = [](const QString& path) { return path; };
    services.sheetWindow = [] { return nullptr; };
    // The hooks capture this, which holds because the engine is a member and goes away with the
    // fixture.
    services.revealFolder = [this](const QString& folder) { m_revealed.push_back(folder); };
    services.showInFolderView = [this](const QString& folder) { m_folderViews.push_back(folder); };
    services.addHistoryItem = [this](const QString& path, const QString& type, const QString& source) {
        m_history.push_back({path, type, source});
    };
    services.pageLayoutApplication = [] { return std::nullopt; };
    services.runMessageDialog = [this](
                                    const QString& message, const QString& ok, const QString&, std::function<bool()>) {
        // The message is recorded and 0 returned at once, without calling the function passed
        // last, so what OK would do is not carried out.
        m_dialogs.push_back({message, ok});
        return 0;
    };
}

void SaveFixture::TearDown()
{
    // The list is destroyed with the fixture right after this, so the global pointer to it has to
    // be cleared first.
    platform::Listora::setCurrentListora(nullptr);
    platform::SetAlertPresenter(nullptr);
    core::SetFreeSpaceCheck(nullptr);
    unsetenv("ORVELLO_RESOURCE_DIR");
    unsetenv("XDG_CONFIG_HOME");
    // As in SetUp, the resets come after the environment change, so nothing built from the
    // temporary folders stays behind.
    platform::ResetStringTables();
    platform::PreferenceManager::resetSharedManager();
    platform::HistoryManager::resetHistoryManager();
    core::gMFPGlobal.MediaMode = core::kMediaNone;
    core::gMFPGlobal.launcher = nullptr;
}

QString SaveFixture::picture(const std::string& name, int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(2835); // 72 dpi: PDF pages measure the pixels in points
    image.setDotsPerMeterY(2835);
    // A mark in the top-left corner shows which way the picture was turned.
    for (int y = 0; y < std::min(height, 4); ++y)
        for (int x = 0; x < std::min(width, 4); ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    const std::filesystem::path path = dir("src") / name;
    const std::string extension = path.extension().string();
    // Other formats take a detour: b.pct is first saved as b.pct.png, then converted, and the PNG
    // is removed so that "src" holds just the requested file.
    if (extension == ".jpg" || extension == ".png") {
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    } else {
        const std::filesystem::path png = dir("src") / (name + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(png.string())));
        EXPECT_EQ(platform::CEmitra::ConvertFile(platform::FSSpec::fromPath(png), platform::FSSpec::fromPath(path)),
            platform::noErr);
        std::filesystem::remove(png);
    }
    return QString::fromStdString(path.string());
}

int SaveFixture::add(const QString& path, bool checked)
{
    platform::PicData record;
    record.pathNSStr = path;
    record.checked = checked ? 1 : 0;
    record.displayName = QString::fromStdString(std::filesystem::path(path.toStdString()).filename().string());
    m_list->addData(record);
    // The new record is the last one, so its index is the count less one.
    return m_list->numOfPicDataHEntry() - 1;
}

int SaveFixture::runQueue(int limit)
{
    int ticks = 0;
    // The limit stops a run that does not end by itself. A return value equal to it can mean the
    // run is still pending; without a run the answer is 0.
    while (m_engine.hasPendingRun() && ticks < limit) {
        m_engine.mSaveOrSendMailFiles();
        ++ticks;
    }
    return ticks;
}

QStringList SaveFixture::alertKeys() const
{
    // Alerts add up over the whole test, so a test with several cases has to compare against an
    // earlier count.
    QStringList keys;
    for (const platform::AlertRequest& request : m_alerts->shown())
        keys.push_back(request.message);
    return keys;
}

void SaveFixture::answerSaveDialog(std::int32_t kind, const QString& folder, const QString& name)
{
    SavePCDialogPort& dialog = SavePCDialogPort::shared();
    dialog.script.result = 1;
    dialog.answers.kind = kind;
    dialog.answers.destPath = folder;
    dialog.answers.sigName = name;
}

void SaveFixture::answerPDFDialog(std::int32_t kind, const QString& folder, const QString& name)
{
    SavePDFDialogPort& dialog = SavePDFDialogPort::shared();
    dialog.script.result = 1;
    dialog.answers.kind = kind;
    dialog.answers.destPath = folder;
    dialog.answers.sigName = name;
    // The PDF dialog has a second name field, and both get the same name.
    dialog.answers.fileName = name;
}

QImage readImage(const QString& path)
{
    QImageReader reader(path);
    // Pixels are read as stored: an orientation tag must not make an unturned picture look turned.
    // A file that cannot be decoded gives a null image.
    reader.setAutoTransform(false);
    return reader.read();
}

std::string bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace orvello::test
