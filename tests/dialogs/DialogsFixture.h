#pragma once

#include "core/settings/MFPGlobal.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PictureViewDialogs.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/kickora/Kickora.h"

#include "platform/kickora/ApplicationsFixture.h"
#include "support/TempDir.h"

#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Plays the user of one panel: each modal run performs the next queued
// script; the open panels answer from queues.
class ScriptedHost final : public dialogs::DialogHost {
public:
    std::deque<std::function<void()>> runs;
    std::deque<QString> folders;
    std::deque<QString> files;
    QStringList fileStarts; // the folder each file chooser opened in
    int lastStop = -1; // the code of the last stopModal, -1 none
    int runCount = 0;
    int focusCount = 0;
    QWidget* lastParent = nullptr;

    int runModal(QWidget* parent) override;
    void stopModal(int code) override { lastStop = code; }
    void refresh() override { }
    void focusNameField() override { ++focusCount; }
    QWidget* window() const override { return nullptr; }
    QString chooseFolder(const QString& start) override;
    QString chooseFile(const QString& start) override;
};

// A private desktop and settings folder, the shared dialogs with scripted
// panels, and alerts answered without a display.
class DialogsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class Dialog> ScriptedHost& scripted(Dialog& dialog)
    {
        auto host = std::make_unique<ScriptedHost>();
        ScriptedHost& reference = *host;
        dialog.setHost(std::move(host));
        return reference;
    }

    QString root() const { return QString::fromStdString(home.path().string()); }
    QString path(const std::string& name) const { return QString::fromStdString((home / name).string()); }
    // A folder made under the fixture whose absolute path takes exactly `bytes` bytes.
    QString folderOfLength(int bytes) const;
    // The messages shown so far, resolved, with their levels.
    std::vector<std::pair<int, QString>> shownAlerts() const;
    static QString text(const char* key);

    orvello::test::ApplicationsFixture desktop;
    orvello::test::TempDir home;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
    std::unique_ptr<platform::Kickora> launcher;
    std::unique_ptr<QObject> owner;
    // The picture view's own dialogs, as the program makes them.
    std::unique_ptr<dialogs::PictureViewDialogs> pictureViewDialogs;

private:
    core::MFPGlobal m_savedGlobal;
    QByteArray m_savedHome;
};
