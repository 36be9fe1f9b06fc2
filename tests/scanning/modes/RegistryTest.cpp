/*
 * Checks how the scanning controllers work together through the static side of their base class:
 * the registry, the broadcasts, the shared picture list and the page buffers. The fixture
 * registers two recording controllers, book before film, and a test may add an unregistered
 * outsider. Static calls name a sender, and the hooks that result are written to one common log,
 * which shows who was told what and in which order. TearDown destroys the controllers and expects
 * the registry and the shared list to be gone with them.
 */
#include "ScanModeStandIn.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "platform/listora/Listora.h"
#include "scanning/modes/mfpPicViewControlScan.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using scanning::modes::mfpPicViewControlScan;

// A scanning controller that records the hooks it receives.
class RecordingController final : public mfpPicViewControlScan {
public:
    // The scroll view belongs to the panel, which deletes it, and the controller merely points at
    // the view inside. The panel must therefore outlive the controller.
    RecordingController(QWidget* panel, const QString& name)
        : mfpPicViewControlScan(standIn().neighbours())
        , m_name(name)
    {
        auto* scroll = new pictureview::mfpPicScrollView(panel);
        mContentView = scroll->picView();
        mContentViewCurrent = mContentView;
    }
    void setHasImage(bool has) { mHasImage = has; }
    // Each hook writes a different text, so the log tells the sender's own version of an event
    // from the one meant for the other controllers. For example, a page sent by film gives "film:
    // own page" and "book: other page".
    void mSetScannedImage(const QImage*, std::int32_t, const platform::FSSpec&) override { note("own page"); }
    void mSetDeactiveScannedImage(const QImage*, std::int32_t, const platform::FSSpec&) override { note("other page"); }
    void mAfterLaunchingRaxel(int code, const std::int32_t*) override { note(QStringLiteral("own end %1").arg(code)); }
    void mSetImageAfterLaunchingRaxel(int code) override { note(QStringLiteral("other end %1").arg(code)); }
    void pageReady(const platform::FSSpec&, std::int32_t) override { note("page ready"); }
    void thumbnailArrived(const platform::FSSpec&, const QImage&) override { note("thumbnail"); }
    void mSimpleReturnBeforeScan() override { note("simple return"); }
    void mReturnBeforeScan() override { note("return"); }
    void mDeactiveModeStart() override { note("other mode"); }
    void mDeactiveScanStart() override { note("other scan"); }

    // Shared by all controllers, because the order between them is part of what is tested. It
    // survives from one test to the next and has to be cleared before use.
    static QStringList log;

private:
    // The registry asks nothing of the neighbours.
    static scanning::modes::ScanModeStandIn& standIn()
    {
        static scanning::modes::ScanModeAnswers none;
        static scanning::modes::ScanModeStandIn shared {none};
        return shared;
    }
    void note(const QString& what) { log << m_name + ": " + what; }
    QString m_name;
};

QStringList RecordingController::log;

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordingController::log.clear();
        book = std::make_unique<RecordingController>(&panel, "book");
        film = std::make_unique<RecordingController>(&panel, "film");
        // The broadcast cases depend on this order: where both controllers get the same kind of
        // hook, book is logged before film.
        mfpPicViewControlScan::mRegisterController(book.get());
        mfpPicViewControlScan::mRegisterController(film.get());
    }
    void TearDown() override
    {
        // No explicit unregistering happens here, so the checks below prove that destroying a
        // controller takes it out of the registry. They also cover the shared list, which some
        // tests leave in place.
        outsider.reset();
        film.reset();
        book.reset();
        EXPECT_TRUE(mfpPicViewControlScan::controllers().empty());
        EXPECT_EQ(mfpPicViewControlScan::sharedListora(), nullptr);
    }

    QWidget panel;
    std::unique_ptr<RecordingController> book, film, outsider;
};

TEST_F(Registry, BroadcastsReachSenderAndOthersInRegistrationOrder)
{
    // Built like the others but not registered, to show which broadcasts still reach a sender the
    // registry does not know.
    outsider = std::make_unique<RecordingController>(&panel, "outsider");
    struct Case {
        std::function<void()> send;
        QStringList expected;
    };
    const platform::FSSpec page;
    // For a page the sender comes first and the others follow. For a return the others come first
    // and the sender last, and without a sender everyone registered gets the simple form. The two
    // start broadcasts leave the sender out.
    const std::vector<Case> cases = {
        {[&] { mfpPicViewControlScan::mSetScannedImage(nullptr, 0, page, film.get()); },
            {"film: own page", "book: other page"}},
        {[&] { mfpPicViewControlScan::mSetScannedImage(nullptr, 0, page, outsider.get()); },
            {"outsider: own page", "book: other page", "film: other page"}},
        {[&] { mfpPicViewControlScan::mAfterLaunchingRaxel(5, nullptr, book.get()); },
            {"book: own end 5", "film: other end 5"}},
        // A sender outside the registry gets nothing; every registered one takes over.
        {[&] { mfpPicViewControlScan::mAfterLaunchingRaxel(0, nullptr, outsider.get()); },
            {"book: other end 0", "film: other end 0"}},
        {[&] { mfpPicViewControlScan::mReturnBeforeScan(book.get()); }, {"film: simple return", "book: return"}},
        {[&] { mfpPicViewControlScan::mReturnBeforeScan(nullptr); }, {"book: simple return", "film: simple return"}},
        {[&] { mfpPicViewControlScan::mReturnBeforeScan(outsider.get()); },
            {"book: simple return", "film: simple return", "outsider: return"}},
        {[&] { mfpPicViewControlScan::mDeactiveModeStart(book.get()); }, {"film: other mode"}},
        {[&] { mfpPicViewControlScan::mDeactiveScanStart(film.get()); }, {"book: other scan"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Clears what the previous case logged, so each expected list holds the hooks of one send.
        RecordingController::log.clear();
        cases[i].send();
        EXPECT_EQ(RecordingController::log, cases[i].expected) << "case " << i;
    }
}

TEST_F(Registry, BothGridsShareOneNewListAndReleaseIt)
{
    mfpPicViewControlScan::mInitPicData(1, nullptr, 0, book.get());
    platform::Listora* shared = mfpPicViewControlScan::sharedListora();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(book->mGetContentView()->model().mGetListora(), shared);
    EXPECT_EQ(film->mGetContentView()->model().mGetListora(), shared);

    // The second call comes from the other controller. Book is compared with the list shared now,
    // not with the pointer saved above, because that one may no longer be valid.
    mfpPicViewControlScan::mInitPicData(2, nullptr, 0, film.get());
    EXPECT_EQ(book->mGetContentView()->model().mGetListora(), mfpPicViewControlScan::sharedListora());

    mfpPicViewControlScan::mReleaseListora();
    EXPECT_EQ(mfpPicViewControlScan::sharedListora(), nullptr);
    EXPECT_EQ(book->mGetContentView()->model().mGetListora(), nullptr);
    EXPECT_EQ(film->mGetContentView()->model().mGetListora(), nullptr);

    // Without a shared list, releasing leaves the grids as they are.
    platform::OSErr error = platform::noErr;
    // A list on the stack that is set in book's grid alone, so it is not the shared one.
    platform::Listora own(0, &error, nullptr);
    book->mGetContentView()->model().mSetListora(&own);
    mfpPicViewControlScan::mReleaseListora();
    EXPECT_EQ(book->mGetContentView()->model().mGetListora(), &own);
    // The list is destroyed at the end of this test, before TearDown destroys the controller, so
    // the grid must let go of it first.
    book->mGetContentView()->model().mSetListora(nullptr);
}

TEST_F(Registry, UnsavedPagesCountOnlyForAControllerWithResults)
{
    mfpPicViewControlScan::mInitPicData(1, nullptr, 0, book.get());
    // The page goes in through book's grid but lands in the shared list. Book still reports
    // nothing unsaved because its image flag is off, while film, with the flag on, sees the same
    // page as unsaved.
    book->mGetContentView()->model().mAddScanningImage(QImage(), 0);
    EXPECT_FALSE(book->mHasUnsavedImages());
    film->setHasImage(true);
    EXPECT_TRUE(film->mHasUnsavedImages());
    platform::Listora* shared = mfpPicViewControlScan::sharedListora();
    // There is just one page, so marking the first record as saved leaves nothing unsaved for
    // film.
    shared->getPicDataH()[0].saved = 1;
    EXPECT_FALSE(film->mHasUnsavedImages());
}

TEST_F(Registry, PageBufferStopsAtItsLimit)
{
    // Offers five files more than the buffer holds. The extra ones must be dropped without moving
    // the count past the limit.
    for (int i = 0; i < mfpPicViewControlScan::kMaxScanedFiles + 5; ++i)
        book->mAddScanedFilesToBuffer(platform::FSSpec {});
    EXPECT_EQ(book->mGetNumScanedFiles(), mfpPicViewControlScan::kMaxScanedFiles);
    mfpPicViewControlScan::mClearScanedFilesOfAll();
    EXPECT_EQ(book->mGetNumScanedFiles(), 0);
}

} // namespace
