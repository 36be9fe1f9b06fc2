/*
 * Checks the detail window from the inside out: the mapping of trim frames between the upright and
 * the stored picture, then the model that steps through a Listora and edits its records, then the
 * window itself, driven through mfpInspektaDelegate on real files. Posted records the
 * notifications along the way, so tests compare their order and contents. The delegate takes its
 * list from the global current Listora, so window tests set that first and put the previous one
 * back afterwards. Showing loads a small picture, and idle() then brings in the full one.
 */
#include "platform/inspekta/DetailWindow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/DetailWindowModel.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using orvello::test::TempDir;
using platform::DetailWindowModel;
using platform::Listora;
using platform::Notification;
using platform::PicData;
using platform::TrimRatio;

namespace {

// Every detail-window notification posted while it lives.
struct Posted {
    Posted()
    {
        m_id =
            platform::NotificationCenter::defaultCenter().addObserver(this, {}, nullptr, [this](const Notification& n) {
                // The second name starts with MPF, not MFP, so the prefix test alone would miss
                // it.
                if (n.name.startsWith("MFPDetail") || n.name == "MPFDetailInvalidImage")
                    all.push_back(n);
            });
    }
    // The callback holds a pointer to this object, so it must be gone from the center before the
    // object is.
    ~Posted() { platform::NotificationCenter::defaultCenter().removeObserver(m_id); }
    QStringList names() const
    {
        QStringList out;
        for (const auto& n : all)
            out << n.name;
        return out;
    }
    std::vector<Notification> all;

private:
    platform::NotificationCenter::ObserverId m_id;
};

std::unique_ptr<Listora> MakeList(int count)
{
    platform::OSErr error = 0;
    auto list = std::make_unique<Listora>(count, &error, nullptr);
    return list;
}

// Compares with a tolerance because the ratios pass through both float and double arithmetic.
void ExpectTrim(const TrimRatio& got, const TrimRatio& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.width, want.width, 1e-6);
    EXPECT_NEAR(got.height, want.height, 1e-6);
}

} // namespace

// The top-left quarter of the upright picture, as the stored picture holds it.
struct OrientationCase {
    int orientation;
    TrimRatio stored;
};

// The instantiated tests are registered as Orientations/TrimInStoredPicture, so the plain TEST of
// the same name further down doesn't clash with them.
class TrimInStoredPicture : public ::testing::TestWithParam<OrientationCase> { };

TEST_P(TrimInStoredPicture, FrameOnTheUprightPictureMapsToTheStoredOne)
{
    const auto& c = GetParam();
    // Half the width but a quarter of the height: the unequal sides reveal a mapping that fails to
    // swap them for orientations 5 to 8.
    const QRectF shown(0, 0, 0.5, 0.25);
    ExpectTrim(platform::StoredTrimFromShown(shown, c.orientation), c.stored);
    const QRectF back = platform::ShownFromStoredTrim(c.stored, c.orientation);
    EXPECT_NEAR(back.x(), shown.x(), 1e-6);
    EXPECT_NEAR(back.y(), shown.y(), 1e-6);
    EXPECT_NEAR(back.width(), shown.width(), 1e-6);
    EXPECT_NEAR(back.height(), shown.height(), 1e-6);
}

// For orientation 3, a half turn, the frame lands at x = 1 - 0.5 = 0.5 and y = 1 - 0.25 = 0.75.
// For orientation 6, a quarter turn, the sides swap to 0.25 x 0.5 and y becomes 1 - 0.5 = 0.5.
INSTANTIATE_TEST_SUITE_P(Orientations, TrimInStoredPicture,
    ::testing::Values(OrientationCase {1, {0, 0, 0.5f, 0.25f}}, OrientationCase {2, {0.5f, 0, 0.5f, 0.25f}},
        OrientationCase {3, {0.5f, 0.75f, 0.5f, 0.25f}}, OrientationCase {4, {0, 0.75f, 0.5f, 0.25f}},
        OrientationCase {5, {0, 0, 0.25f, 0.5f}}, OrientationCase {6, {0, 0.5f, 0.25f, 0.5f}},
        OrientationCase {7, {0.75f, 0.5f, 0.25f, 0.5f}}, OrientationCase {8, {0.75f, 0, 0.25f, 0.5f}}));

TEST(TrimInStoredPicture, FrameIsClippedToThePicture)
{
    // The frame reaches to 1.5 in both directions and is cut at 1, which leaves 0.5 x 0.5. One
    // wholly outside gives a default TrimRatio.
    ExpectTrim(platform::StoredTrimFromShown(QRectF(0.5, 0.5, 1, 1), 1), {0.5f, 0.5f, 0.5f, 0.5f});
    ExpectTrim(platform::StoredTrimFromShown(QRectF(2, 2, 1, 1), 1), {});
}

class DetailModel : public ::testing::Test {
protected:
    // No files are created under these paths; the model tests work on the records alone.
    void SetUp() override
    {
        list = MakeList(3);
        for (int i = 0; i < 3; ++i)
            list->getPicDataH()[i].pathNSStr = QStringLiteral("/pictures/p%1.jpg").arg(i);
    }
    // Refers straight into the list, so a test sees what the model wrote there.
    PicData& record(int i) { return list->getPicDataH()[i]; }
    std::unique_ptr<Listora> list;
};

TEST_F(DetailModel, StepsWithinTheListAndReportsEachStep)
{
    DetailWindowModel model;
    EXPECT_FALSE(model.show(list.get(), 3, false, 4, 0));
    EXPECT_FALSE(model.show(list.get(), -1, false, 4, 0));
    ASSERT_TRUE(model.show(list.get(), 1, false, 4, 0));
    // Created after show(), so the list holds just what the steps post. Of the five steps below,
    // the two refused at the ends post nothing, which leaves three names.
    Posted posted;
    EXPECT_TRUE(model.next());
    EXPECT_FALSE(model.next()); // at the last record
    EXPECT_EQ(model.index(), 2);
    EXPECT_TRUE(model.prev());
    EXPECT_TRUE(model.prev());
    EXPECT_FALSE(model.prev());
    EXPECT_EQ(posted.names(), QStringList({"MFPDetailNext", "MFPDetailPrev", "MFPDetailPrev"}));
    EXPECT_EQ(posted.all[0].userInfo.value("ItemID").toInt(), 2);
    EXPECT_EQ(posted.all[2].userInfo.value("ItemID").toInt(), 0);
    EXPECT_FALSE(posted.all[0].userInfo.value("IsSltView").toBool());
}

TEST_F(DetailModel, GoesToTheFirstAndLastRecordAsStepsBackAndOn)
{
    DetailWindowModel model;
    ASSERT_TRUE(model.show(list.get(), 1, false, 4, 0));
    Posted posted;
    EXPECT_TRUE(model.last());
    EXPECT_FALSE(model.last()); // already there
    EXPECT_EQ(model.index(), 2);
    EXPECT_TRUE(model.first());
    EXPECT_FALSE(model.first());
    EXPECT_EQ(model.index(), 0);
    // Jumps post the same names as single steps, so an observer has to take the new position from
    // ItemID and not count steps.
    EXPECT_EQ(posted.names(), QStringList({"MFPDetailNext", "MFPDetailPrev"}));
    EXPECT_EQ(posted.all[0].userInfo.value("ItemID").toInt(), 2);
    EXPECT_EQ(posted.all[1].userInfo.value("ItemID").toInt(), 0);
}

TEST_F(DetailModel, CheckBoxAndTrimChangeTheRecordOnly)
{
    DetailWindowModel model;
    ASSERT_TRUE(model.show(list.get(), 2, true, 1, 1));
    Posted posted;
    model.setChecked(true);
    EXPECT_EQ(record(2).checked, 1);
    EXPECT_TRUE(model.setTrim({0.1f, 0.2f, 0.5f, 0.5f}));
    ExpectTrim(record(2).trimRect, {0.1f, 0.2f, 0.5f, 0.5f});
    // The trim goes into trimRect, while prevTrimRect still holds the full frame.
    EXPECT_TRUE(record(2).prevTrimRect.isFull());
    EXPECT_EQ(posted.names(), QStringList({"MFPDetailSelect", "MFPDetailRetouchUpdate"}));
    for (const auto& n : posted.all) {
        EXPECT_EQ(n.userInfo.value("ItemID").toInt(), 2);
        EXPECT_TRUE(n.userInfo.value("IsSltView").toBool());
    }
}

TEST_F(DetailModel, FramesWithoutAreaOrOutsideThePictureAreRefused)
{
    DetailWindowModel model;
    ASSERT_TRUE(model.show(list.get(), 0, true, 1, 0));
    // Comparisons with NaN are false, so a check such as x < 0 would let it through. The third
    // frame fails because 0.6 + 0.5 exceeds 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const TrimRatio& bad : {TrimRatio {0, 0, 0, 1}, TrimRatio {0, 0, 1, -1}, TrimRatio {0.6f, 0, 0.5f, 1},
             TrimRatio {-0.1f, 0, 0.5f, 0.5f}, TrimRatio {nan, 0, 0.5f, 0.5f}}) {
        EXPECT_FALSE(model.setTrim(bad));
    }
    EXPECT_TRUE(record(0).trimRect.isFull());
}

TEST_F(DetailModel, ZoomStepsFromTheFittedFactor)
{
    DetailWindowModel model;
    // The argument is the factor at which the picture fits, and it counts while the zoom is at
    // kFit: from 0.3 the next step up is 0.5. After that the steps go on from the current factor,
    // to 0.75.
    model.zoomIn(0.3);
    EXPECT_DOUBLE_EQ(model.zoom(), 0.5);
    model.zoomIn(0.3);
    EXPECT_DOUBLE_EQ(model.zoom(), 0.75);
    model.setZoom(DetailWindowModel::kFit);
    // Back at the fitted 0.3, the next step down is 0.25. Ten more steps end at 0.125, the lowest
    // factor.
    model.zoomOut(0.3);
    EXPECT_DOUBLE_EQ(model.zoom(), 0.25);
    for (int i = 0; i < 10; ++i)
        model.zoomOut(0.3);
    EXPECT_DOUBLE_EQ(model.zoom(), 0.125);
}

class DetailWindowOnFiles : public ::testing::Test {
protected:
    QString picture(const std::string& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const auto path = QString::fromStdString((folder / name).string());
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(image.save(path, "JPEG", 80));
        return path;
    }
    TempDir folder;
};

TEST_F(DetailWindowOnFiles, ShowsAReducedPictureFirstAndTheFullOneAtTheNextTick)
{
    // Declared before the delegate and so destroyed after it, which keeps the list alive as long
    // as the window may use it.
    auto list = MakeList(2);
    list->getPicDataH()[0].pathNSStr = picture("big.jpg", 4000, 3000);
    list->getPicDataH()[1].pathNSStr = QString::fromStdString(folder.write("bad.jpg", "not a picture").string());
    Listora* previous = Listora::currentListora();
    Listora::setCurrentListora(list.get());

    platform::mfpInspektaDelegate delegate;
    delegate.loadWindow();
    EXPECT_FALSE(delegate.isWindowVisible());
    Posted posted;
    delegate.mAct_Show(0, true, 4, nullptr, nullptr, false);
    Listora::setCurrentListora(previous); // the window keeps the list it opened on
    ASSERT_TRUE(delegate.isWindowVisible());
    platform::DetailWindow* window = delegate.detailWindow();
    EXPECT_EQ(window->fullSize(), QSize(4000, 3000));
    EXPECT_FALSE(window->isFullSize());
    // The first picture is a reduced one, yet fullSize() already gives the size of the file's
    // picture.
    EXPECT_LT(window->picture().width(), 4000);

    // Loads the full picture; until this call the window keeps the reduced one.
    delegate.idle();
    EXPECT_TRUE(window->isFullSize());
    EXPECT_EQ(window->picture().size(), QSize(4000, 3000));

    // A trim drawn on the picture goes into the record; the file stays as it was.
    QFile file(list->getPicDataH()[0].pathNSStr);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read before the trim, to compare with the file's bytes after it.
    const QByteArray bytes = file.readAll();
    file.close();
    window->trimFrameDrawn(QRectF(0.25, 0.25, 0.5, 0.5));
    ExpectTrim(list->getPicDataH()[0].trimRect, {0.25f, 0.25f, 0.5f, 0.5f});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    window->model().next();
    delegate.ending();
    EXPECT_FALSE(delegate.isWindowVisible());
    // Posted was already listening when the window opened, so this also shows that opening a
    // readable picture posts none of these names.
    EXPECT_EQ(posted.names(), QStringList({"MFPDetailRetouchUpdate", "MFPDetailNext", "MFPDetailClose"}));
}

TEST_F(DetailWindowOnFiles, UnreadablePictureIsReportedAndAnIndexOutsideTheListStillCloses)
{
    auto list = MakeList(1);
    list->getPicDataH()[0].pathNSStr = QString::fromStdString(folder.write("bad.jpg", "not a picture").string());
    Listora* previous = Listora::currentListora();
    Listora::setCurrentListora(list.get());
    platform::mfpInspektaDelegate delegate;
    // Set before showing; the notifications then carry IsSltView as true.
    delegate.setViewMode(1);
    Posted posted;
    delegate.mAct_Show(0, false, 3, nullptr, nullptr, false);
    EXPECT_TRUE(delegate.isWindowVisible());
    // Closing the window directly has to post MFPDetailClose just as ending() does.
    delegate.window()->close();
    EXPECT_FALSE(delegate.isWindowVisible());
    // The list has one record, so index 5 opens no window. MFPDetailClose is still posted, with
    // the requested index as ItemID, so whoever waits for the end gets it.
    delegate.mAct_Show(5, false, 3, nullptr, nullptr, false);
    EXPECT_FALSE(delegate.isWindowVisible());
    // Put back only here, since the second mAct_Show needs the current list too.
    Listora::setCurrentListora(previous);

    EXPECT_EQ(posted.names(), QStringList({"MPFDetailInvalidImage", "MFPDetailClose", "MFPDetailClose"}));
    EXPECT_TRUE(posted.all[0].userInfo.value("IsSltView").toBool());
    EXPECT_EQ(posted.all[2].userInfo.value("ItemID").toInt(), 5);
}

TEST_F(DetailWindowOnFiles, CameraThumbnailShowsFirst)
{
    const std::filesystem::path camera = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/sample1.jpg";
    // Skips before the current list is touched, so there is nothing to put back.
    if (!std::filesystem::exists(camera))
        GTEST_SKIP() << "needs golang-github-rwcarlsen-goexif-dev";
    auto list = MakeList(1);
    list->getPicDataH()[0].pathNSStr = QString::fromStdString(camera.string());
    Listora* previous = Listora::currentListora();
    Listora::setCurrentListora(list.get());
    platform::mfpInspektaDelegate delegate;
    delegate.mAct_Show(0, false, 3, nullptr, nullptr, false);
    Listora::setCurrentListora(previous);
    platform::DetailWindow* window = delegate.detailWindow();
    ASSERT_TRUE(delegate.isWindowVisible());
    EXPECT_EQ(window->picture().size(), QSize(128, 96)); // the camera's own small picture
    delegate.idle();
    // The tick replaces the 128 x 96 picture with the file's own 500 x 375.
    EXPECT_EQ(window->picture().size(), QSize(500, 375));
    delegate.ending();
}

// Left, Right, Home and End go to the previous, next, first and last picture
// whichever control has the focus: a button (which would move the focus),
// the check box or the picture's scroll area.
TEST_F(DetailWindowOnFiles, ArrowHomeAndEndKeysGoThroughThePicturesWhereverTheFocusIs)
{
    auto list = MakeList(4);
    for (int i = 0; i < 4; ++i)
        list->getPicDataH()[i].pathNSStr = picture("p" + std::to_string(i) + ".jpg", 64, 48);
    Listora* previous = Listora::currentListora();
    Listora::setCurrentListora(list.get());
    platform::mfpInspektaDelegate delegate;
    delegate.mAct_Show(1, false, 4, nullptr, nullptr, false);
    Listora::setCurrentListora(previous);
    platform::DetailWindow* window = delegate.detailWindow();
    // A widget gets the keyboard focus only in an active window, so hasFocus() below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Stays null if no button bears the localized text; the check at the top of the loop then
    // reports it, as it does for a missing check box or scroll area.
    QPushButton* fit = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == platform::LocalizedString(QStringLiteral("IDS_DETAIL_FIT")))
            fit = button;
    QWidget* controls[] = {fit, window->findChild<QCheckBox*>(), window->findChild<QScrollArea*>()};
    // Starting from index 1, the presses also cover both ends, where Right stays at 3 and Left
    // stays at 0. The last press returns to 1, so each control starts from the same picture.
    const struct {
        Qt::Key key;
        int index;
    } presses[] = {{Qt::Key_Right, 2}, {Qt::Key_End, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2}, {Qt::Key_Home, 0},
        {Qt::Key_Left, 0}, {Qt::Key_Right, 1}};
    for (QWidget* control : controls) {
        ASSERT_NE(control, nullptr);
        for (const auto& press : presses) {
            // Set again before each press, so a key that moved the focus can't send the next one
            // to another control.
            control->setFocus();
            ASSERT_TRUE(control->hasFocus());
            QTest::keyClick(control, press.key);
            EXPECT_EQ(window->model().index(), press.index)
                << control->metaObject()->className() << " key " << QKeySequence(press.key).toString().toStdString();
            // The model's path must follow its index, not just the number change.
            EXPECT_EQ(window->model().path().toStdString(), list->getPicDataH()[press.index].pathNSStr.toStdString())
                << "and shows it";
        }
    }
    delegate.ending();
}
