// The film journey: on a model that scans film instead of feeding paper,
// the main menu's film button opens the browser in the film mode, whose
// panel, settings dialog, strip and grid are the program's own, all driven
// through their widgets. SANE's test device has no film source, so it scans
// from its flatbed, as a film unit without film in it would.
#include "JourneySupport.h"
#include "RewrittenModels.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "scanning/modes/mfpPicViewControl_FILM.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>

namespace journey {
namespace {

using scanning::modes::mfpPicViewControl_FILM;

constexpr int kFilmScanMode = 2;
constexpr int kFirstResolution = 300;
constexpr int kChosenResolution = 150;

// The program's resources with the test scanner's model scanning film
// (positive, negative, slides) instead of feeding paper, while this lives.
class ModelWithFilm : public RewrittenModels {
public:
    explicit ModelWithFilm(const fs::path& folder)
        : RewrittenModels(folder, [](const QString& modelFile, QVariantMap& model) {
            if (modelFile == QLatin1String("TamixTestScanner.plist"))
                scanFilm(model);
        })
    {
    }

private:
    static void scanFilm(QVariantMap& model)
    {
        model.insert(QStringLiteral("ScanModes"), QVariantList {0, kFilmScanMode});
        QVariantMap lists = model.value(QStringLiteral("Lists")).toMap();
        const auto choice = [](int defaultValue, const QVariantList& list) {
            return QVariantMap {{QStringLiteral("Default"), defaultValue}, {QStringLiteral("List"), list}};
        };
        addList(lists, QStringLiteral("Types"), QStringLiteral("2/*/*"), choice(2, {2, 3, 4}));
        addList(lists, QStringLiteral("Sizes"), QStringLiteral("2/*/*/*"), choice(0, {0}));
        addList(lists, QStringLiteral("Resolutions"), QStringLiteral("2/*/*/*"),
            choice(kFirstResolution, {kChosenResolution, kFirstResolution}));
        model.insert(QStringLiteral("Lists"), lists);
    }

    static void addList(QVariantMap& lists, const QString& name, const QString& key, const QVariantMap& choice)
    {
        QVariantMap list = lists.value(name).toMap();
        list.insert(key, choice);
        lists.insert(name, list);
    }
};

mfpPicViewControl_FILM* filmMode()
{
    return dynamic_cast<mfpPicViewControl_FILM*>(pictureview::mfpPicViewManage::shared().mGetViewController(2));
}

class FilmJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        m_model = std::make_unique<ModelWithFilm>(home() / "resources");
        m_alerts = showAlertsAsWindows();
        answerModals([this](QWidget* window) { return answer(window); });
    }

    void TearDown() override
    {
        m_alerts.reset();
        m_model.reset();
    }

    // The film settings dialog takes the resolution asked for; the question
    // whether unsaved pages may go is answered OK.
    bool answer(QWidget* window)
    {
        if (answersUnsavedPagesQuestion(window))
            return true;
        if (m_resolution > 0 && chooseResolutionAndAccept(window, m_resolution)) {
            m_resolution = 0;
            return true;
        }
        return false;
    }

    int m_resolution = 0;

private:
    std::unique_ptr<ModelWithFilm> m_model;
    std::shared_ptr<void> m_alerts;
};

TEST_F(FilmJourney, AFilmPageArrivesInGridAndStripAfterTheSettingsDialogAndClearTakesItAway)
{
    QString page;
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        // Flatbed first, film second on a model without a feeder.
        userClick(menu->oScanButtons[1]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        EXPECT_EQ(core::gMFPGlobal.MediaMode, core::kMediaFilm);
        mfpPicViewControl_FILM* film = filmMode();
        ASSERT_NE(film, nullptr);

        // The scan panel in the film layout, showing the film's size and resolution.
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->scanViewMode(), 1);
        EXPECT_EQ(panel->sizeString()->text(), platform::LocalizedString(QStringLiteral("IDS_FILM1_MSG_51")));
        EXPECT_EQ(panel->resoString()->text(), core::mfp_Util_MakeResolutionTitle(kFirstResolution));
        EXPECT_FALSE(panel->clearButton()->isEnabled());

        // Setup: the film settings dialog, whose resolution the panel then shows.
        m_resolution = kChosenResolution;
        userClick(panel->setupButton());
        ASSERT_TRUE(waitUntil([this] { return m_resolution == 0; }, 10000)) << "the film settings dialog came";
        EXPECT_TRUE(waitUntil(
            [&] { return panel->resoString()->text() == core::mfp_Util_MakeResolutionTitle(kChosenResolution); }, 3000))
            << panel->resoString()->text().toStdString();

        // Scan: the page in the film grid and in the strip, Clear on.
        userClick(panel->scanButton());
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_TRUE(waitUntil(
            [&] {
                return strip && strip->imageCount() == 1 && film->gridItemCount() == 1 && !film->mGetNowScanning() &&
                    panel->scanButton()->isEnabled();
            },
            60000))
            << "strip " << (strip ? strip->imageCount() : -1) << " grid " << film->gridItemCount();
        EXPECT_TRUE(panel->clearButton()->isEnabled());
        platform::Listora* list = film->mGetContentView()->model().mGetListora();
        ASSERT_NE(list, nullptr);
        page = list->path(0);
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();

        // Clear, after the question about the unsaved page: grid and strip empty.
        userClick(panel->clearButton());
        EXPECT_TRUE(waitUntil([&] { return film->gridItemCount() == 0 && strip->imageCount() == 0; }, 10000))
            << "strip " << strip->imageCount() << " grid " << film->gridItemCount();
        EXPECT_FALSE(panel->clearButton()->isEnabled());
    });
    EXPECT_TRUE(m_modals.filter(platform::LocalizedString(QStringLiteral("IDS_ERROR2_MSG_5"))).size() == 1)
        << m_modals.join('\n').toStdString();
}

} // namespace
} // namespace journey
