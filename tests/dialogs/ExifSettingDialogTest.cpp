/*
 * Drives the EXIF settings dialog over two records of a shared list and checks which edits reach
 * the records, the preferences and the table. A test passes its user actions to open(), which
 * blocks until they close the dialog, so the checks that follow see the final state. Edits stay
 * inside the dialog until Apply or OK writes them to the records. The last test covers the stored
 * form alone, without a dialog.
 */
#include "DialogsFixture.h"

#include "dialogs/ExifSettingDlogController.h"
#include "dialogs/ExifSettingRecords.h"
#include "pictureview/save/MFPExifListManager.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/LimitationTextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace dialogs;
using platform::MFPEXIFManager;

namespace {

// The EXIF settings over two records of the shared list, the user played
// inside the modal run.
class ExifSettingDialogTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // The list is a singleton that outlives the test, so it is emptied here and again in
        // TearDown; otherwise records would carry over between tests.
        list().removeAllData();
        list().exifDateList().resize(2);
        // A preferences file of its own inside the temporary home, so stored settings start out
        // empty.
        prefs = std::make_unique<platform::PreferenceManager>(home.path() / "prefs.plist");
        dialog = std::make_unique<ExifSettingDlogController>(list(), prefs.get());
    }
    void TearDown() override
    {
        // Goes first because the dialog was built on the list and the preferences.
        dialog.reset();
        list().removeAllData();
        DialogsFixture::TearDown();
    }
    static pictureview::save::MFPExifListManager& list()
    {
        return pictureview::save::MFPExifListManager::sharedMFPExifListManager();
    }
    const ExifSettingDlogController::Controls& c() const { return dialog->controls(); }
    // Opens over both files and plays `user` inside the modal run.
    void open(std::function<void()> user, int selected = 0)
    {
        // Queued before the dialog opens, so it fires inside the modal loop. The closure must end
        // by closing the dialog, or open() never returns.
        QTimer::singleShot(0, [user = std::move(user)] { user(); });
        dialog->open({QStringLiteral("IMG"), QStringLiteral("IMG_0001")}, selected);
    }
    void setTitle(const QString& title)
    {
        // The check box comes first because an item's field is disabled while its box is clear.
        c().checks[platform::kExifTitle]->setChecked(true);
        c().title->setText(title);
    }
    // Rows of the extended table are indexed by tag, and column 1 holds the value.
    QString extendedTitle() const { return c().extendedTable->item(platform::kExifTitle, 1)->text(); }

    std::unique_ptr<platform::PreferenceManager> prefs;
    std::unique_ptr<ExifSettingDlogController> dialog;
};

TEST_F(ExifSettingDialogTest, ApplyThenCancelKeepsTheAppliedValuesAndTheLastSettings)
{
    open([this] {
        setTitle(QStringLiteral("Harbour"));
        c().apply->click();
        // Typed after Apply, so Cancel must drop it while the record and the stored settings both
        // keep Harbour. The second record was never selected and stays empty.
        setTitle(QStringLiteral("Not applied"));
        c().cancel->click();
    });
    EXPECT_EQ(list().exifDataAtItemID(0)->title(), QStringLiteral("Harbour"));
    EXPECT_TRUE(list().exifDataAtItemID(0)->isExifItemEnabledAtTag(platform::kExifTitle));
    EXPECT_TRUE(list().exifDataAtItemID(1)->title().isEmpty());
    MFPEXIFManager stored;
    ExifSettingFromStored(prefs->prefObjectForKey(ExifSettingKey()), stored);
    EXPECT_EQ(stored.title(), QStringLiteral("Harbour"));
}

TEST_F(ExifSettingDialogTest, EditsSurviveSwitchingFilesWhileTheTableShowsTheAppliedValues)
{
    QString shownAfterSwitchBack;
    QString tableAfterSwitchBack;
    open([&] {
        setTitle(QStringLiteral("First"));
        c().filePop->setCurrentIndex(1);
        // Setting the index from code is followed by a direct call of the handler, which stands
        // for the user's choice in the menu.
        dialog->mAct_FileSelectPop();
        c().filePop->setCurrentIndex(0);
        dialog->mAct_FileSelectPop();
        shownAfterSwitchBack = c().title->text();
        tableAfterSwitchBack = extendedTitle();
        c().ok->click();
    });
    EXPECT_EQ(shownAfterSwitchBack, QStringLiteral("First"));
    // The field shows the pending edit, but the table lists applied values only and stays blank
    // until OK.
    EXPECT_TRUE(tableAfterSwitchBack.isEmpty()) << "not applied yet";
    EXPECT_EQ(list().exifDataAtItemID(0)->title(), QStringLiteral("First"));
}

TEST_F(ExifSettingDialogTest, AClearedItemIsNotWritten)
{
    // Gives the second record an enabled title in advance, so that clearing the box has something
    // to switch off; the trailing 1 opens the dialog on that record.
    list().exifDataAtItemID(1)->setTitle(QStringLiteral("Old"));
    list().exifDataAtItemID(1)->setExifItemEnabled(true, platform::kExifTitle);
    QString table;
    open(
        [&] {
            c().checks[platform::kExifTitle]->setChecked(false);
            c().apply->click();
            table = extendedTitle();
            c().ok->click();
        },
        1);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_FALSE(list().exifDataAtItemID(1)->isExifItemEnabledAtTag(platform::kExifTitle));
    EXPECT_FALSE(c().title->isEnabled());
}

TEST_F(ExifSettingDialogTest, FileIndexesOutsideTheListAreSkipped)
{
    // Only records 0 and 1 exist, so 7 must be passed over. The first entry of the dialog now
    // stands for record 1, which is why Kept lands there and record 0 stays empty.
    dialog->setFileList({1, 7});
    open([this] {
        setTitle(QStringLiteral("Kept"));
        c().ok->click();
    });
    EXPECT_EQ(list().exifDataAtItemID(1)->title(), QStringLiteral("Kept"));
    EXPECT_TRUE(list().exifDataAtItemID(0)->title().isEmpty());
}

TEST(ExifSettingStored, MissingKeysAndAShortUseItemKeepTheRecordsValues)
{
    MFPEXIFManager record;
    record.setTitle(QStringLiteral("Before"));
    record.setExifItemEnabled(true, platform::kExifArtist);
    // The map has no title, so Before must remain. UseItem carries just two flags, and the artist
    // flag set earlier has to survive such a short list.
    ExifSettingFromStored(QVariantMap {{QStringLiteral("Artist"), QStringLiteral("Me")},
                              {QStringLiteral("UseItem"), QVariantList {true, false}}},
        record);
    EXPECT_EQ(record.title(), QStringLiteral("Before"));
    EXPECT_EQ(record.artist(), QStringLiteral("Me"));
    EXPECT_TRUE(record.isExifItemEnabledAtTag(platform::kExifArtist));
    EXPECT_FALSE(record.isExifItemEnabledAtTag(platform::kExifTitle));

    // Starts from a blank record, so the artist and its flag can only have come through the stored
    // form.
    MFPEXIFManager roundTrip;
    ExifSettingFromStored(ExifSettingToStored(record), roundTrip);
    EXPECT_EQ(roundTrip.artist(), QStringLiteral("Me"));
    EXPECT_TRUE(roundTrip.isExifItemEnabledAtTag(platform::kExifArtist));
}

} // namespace
