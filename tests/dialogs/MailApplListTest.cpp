/*
 * Drives the mail program list editor through a scripted panel and checks which edits reach the
 * caller. The fixture writes two desktop entries and then has the launcher rebuild its list;
 * fourPrograms() copies that list and adds two scripts. Tests either call mInitDialog and the
 * actions directly, or queue a lambda in host->runs that acts as the user while
 * RunMailApplListEditor has the panel open.
 */
#include "DialogsFixture.h"

#include "dialogs/SharedDialogs.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"

using namespace dialogs;

class MailApplListTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        editor = mfpSelectMailApplDlogDelegate::shared();
        host = &scripted(*editor);
        editor->beep = [this] { ++beeps; };
        desktop.entry("alpha.desktop", "Name=Alpha Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
        desktop.entry("zeta.desktop", "Name=Zeta Mail\nExec=recorder %u\nMimeType=x-scheme-handler/mailto;\n");
        // The entries must be on disk before this call, because the launcher builds its list from
        // them here.
        launcher->updateMailApplInfo(nullptr);
    }

    // The two desktop programs and two the user added.
    platform::MailApplList fourPrograms() const
    {
        // A copy is extended, so the launcher's own list keeps its two entries.
        platform::MailApplList list = *launcher->mailApplH();
        EXPECT_EQ(
            launcher->addMailApplInfoByFS(&list, platform::FSSpec::fromPath(desktop.script("mutt"))), platform::noErr);
        EXPECT_EQ(
            launcher->addMailApplInfoByFS(&list, platform::FSSpec::fromPath(desktop.script("pine"))), platform::noErr);
        return list;
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < editor->numberOfRowsInTableView(); ++row)
            shown << editor->objectValueForRow(row);
        return shown;
    }

    mfpSelectMailApplDlogDelegate* editor = nullptr;
    ScriptedHost* host = nullptr;
    int beeps = 0;
};

TEST_F(MailApplListTest, TheFirstProgramCannotBeRemoved)
{
    const platform::MailApplList list = fourPrograms();
    editor->mInitDialog(&list, 4);
    EXPECT_EQ(names(), QStringList({"Alpha Mail", "Zeta Mail", "mutt", "pine"}));
    // Row 0 is the protected first program, -1 means no selection and 4 is one past the last of
    // four rows. Each is refused with one beep, which makes three.
    for (const int row : {0, -1, 4}) {
        editor->selectedRow = row;
        editor->mAct_RemoveAppl();
    }
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(names().size(), 4);

    editor->selectedRow = 2;
    editor->mAct_RemoveAppl();
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(names(), QStringList({"Alpha Mail", "Zeta Mail", "pine"}));
    int count = 0;
    const platform::MailApplList* edited = editor->mGetApplH(&count);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(edited->size(), 3u);
    // Removing row 2 moves the entry from index 3 down to index 2, so the ids are compared across
    // different indexes.
    EXPECT_EQ(edited->at(2).id, list.at(3).id);
    EXPECT_EQ(list.size(), 4u) << "the caller's list is not touched";
}

TEST_F(MailApplListTest, AddingStartsAListWhenThereIsNone)
{
    editor->mInitDialog(nullptr, 0);
    int count = -1;
    EXPECT_EQ(editor->mGetApplH(&count), nullptr);
    EXPECT_EQ(count, 0);
    // The first chosen file does not exist and adds no row; the next two answers both name mutt,
    // which leaves two rows.
    host->files = {path("no-such-program"), desktop.script("mutt"), desktop.script("mutt")};
    for (int press = 0; press < 4; ++press) // the fourth press is cancelled
        editor->mAct_AddAppl();
    EXPECT_EQ(names(), QStringList({"mutt", "mutt"})) << "the same program twice is listed twice";
    ASSERT_NE(editor->mGetApplH(&count), nullptr);
    EXPECT_EQ(count, 2);
}

TEST_F(MailApplListTest, OnlyOkHandsTheEditedListBack)
{
    const platform::MailApplList list = fourPrograms();
    std::optional<platform::MailApplList> edited;
    // Starting at -1 tells an output that was left alone from a count of zero.
    int editedCount = -1;
    host->runs.push_back([this] {
        editor->selectedRow = 3;
        editor->mAct_RemoveAppl();
        editor->cancel();
    });
    EXPECT_EQ(RunMailApplListEditor(nullptr, &list, 4, edited, editedCount), 0);
    EXPECT_FALSE(edited.has_value());
    EXPECT_EQ(editedCount, -1);
    EXPECT_EQ(list.size(), 4u);

    host->runs.push_back([this] {
        // The second run starts from the caller's four programs again, so removing one gives 3; a
        // removal kept from the cancelled run would give 2.
        editor->selectedRow = 1;
        editor->mAct_RemoveAppl();
        editor->ok();
    });
    EXPECT_EQ(RunMailApplListEditor(nullptr, &list, 4, edited, editedCount), 1);
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(editedCount, 3);
    EXPECT_EQ(edited->at(1).id, list.at(2).id);
}

TEST_F(MailApplListTest, ACountBeyondTheListIsCut)
{
    const platform::MailApplList list = fourPrograms();
    // A count of 9 for four programs is cut to 4, while a count of 2 shows just the first two.
    editor->mInitDialog(&list, 9);
    int count = 0;
    editor->mGetApplH(&count);
    EXPECT_EQ(count, 4);
    editor->mInitDialog(&list, 2);
    EXPECT_EQ(names(), QStringList({"Alpha Mail", "Zeta Mail"}));
}
