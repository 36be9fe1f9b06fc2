/*
 * Sets up a correction run without a correction window: a controller joined to an engine that
 * records its start and to neighbours the test controls. A test writes pictures into a temporary
 * directory, makes them the current list and calls start, which returns the function table the
 * engine was handed. The test then calls that table as the engine would. The preferences live in
 * the same directory, so saved settings stay inside one test.
 */
#pragma once

#include "EngineCalls.h"
#include "pdfedit/mendora/MendoraControler.h"
#include "pdfedit/mendora/MendoraEngine.h"
#include "pdfedit/mendora/MendoraNeighbours.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/listora/Listora.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"

#include <QImage>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace orvello::test {

// Stands for the correction window: keeps what a start hands it.
class RecordingEngine : public pdfedit::MendoraEngine {
public:
    // Returns at once instead of running a window, so the run stays open until the test calls
    // imageProcessEnd through the table.
    int32_t imageProcessStartUp(
        void* startOwner, const int32_t startRect[4], const MDAPIFuncList* startTable, int32_t /*flags*/) override
    {
        ++starts;
        owner = startOwner;
        // The array belongs to the caller, so its four values are copied rather than the pointer
        // kept.
        std::copy(startRect, startRect + 4, rect.begin());
        table = startTable;
        return 0;
    }
    int starts = 0;
    void* owner = nullptr;
    std::array<int32_t, 4> rect {};
    const MDAPIFuncList* table = nullptr;
};

// The picture view's own availability rule; the tray's selection as the test sets it.
class TrayNeighbours : public pdfedit::MendoraNeighbours {
public:
    bool isColorCorrectAvailableByPicData(platform::PicData& record) override
    {
        return pictureview::mfpPicViewManage::shared().isColorCorrectAvailableByPicData(&record);
    }
    QString selectedTrayPicture() const override { return tray; }
    QString tray;
};

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable is set before the reset, so that the preference manager made next looks in
        // the temporary directory.
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        platform::PreferenceManager::resetSharedManager();
        controller = std::make_unique<pdfedit::MendoraControler>(engine, neighbours);
    }
    void TearDown() override
    {
        // The controller goes first, while the engine and neighbours it was built on still exist.
        // The current list is cleared next, since it points at m_list, which goes with the
        // fixture.
        controller.reset();
        platform::Listora::setCurrentListora(nullptr);
        platform::PreferenceManager::resetSharedManager();
    }

    std::filesystem::path path(const std::string& name) const { return m_dir / name; }
    QString qpath(const std::string& name) const { return QString::fromStdString(path(name).string()); }

    // A picture file of `size`, filled with `colour`, in the format its extension names.
    QString picture(const std::string& name, QImage::Format format = QImage::Format_RGB32, QSize size = {40, 30},
        QColor colour = QColor(200, 120, 40))
    {
        // The name may contain a folder, such as "out-0/photo.tif".
        std::filesystem::create_directories(path(name).parent_path());
        QImage image(size, format);
        // An 8-bit grey image is filled by raw pixel value, so the red part of the colour serves
        // as the grey level.
        if (format == QImage::Format_Grayscale8)
            image.fill(colour.red());
        else
            image.fill(colour);
        EXPECT_TRUE(image.save(qpath(name)));
        return qpath(name);
    }
    QString file(const std::string& name, const std::string& bytes) const
    {
        return QString::fromStdString(m_dir.write(name, bytes).string());
    }

    // The current list with these files; `checked` marks the checked ones.
    void makeList(const QStringList& paths, const std::vector<int>& checked)
    {
        m_list = std::make_unique<platform::Listora>(0, nullptr, nullptr);
        for (int i = 0; i < paths.size(); ++i) {
            platform::PicData record;
            record.pathNSStr = paths[i];
            record.fileSpec = platform::FileRef::fromPath(paths[i]);
            // `checked` holds positions in `paths`: {0, 2} checks the first and third record.
            record.checked = std::find(checked.begin(), checked.end(), i) != checked.end() ? 1 : 0;
            m_list->addData(record);
        }
        platform::Listora::setCurrentListora(m_list.get());
    }

    // With true the run takes the checked pictures of the list, with false the tray's selected
    // one. The result is null as long as the engine has not been started.
    const MDAPIFuncList* start(bool taskButton = true)
    {
        controller->mendoraAction(taskButton);
        return engine.table;
    }

    TempDir m_dir;
    std::unique_ptr<platform::Listora> m_list;
    RecordingEngine engine;
    TrayNeighbours neighbours;
    std::unique_ptr<pdfedit::MendoraControler> controller;
};

} // namespace orvello::test
