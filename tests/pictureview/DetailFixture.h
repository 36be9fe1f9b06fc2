/*
 * Gives the detail-window and correction tests a picture-view manager whose neighbours are
 * replaced by fakes that write down what they are asked. SetUp installs the fakes, points the
 * string tables at a temporary folder and loads the detail window's delegate. A test then builds
 * files with picture() or file(), passes them to makeGrid(), acts through manager() or post(), and
 * reads the records and the fakes. The manager is one shared object and the services are installed
 * globally, so TearDown clears the manager's detail state and withdraws what was installed.
 */
#pragma once

#include "GridWindowStandIn.h"
#include "RecordingNeighbours.h"
#include "core/settings/MFPGlobal.h"
#include "pdfedit/PdfEditServices.h"
#include "pictureview/AppServices.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/HandOffPages.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"
#include "support/TempDir.h"
#include "uikit/OneClickWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace orvello::test {

// The browser, its image list and status bar as the manager uses them.
struct FakeBrowser : pictureview::BrowserServices {
    // The whole history is kept in order, so a test can tell input that was never held from input
    // that was held and given back. With no entry at all, accepting() answers true.
    std::vector<bool> accepts;
    std::vector<platform::PicData> added;
    // Holds the arguments of the path overload, with the image reduced to whether it was non-null.
    struct AddedFile {
        QString path;
        bool hasThumbnail;
        bool pdf;
        bool calledColorCollect;
    };
    std::vector<AddedFile> addedFiles;
    QStringList removed;

    bool accepting() const { return accepts.empty() || accepts.back(); }
    void setAcceptsLeftMouseEvent(bool value) override { accepts.push_back(value); }
    QWidget* window() const override { return nullptr; }
    QObject* imageListArea() const override { return nullptr; }
    void addImageToSelectedImageView(const platform::PicData& record) override { added.push_back(record); }
    void addImageToSelectedImageView(const QString& path, const QImage& image, bool pdf, bool called) override
    {
        addedFiles.push_back({path, !image.isNull(), pdf, called});
    }
    void removeImageFromSelectedImageView(const QString& path) override { removed << path; }
};

struct FakeImageList : pictureview::ImageListLink {
    platform::Listora* list = nullptr;
    pictureview::PicGridModel* view = nullptr;
    // The last entry acts as the current selection, and -1 or an index past the end selects
    // nothing.
    std::vector<int> hilited;
    QStringList paths; // the entries, in order
    int removedSelected = 0;
    QStringList updated;

    pictureview::PicGridModel* picView() const override { return view; }
    platform::Listora* listora() const override { return list; }
    // With paths {"a", "b"} and a last highlight of 1 this returns "b". Once "b" has been removed,
    // index 1 is out of range and the result is a null string, because removal does not reset the
    // highlight.
    QString selectedImagePath() const override
    {
        return hilited.empty() || hilited.back() < 0 || hilited.back() >= paths.size() ? QString()
                                                                                       : paths[hilited.back()];
    }
    void setHilitedIndex(std::int32_t index) override { hilited.push_back(index); }
    // A path that is not in the list gives -1, which setHilitedIndex() would record as no
    // selection.
    std::int32_t indexAtPath(const QString& path) const override { return std::int32_t(paths.indexOf(path)); }
    // The call is counted even when nothing is highlighted, but an entry leaves the list only if a
    // valid index was highlighted before.
    void removeSelectedImages() override
    {
        ++removedSelected;
        if (!hilited.empty() && hilited.back() >= 0 && hilited.back() < paths.size())
            paths.removeAt(hilited.back());
    }
    void updatePicData(const QString& path, const platform::PicData*) override { updated << path; }
};

struct FakeStatusArea : pictureview::StatusAreaLink {
    QStringList shown;
    void setFilePathText(const QString& path) override { shown << path; }
};

struct FakeAppCore : pictureview::AppCoreServices {
    // Keeps each switch of the main menu in order. An empty history means that the menu was never
    // touched, which is stricter than menuOn() being true.
    std::vector<bool> menu;
    int guidanceChecks = 0;
    bool menuOn() const { return menu.empty() || menu.back(); }
    void mSetMainMenuEnable(bool enable) override { menu.push_back(enable); }
    void mCheckScanGuidance() override { ++guidanceChecks; }
};

struct FakeLaunchController : pictureview::LaunchAPPController {
    std::vector<std::pair<platform::ApplInfo, int>> starts;
    void mStart(pictureview::PicGridModel*, const platform::ApplInfo& info, std::int32_t type) override
    {
        starts.emplace_back(info, type);
    }
};

struct FakeModeController : pictureview::DetailModeController {
    // Set by makeGrid(), so the manager sees the newest grid as the current content view.
    pictureview::PicGridModel* content = nullptr;
    int flushes = 0;
    std::vector<bool> trimming, correcting;
    pictureview::PicGridModel* mGetCurrentContentView() const override { return content; }
    void mAct_FlushCache(QObject*) override { ++flushes; }
    void mSetTrimmingButtonToggle(bool pushed) override { trimming.push_back(pushed); }
    void mSetColorCorrectButtonToggle(bool pushed) override { correcting.push_back(pushed); }
};

struct FakePrintManager : pdfedit::PrintPanelService {
    std::vector<std::pair<QStringList, bool>> panels;
    void openPanelWithFiles(const QStringList& files, bool photo, QWidget*) override
    {
        panels.emplace_back(files, photo);
    }
};

// Prepares a hand-off copy by copying the source into its folder.
struct FakeHandOffFiles : pictureview::HandOffFiles {
    // Must be set before the first hand-off; SetUp points it at the work folder.
    std::filesystem::path folder;
    int written = 0;
    std::vector<std::int32_t> turns;
    bool mSetupAESendFile2(const platform::FSSpec& source, platform::FSSpec& out, const platform::TrimRatio* trim,
        std::int32_t rotateKind, bool, bool, const std::vector<platform::OSType>&) override
    {
        // Packs two arguments into one number: rotateKind 3 gives 3 without a trim and 13 with
        // one.
        turns.push_back(rotateKind + (trim ? 10 : 0));
        // The running number gives each copy its own name while the suffix is kept: a first source
        // a.jpg becomes IMG_1.jpg and a second b.tif becomes IMG_2.tif. This matters because
        // copy_file without options throws when the target exists.
        const auto target = folder / ("IMG_" + std::to_string(++written) + source.path().extension().string());
        std::filesystem::copy_file(source.path(), target);
        out = platform::FSSpec::fromPath(target);
        return true;
    }
};

// The manager with every neighbour recorded, the detail window's delegate,
// and a grid bound to the current list. Message texts are their keys, with
// the arguments of format messages in brackets ("IDS_ERROR7_MSG_4[Viewer]").
class DetailFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These messages take an argument. Their table text is the key followed by [%1], so a test
        // sees both which message was chosen and what was filled in.
        const char* formats[] = {"IDS_ERROR9_MSG_2", "IDS_ERROR9_MSG_4", "IDS_ERROR9_MSG_12", "IDS_ERROR9_MSG_41",
            "IDS_ERROR9_MSG_43", "IDS_ERROR7_MSG_4", "IDS_ERROR7_MSG_30"};
        std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const char* key : formats)
            table += std::string("<key>") + key + "</key><string>" + key + "[%1]</string>\n";
        table += "<key>IDS_CORRECT_MSG_1</key><string>correction</string>\n";
        table += "<key>IDS_DETAIL_PURPOSE_3</key><string>an editor</string>\n</dict>\n</plist>\n";
        m_resources.write("strings/Localizable/t.plist", table);
        // The variable is set and the table file written before the reset, so that texts looked up
        // afterwards come from this folder.
        setenv("ORVELLO_RESOURCE_DIR", m_resources.path().c_str(), 1);
        platform::ResetStringTables();
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);

        pictureview::BrowserServices::install(&browser);
        pictureview::ImageListLink::install(&imageList);
        pictureview::StatusAreaLink::install(&statusArea);
        pictureview::AppCoreServices::install(&appCore);
        pictureview::LaunchAPPController::install(&launch);
        pictureview::DetailModeController::install(&controller);
        pictureview::HandOffFiles::install(&handOff);
        pdfedit::PrintPanelService::install(&print);
        pictureview::PicGridNeighbours::install(&neighbours);
        handOff.folder = m_work.path();

        core::gMFPGlobal.MediaMode = core::kMediaDisk;
        core::gMFPGlobal.thumbnailSizeLevel = 1;
        core::gMFPGlobal.autoSaveDir.pathNSStr = QString::fromStdString((m_work / "save").string());
        m_delegate = std::make_unique<platform::mfpInspektaDelegate>();
        m_delegate->loadWindow();
        manager().setInspektaDelegate(m_delegate.get());
        manager().mRegisterDetailNotifications();
        // Kept so that TearDown can put back the list that was current before makeGrid() changed
        // it.
        m_previousList = platform::Listora::currentListora();
    }

    void TearDown() override
    {
        // Ending the window gives input and the menu back through the browser and the application
        // services, so it comes while these are still installed.
        m_delegate->ending();
        manager().mUnregisterDetailNotifications();
        // The manager outlives the test, so a flag such as mIsWrongDepth would otherwise carry
        // over into the next one.
        manager().detailState() = {};
        manager().setInspektaDelegate(nullptr);
        core::gMFPGlobal.MediaMode = core::kMediaNone;
        core::gMFPGlobal.launcher = nullptr;
        // The current list may point to the list owned by this fixture, which is destroyed soon
        // after TearDown.
        platform::Listora::setCurrentListora(m_previousList);
        pictureview::BrowserServices::install(nullptr);
        pictureview::ImageListLink::install(nullptr);
        pictureview::StatusAreaLink::install(nullptr);
        pictureview::AppCoreServices::install(nullptr);
        pictureview::LaunchAPPController::install(nullptr);
        pictureview::DetailModeController::install(nullptr);
        pictureview::HandOffFiles::install(nullptr);
        pdfedit::PrintPanelService::install(nullptr);
        pictureview::PicGridNeighbours::install(nullptr);
        platform::SetAlertPresenter(nullptr);
        unsetenv("ORVELLO_RESOURCE_DIR");
        platform::ResetStringTables();
    }

    static pictureview::mfpPicViewManage& manager() { return pictureview::mfpPicViewManage::shared(); }

    // A picture file in the work folder: a JPEG, or a 1-bit TIFF.
    QString picture(const std::string& name, QImage::Format format = QImage::Format_RGB32)
    {
        const auto path = QString::fromStdString((m_work / name).string());
        QImage image(64, 48, format);
        image.fill(0);
        // JPEG cannot hold 1-bit pictures, so these go to TIFF. The format is named in the save
        // call, so the suffix of the file name does not decide it.
        const bool tiff = format == QImage::Format_Mono;
        // The function returns a value, so a fatal ASSERT cannot be used here; a failed save marks
        // the test as failed but lets it go on.
        EXPECT_TRUE(image.save(path, tiff ? "TIFF" : "JPEG"));
        return path;
    }
    // Writes the bytes as they are, which is how the tests get broken pictures and bare PDF
    // headers.
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(m_work.write(name, bytes).string());
    }

    // A grid of records for `paths`, current, with its row table.
    void makeGrid(const QStringList& paths)
    {
        platform::OSErr error = 0;
        list = std::make_unique<platform::Listora>(std::int32_t(paths.size()), &error, nullptr);
        grid = std::make_unique<pictureview::PicGridModel>(window);
        grid->setNeighbours(&neighbours);
        grid->initWithFrame(QRectF(0, 0, 500, 400));
        grid->mSetListora(list.get());
        // The paths and file specs go in before the row table is built from the same records.
        for (int i = 0; i < paths.size(); ++i) {
            record(i).pathNSStr = paths[i];
            record(i).fileSpec = platform::FSSpec::fromPath(paths[i]);
        }
        grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
        // The list and the grid are tied both ways, and the list is made current because the
        // manager can be called without a grid.
        list->setParentView(grid.get());
        platform::Listora::setCurrentListora(list.get());
        controller.content = grid.get();
    }
    // There is no range check, so the index must be below the number of items, and makeGrid() must
    // have run first.
    platform::PicData& record(int i) { return list->getPicDataH()[i]; }
    void checkAll()
    {
        for (int i = 0; i < list->numOfItems(); ++i)
            record(i).checked = 1;
    }

    // The alerts so far as (level, message).
    std::vector<std::pair<int, QString>> alerts() const
    {
        std::vector<std::pair<int, QString>> out;
        for (const auto& request : m_alerts->shown())
            out.emplace_back(request.level, request.message);
        return out;
    }
    // Gives a null string when no alert was shown.
    QString lastAlert() const
    {
        const auto shown = m_alerts->shown();
        return shown.empty() ? QString() : shown.back().message;
    }
    static void post(const QString& name, const QVariantMap& info)
    {
        platform::NotificationCenter::defaultCenter().post(name, nullptr, info);
    }
    // An invalid item leaves "ItemID" out altogether, so a test can post a notification that lacks
    // the key: info(QVariant()) holds just "IsSltView".
    static QVariantMap info(const QVariant& item, bool sltView = false)
    {
        QVariantMap map {{"IsSltView", sltView}};
        if (item.isValid())
            map.insert("ItemID", item);
        return map;
    }

    FakeBrowser browser;
    FakeImageList imageList;
    FakeStatusArea statusArea;
    FakeAppCore appCore;
    FakeLaunchController launch;
    FakeModeController controller;
    FakePrintManager print;
    FakeHandOffFiles handOff;
    orvello::test::RecordingNeighbours neighbours;
    // The grid is declared after the list and the window it works on. Members are destroyed in
    // reverse order, so the grid goes before both of them.
    std::unique_ptr<platform::Listora> list;
    GridWindowStandIn window;
    std::unique_ptr<pictureview::PicGridModel> grid;
    TempDir m_work;
    std::unique_ptr<platform::mfpInspektaDelegate> m_delegate;

private:
    TempDir m_resources;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    platform::Listora* m_previousList = nullptr;
};

} // namespace orvello::test
