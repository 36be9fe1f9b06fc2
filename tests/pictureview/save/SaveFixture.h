#pragma once

#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "pictureview/save/SaveDialogs.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/listora/Listora.h"
#include "support/TempDir.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvello::test {

// A picture view over real picture files in a temporary folder, a save
// engine whose outside hooks record what they were asked, scripted alerts
// and string tables without texts (every message shows its key).
class SaveFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir(const std::string& name) const { return m_root / name; }
    QString qdir(const std::string& name) const { return QString::fromStdString(dir(name).string()); }

    // Writes a picture of `width` x `height` (format by the extension) into "src".
    QString picture(const std::string& name, int width, int height, Qt::GlobalColor color = Qt::red);
    void write(const std::string& name, const std::string& bytes) const { m_root.write(name, bytes); }
    // Adds a record for `path` to the view's list, checked or not; answers its index.
    int add(const QString& path, bool checked = true);
    // Ticks the queue until the run ends (at most `limit` ticks); answers the ticks taken.
    int runQueue(int limit = 100);

    // Message keys of the alerts shown so far.
    QStringList alertKeys() const;

    // The after-save dialog shown: (message, OK title).
    struct Shown {
        QString message;
        QString ok;
    };
    struct HistoryEntry {
        QString path;
        QString type;
        QString source;
    };

    // Scripts the save dialog to answer OK with `kind` into `folder` under `name`.
    void answerSaveDialog(std::int32_t kind, const QString& folder, const QString& name = QStringLiteral("IMG"));
    void answerPDFDialog(std::int32_t kind, const QString& folder, const QString& name = QStringLiteral("IMG"));

    TempDir m_root;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    std::unique_ptr<platform::Listora> m_list;
    pictureview::PicGridWithoutWindow m_window;
    pictureview::PicGridModel m_view {m_window};
    pictureview::save::SaveEngine m_engine;
    std::vector<Shown> m_dialogs;
    std::vector<HistoryEntry> m_history;
    QStringList m_revealed;
    QStringList m_folderViews;
};

QImage readImage(const QString& path);
std::string bytesOf(const QString& path);

} // namespace orvello::test
