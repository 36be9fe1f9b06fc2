#pragma once

#include "DialogsFixture.h"

#include "dialogs/StripClock.h"
#include "platform/listora/Listora.h"

#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialogs {
class mfpSavePDFDlog;
class mfpSavePDFPreviewController;
} // namespace dialogs

// The loading clock driven by hand: each tick() fires the strip's timer
// once and performs the loads it scheduled.
class DrivenClock final : public dialogs::StripClock {
public:
    bool modal = true;

    void start(std::function<void()> tick) override { m_tick = std::move(tick); }
    void stop() override { m_tick = nullptr; }
    bool isRunning() const override { return bool(m_tick); }
    void defer(QObject*, std::function<void()> work) override { m_deferred.push_back(std::move(work)); }
    bool modalPanelRunning() const override { return modal; }

    // One tick; the loads it schedules are performed unless held back.
    void tick(bool perform = true)
    {
        if (m_tick)
            m_tick();
        if (perform)
            performDeferred();
    }
    void performDeferred()
    {
        while (!m_deferred.empty()) {
            auto work = std::move(m_deferred.front());
            m_deferred.pop_front();
            work();
        }
    }

private:
    std::function<void()> m_tick;
    std::deque<std::function<void()>> m_deferred;
};

// The save dialogs' fixture with a current picture list of real pictures,
// the save-as-PDF dialog on a scripted panel, a driven clock and a scripted
// message panel.
class PageStripFixture : public DialogsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A JPEG of `width` × `height` in the fixture's folder.
    QString picture(const std::string& name, int width = 300, int height = 200);
    // A PDF the program wrote, of `pages` pages.
    QString familyPdf(const std::string& name, int pages);
    // Records for `paths`, checked where `checked` says (all when empty).
    void setPictures(const QStringList& paths, const std::vector<bool>& checked = {});

    dialogs::mfpSavePDFDlog& dialog();
    dialogs::mfpSavePDFPreviewController& strip();
    // Prepares the dialog and builds its strip as mStartDialog does, without running it.
    void prepare(bool noMultiPDF, const QString& folder = {});
    // Chooses the kind of pop-up item `index` as the user would.
    void choose(int index);
    // The names the labels show.
    QStringList labels();

    ScriptedHost* host = nullptr;
    DrivenClock* clock = nullptr;
    std::deque<int> messageAnswers; // the explanation panel's answers (1 OK), then 1
    QStringList messagesShown;
    std::unique_ptr<platform::Listora> list;
    platform::Listora* previousList = nullptr;
};
