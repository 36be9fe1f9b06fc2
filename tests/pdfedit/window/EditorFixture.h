// An editor window on real pictures and PDFs, with alerts and the save
// dialog answered by the test and the program's own PDF writer.
#pragma once

#include "core/settings/MFPGlobal.h"
#include "dialogs/DialogHost.h"
#include "pdfedit/grid/PageFixtures.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "pdfedit/window/MFPPDFEditTabView.h"
#include "pdfedit/window/MFPPDFSaveControl.h"
#include "pdfedit/window/PDFEditNeighbours.h"
#include "pdfedit/window/PDFEditorWindow.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/ImageCustomButton.h"

#include <deque>
#include <functional>

namespace pdfedit::test {

// Plays the user of the save dialog: each run performs the next script.
class ScriptedSaveHost final : public dialogs::DialogHost {
public:
    // Used from the front, one script for each run. With none left, a run returns 0 at once and
    // does not wait.
    std::deque<std::function<void()>> runs;
    // -1 means that nothing has stopped the current run; runModal sets it back before each script
    // so that an old code cannot leak into the next run.
    int lastStop = -1;
    int runCount = 0;

    int runModal(QWidget*) override
    {
        ++runCount;
        lastStop = -1;
        if (!runs.empty()) {
            // Taken out of the queue before it is called, so a script may itself add further runs.
            const auto script = std::move(runs.front());
            runs.pop_front();
            script();
        }
        // A script that never stops the dialog gives 0, the same result as a run without a script.
        return lastStop < 0 ? 0 : lastStop;
    }
    void stopModal(int code) override { lastStop = code; }
    void refresh() override { }
    QWidget* window() const override { return nullptr; }
    QString chooseFolder(const QString&) override { return {}; }
    QString chooseFile(const QString&) override { return {}; }
};

class AnsweringNeighbours final : public PDFEditNeighbours {
public:
    bool pdfHighCompressionAvailable(const QString&) const override { return true; }
    bool resolutionAvailable(const QString&) const override { return true; }
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are shared by the whole process, so a copy is kept and TearDown puts it back
        // after the test has changed the view mode.
        m_savedGlobal = core::gMFPGlobal;
        core::gMFPGlobal.lastPDFEditViewMode = 0;
        // Set before the shared manager is reset, so that one made afterwards finds the test's own
        // directory in the environment.
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        platform::PreferenceManager::resetSharedManager();
        platform::SetAlertPresenter(m_alerts);
        auto host = std::make_unique<ScriptedSaveHost>();
        // Taken before the move, which leaves `host` empty. The save control owns the object from
        // then on.
        m_saveHost = host.get();
        m_saveControl.setHost(std::move(host));
        m_editor = std::make_unique<PDFEditorWindow>(
            m_neighbours,
            [this](const QString& path, const QVariantList& pages, const PDFWriterOptions& options) {
                // Counted before the hook and the real writing, so a call whose writing fails is
                // counted too. The hook runs when no output has been written by this call yet,
                // which lets a test change conditions at that moment.
                ++m_writerCalls;
                m_writerOptions = options;
                if (beforeWriting)
                    beforeWriting();
                return platform::FoliaUtility::SavePDF(
                    path, pages, options.quality, options.correction, options.searchable, options.regCode);
            },
            m_saveControl);
    }
    void TearDown() override
    {
        // The editor goes first, while the presenter and the globals it may still use are in
        // place.
        m_editor.reset();
        platform::SetAlertPresenter(nullptr);
        core::gMFPGlobal = m_savedGlobal;
        // Drops the manager that belonged to this test's directory, so the next test does not
        // inherit it.
        platform::PreferenceManager::resetSharedManager();
    }

    PDFEditorWindow& editor() { return *m_editor; }
    // Looked up on each call because the two view modes have their own grids. A reference kept
    // across a mode switch would point at the grid that is no longer shown.
    QECImagePageTableView& currentGrid() { return *editor().tabView()->currentPageView(); }
    bool enabled(EditButton button) { return editor().button(button)->isEnabled(); }
    // Calls the action directly and does not ask whether the button is enabled, so tests can also
    // try a button that is off.
    void press(EditButton button) { editor().buttonAction(button); }
    // A click on page `index` alone.
    void selectOnly(int index)
    {
        // Clears first, so that no earlier selection stays beside the new page.
        currentGrid().unselectAll();
        currentGrid().selectCellAtIndex(index);
    }

    // "1 2 -1": the page numbers in the shown grid's order.
    std::string pageNumbers()
    {
        std::string numbers;
        for (const auto& page : currentGrid().imagePages())
            numbers += (numbers.empty() ? "" : " ") + std::to_string(page->pageNo());
        return numbers;
    }
    std::vector<QString> pagePaths()
    {
        std::vector<QString> paths;
        for (const auto& page : currentGrid().imagePages())
            paths.push_back(page->path());
        return paths;
    }
    QStringList alertMessages() const
    {
        QStringList texts;
        for (const auto& request : m_alerts->shown())
            texts.push_back(request.message);
        return texts;
    }
    // The save dialog's next run presses OK (after `before`, when given).
    void answerSaveDialog(std::function<void(MFPPDFSaveControl&)> before = {})
    {
        // Only queues the script; it runs when the dialog next opens. `before` is copied into it,
        // so the caller may pass a temporary.
        m_saveHost->runs.push_back([this, before] {
            if (before)
                before(m_saveControl);
            m_saveControl.act_Ok();
        });
    }
    bool waitForSave()
    {
        // Keeps handling events while it waits, and returns false if the save is still going after
        // 30 seconds.
        return QTest::qWaitFor([this] { return !editor().isSaving(); }, 30000);
    }

    orvello::test::TempDir m_dir;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    MFPPDFSaveControl m_saveControl;
    ScriptedSaveHost* m_saveHost = nullptr;
    AnsweringNeighbours m_neighbours;
    int m_writerCalls = 0;
    PDFWriterOptions m_writerOptions;
    std::function<void()> beforeWriting;

private:
    core::MFPGlobal m_savedGlobal;
    // Declared last, so it is destroyed before the neighbours and the save control it was built
    // with, even if TearDown has not reset it.
    std::unique_ptr<PDFEditorWindow> m_editor;
};

} // namespace pdfedit::test
