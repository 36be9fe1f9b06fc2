/*
 * Drives the save dialog, and for the name rules two mail dialogs as well, by writing to their
 * controls and calling the actions a user would trigger. A test binds a scripted host to a dialog,
 * initialises it, changes controls, presses ok or cancel and then reads the answer from the
 * getters. The host records how a press ended the panel (1 for OK, 0 for Cancel) and holds the
 * steps that mStartDialog plays, so steps are queued before the run starts. Messages collect in
 * the alert presenter. The dialogs are shared objects that outlive one press, which is why
 * initialisation is repeated wherever a fresh state matters.
 */
#include "DialogsFixture.h"

#include "dialogs/SaveRules.h"
#include "dialogs/SizeCheckServices.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpMailSendNonJPEGDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/fundora/FileUtil.h"

#include <QFileInfo>

#include <vector>

using namespace dialogs;

namespace {

// With this list the item index equals the kind, and no PDF kind is among them, so the PDF
// settings button stays hidden.
const std::vector<int> kStandardKinds {0, 1, 2};

// Puts the shared dialog into a known state with the name IMG, today's subfolder off and no grid.
// The kind may be one that is missing from kinds; one test depends on that.
void initSave(mfpSavePCDlog& dialog, const QString& folder, std::vector<int> kinds = kStandardKinds, int kind = 0)
{
    // The count is taken from the list itself, so the two arguments cannot disagree.
    dialog.mInitDlog(QStringLiteral("IMG"), folder, int(kinds.size()), kinds, kind, false, false, 1, 0, nullptr,
        QStringLiteral("Save"));
}

} // namespace

using SaveDialogTest = DialogsFixture;

// Every dialog with a name applies the same rules in the same order; only
// the first broken rule is reported.
TEST_F(SaveDialogTest, NameAndFolderRulesOfEveryNamedDialog)
{
    const QString folder = root();
    // These two lengths sit on either side of the folder limit: 949 bytes are accepted, 950 are
    // refused.
    const QString folder949 = folderOfLength(949);
    const QString folder950 = folderOfLength(950);
    // Ten of these count two bytes each and fill the limit of 20 exactly. One more character from
    // just beyond Latin-1 goes over it, while twenty of U+00E9 count one each and still fit.
    const QString wide10 = QString(10, QChar(0x65E5));
    struct Case {
        const char* label;
        QString name;
        QString folder;
        const char* key; // null: OK closes the panel
    };
    // This message has a placeholder for the limit, so it must be filled in before it can be
    // compared.
    const QString tooLong = text("IDS_ERROR9_MSG_8").arg(QStringLiteral("20"));
    // The last three rows break two rules at once to pin the order: an empty name is reported
    // before a long folder, a long name before its leading dot (a dot plus 20 letters is 21
    // bytes), and a long folder before a leading dot. A name made of a single NUL is not empty, so
    // it gets the character message. U+0085 and U+009F are refused, whereas U+00A0, right after
    // that range, passes.
    const std::vector<Case> cases {
        {"empty", QString(), folder, "IDS_ERROR9_MSG_9"},
        {"20 bytes", QString(20, 'a'), folder, nullptr},
        {"21 bytes", QString(21, 'a'), folder, "IDS_ERROR9_MSG_8"},
        {"10 wide characters", wide10, folder, nullptr},
        {"11 wide characters", wide10 + QChar(0x0100), folder, "IDS_ERROR9_MSG_8"},
        {"Latin-1 counts one", QString(20, QChar(0x00E9)), folder, nullptr},
        {"leading dot", QStringLiteral(".a"), folder, "IDS_ERROR4_MSG_11"},
        {"inner dot", QStringLiteral("a.b"), folder, nullptr},
        {"slash", QStringLiteral("a/b"), folder, "IDS_ERROR4_MSG_11"},
        {"colon", QStringLiteral("a:b"), folder, "IDS_ERROR4_MSG_11"},
        {"NUL", QStringLiteral("IMG") + QChar(0) + QStringLiteral("x"), folder, "IDS_ERROR4_MSG_11"},
        {"NUL first", QString(QChar(0)), folder, "IDS_ERROR4_MSG_11"},
        {"line feed", QStringLiteral("a\nb"), folder, "IDS_ERROR4_MSG_11"},
        {"carriage return", QStringLiteral("a\rb"), folder, "IDS_ERROR4_MSG_11"},
        {"tab", QStringLiteral("a\tb"), folder, "IDS_ERROR4_MSG_11"},
        {"escape", QStringLiteral("a\x1b"), folder, "IDS_ERROR4_MSG_11"},
        {"delete", QStringLiteral("a\x7f"), folder, "IDS_ERROR4_MSG_11"},
        {"C1 next line", QStringLiteral("a") + QChar(0x85), folder, "IDS_ERROR4_MSG_11"},
        {"C1 last", QStringLiteral("a") + QChar(0x9F), folder, "IDS_ERROR4_MSG_11"},
        {"left-to-right embedding", QStringLiteral("a") + QChar(0x202A), folder, "IDS_ERROR4_MSG_11"},
        {"right-to-left override", QStringLiteral("gpj") + QChar(0x202E) + QStringLiteral("x"), folder,
            "IDS_ERROR4_MSG_11"},
        {"first isolate", QStringLiteral("a") + QChar(0x2066), folder, "IDS_ERROR4_MSG_11"},
        {"pop isolate", QStringLiteral("a") + QChar(0x2069), folder, "IDS_ERROR4_MSG_11"},
        {"no-break space passes", QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b"), folder, nullptr},
        {"right-to-left text passes", QString(QChar(0x05D0)) + QChar(0x05D1), folder, nullptr},
        {"949-byte folder", QStringLiteral("a"), folder949, nullptr},
        {"950-byte folder", QStringLiteral("a"), folder950, "IDS_ERROR13_MSG_1"},
        {"empty before the folder", QString(), folder950, "IDS_ERROR9_MSG_9"},
        {"length before the dot", QStringLiteral(".") + QString(20, 'a'), folder, "IDS_ERROR9_MSG_8"},
        {"folder before the dot", QStringLiteral(".a"), folder950, "IDS_ERROR13_MSG_1"},
    };

    auto* save = mfpSavePCDlog::shared();
    auto* mail = mfpMailSendDlogDelegate::shared();
    auto* other = &pictureViewDialogs->otherMail;
    ScriptedHost& saveHost = scripted(*save);
    ScriptedHost& mailHost = scripted(*mail);
    ScriptedHost& otherHost = scripted(*other);
    struct Target {
        const char* label;
        ScriptedHost* host;
        std::function<void(const Case&)> press;
        std::function<QString()> acceptedName;
    };
    // Each target hides how its dialog is initialised and read, so the loop below can treat all
    // three alike. The name is written after initialisation, which is itself given IMG. The
    // lambdas capture locals by reference and must not outlive this test.
    const std::vector<Target> targets {
        {"save", &saveHost,
            [&](const Case& c) {
                initSave(*save, c.folder);
                save->controls.name = c.name;
                save->ok();
            },
            [&] { return save->mGetSigName(); }},
        {"mail", &mailHost,
            [&](const Case& c) {
                mail->mInitDlogForPushScan(QStringLiteral("IMG"), c.folder, 0, false, 1, -1, false, 1, 1, 0, nullptr,
                    QStringLiteral("Mail"), false);
                mail->controls.name = c.name;
                mail->ok();
            },
            [&] { return mail->mGetFileName(); }},
        {"other pictures", &otherHost,
            [&](const Case& c) {
                // This initialiser receives an empty folder, so the folder under test goes in
                // through the global auto-save setting, which has to be in place first.
                core::gMFPGlobal.autoSaveDir.pathNSStr = c.folder;
                other->mInitDlog(QStringLiteral("IMG"), QString(), 1, false, 1);
                other->controls.name = c.name;
                other->ok();
            },
            [&] { return other->mGetFileName(); }},
    };
    for (const Target& target : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(target.label) + ": " + c.label);
            // Messages and focus requests add up over all cases, so each case compares against the
            // counts taken just before its press.
            const std::size_t before = alerts->shown().size();
            const int focusBefore = target.host->focusCount;
            // -1 is a value that neither OK nor Cancel leaves, so it still being there afterwards
            // means the panel was not closed.
            target.host->lastStop = -1;
            target.press(c);
            const auto shown = shownAlerts();
            if (!c.key) {
                EXPECT_EQ(shown.size(), before);
                EXPECT_EQ(target.host->lastStop, 1);
                // The accepted name must come back exactly as typed, with nothing trimmed or
                // replaced.
                EXPECT_EQ(target.acceptedName(), c.name);
                continue;
            }
            // A fatal check, because the lines below read the newest message and would otherwise
            // judge one from an earlier case.
            ASSERT_EQ(shown.size(), before + 1) << "one message only";
            EXPECT_EQ(shown.back().first, 2);
            const QString expected =
                QString::fromLatin1(c.key) == QLatin1String("IDS_ERROR9_MSG_8") ? tooLong : text(c.key);
            EXPECT_EQ(shown.back().second, expected);
            EXPECT_EQ(target.host->lastStop, -1) << "the panel stays open";
            // A broken name rule asks the host for focus once; the folder rule reports its message
            // without doing so.
            const bool nameRule = QString::fromLatin1(c.key) != QLatin1String("IDS_ERROR13_MSG_1");
            EXPECT_EQ(target.host->focusCount, focusBefore + (nameRule ? 1 : 0));
        }
    }
}

// Kind 5 gets no menu item, so {0, 5, 3, 4} yields three items and kind 3 sits at item 1, not 2.
// An item index therefore cannot be used as an index into the list that was passed in; the lookup
// must give 0, 3 and 4 for items 0, 1 and 2.
TEST_F(SaveDialogTest, UnknownKindsGetNoItemAndTheItemsAfterThemKeepTheirKinds)
{
    auto* save = mfpSavePCDlog::shared();
    scripted(*save);
    initSave(*save, root(), {0, 5, 3, 4}, 3);
    const QStringList expected {text("IDS_DLG6_MSG_2"), text("IDS_KEEP1_MSG_11"), text("IDS_KEEP1_MSG_12")};
    EXPECT_EQ(save->controls.kindPop.titles(), expected);
    EXPECT_EQ(save->controls.kindPop.selected, 1);
    const int kinds[] = {0, 3, 4};
    for (int item = 0; item < 3; ++item) {
        save->controls.kindPop.selected = item;
        EXPECT_EQ(save->mCurrentFilePopKindIdx2FileKind(), kinds[item]);
    }
    EXPECT_TRUE(save->controls.pdfButton.shown());
    EXPECT_EQ(save->controls.headInfo, text("IDS_KEEP1_MSG_5"));
}

// Whether a button is shown depends on the kinds offered, whether it is enabled on the kind
// selected. The JPEG button therefore stays visible for items 1 and 2 but is disabled there.
TEST_F(SaveDialogTest, SettingsButtonsFollowTheKind)
{
    auto* save = mfpSavePCDlog::shared();
    scripted(*save);
    initSave(*save, root());
    EXPECT_FALSE(save->controls.pdfButton.shown()) << "no PDF kind offered";
    struct Case {
        int item;
        bool jpegEnabled;
    };
    // Item 0 comes round again at the end to prove that the button is enabled again, not merely
    // left on from the start.
    for (const Case& c : {Case {0, true}, Case {1, false}, Case {2, false}, Case {0, true}}) {
        save->controls.kindPop.selected = c.item;
        save->mAct_ChangeFileKindPop();
        EXPECT_TRUE(save->controls.jpegButton.shown()) << c.item;
        EXPECT_EQ(save->controls.jpegButton.enabled, c.jpegEnabled) << c.item;
        EXPECT_FALSE(save->controls.pdfButton.shown()) << c.item;
    }
    // Without kind 0 in the list the JPEG button disappears altogether.
    initSave(*save, root(), {1, 4}, 4);
    EXPECT_FALSE(save->controls.jpegButton.shown());
    EXPECT_TRUE(save->controls.pdfButton.shown());
    EXPECT_TRUE(save->controls.pdfButton.enabled);
}

// Kind 4 is not in the list {0, 1, 2}. Cancel leaves it as the answer, and only OK replaces it
// with the kind of the selected item, here 0.
TEST_F(SaveDialogTest, AnUnofferedKindStaysTheAnswerUntilOk)
{
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    initSave(*save, root(), {0, 1, 2}, 4);
    host.runs.push_back([&] { save->cancel(); });
    EXPECT_EQ(save->mStartDialog(), 0);
    EXPECT_EQ(save->mGetKind(), 4);
    host.runs.push_back([&] { save->ok(); });
    EXPECT_EQ(save->mStartDialog(), 1);
    EXPECT_EQ(save->mGetKind(), 0) << "OK takes the kind of the item shown";
}

TEST_F(SaveDialogTest, ThePictLimitHoldsForOneRun)
{
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    initSave(*save, root(), {0, 1, 2}, 1);
    // The limit is set after initialisation and covers the next run only. The second run follows
    // without a new initialisation, so it is the first run that uses the limit up.
    save->mSetPictLimit(1);
    host.runs.push_back([&] {
        // Selecting an item in code runs nothing by itself; the action call is what applies the
        // limit, as a user's choice would.
        save->controls.kindPop.selected = 2;
        save->mAct_ChangeFileKindPop();
        save->cancel();
    });
    save->mStartDialog();
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(shownAlerts()[0], std::make_pair(2, text("IDS_ERROR13_MSG_2")));
    EXPECT_EQ(save->controls.kindPop.selected, 1) << "back to the previous item";
    EXPECT_EQ(save->mCurrentFilePopKindIdx2FileKind(), 1);

    host.runs.push_back([&] {
        save->controls.kindPop.selected = 2;
        save->mAct_ChangeFileKindPop();
        save->ok();
    });
    EXPECT_EQ(save->mStartDialog(), 1);
    // The count is still the one from the first run, so kind 2 was accepted silently this time.
    EXPECT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(save->mGetKind(), 2);
}

TEST_F(SaveDialogTest, SizeLimitedKindsAreCheckedOnTheGridOrTheScannedFiles)
{
    std::vector<std::pair<bool, int>> checks; // (with grid, kind)
    bool fits = true;
    // Both services are replaced by recorders that answer with the current value of fits, so
    // changing that variable later changes their verdict without installing them again.
    SetValidateImageSizeService([&](pictureview::PicGridModel*, int kind, QWidget*, char*, char*) {
        checks.emplace_back(true, kind);
        return fits;
    });
    SetLaunchRaxelCheckImageService([&](int kind, QWidget*) {
        checks.emplace_back(false, kind);
        return fits;
    });
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    const std::vector<int> kinds {0, 1, 2, 3, 4};
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel model(window);
    pictureview::PicGridModel* grid = &model;
    // Odd kinds are given the grid and even kinds none. Kinds 0 and 1 trigger no check at all, 2
    // and 4 go to the check of the scanned files, and 3 goes to the grid check, which leaves three
    // records.
    for (int kind : kinds) {
        save->mInitDlog(QStringLiteral("IMG"), root(), 5, kinds, kind, false, false, 1, 0, kind % 2 ? grid : nullptr,
            QStringLiteral("Save"));
        save->ok();
    }
    const std::vector<std::pair<bool, int>> expected {{false, 2}, {true, 3}, {false, 4}};
    EXPECT_EQ(checks, expected);

    fits = false;
    // The successful presses above left 1 here, so it is reset before the refusal is tested.
    host.lastStop = -1;
    initSave(*save, root(), kinds, 2);
    save->ok();
    EXPECT_EQ(host.lastStop, -1) << "a picture that does not fit keeps the panel open";
    // The recorders refer to locals of this test, so they are removed before those locals go out
    // of scope.
    SetValidateImageSizeService({});
    SetLaunchRaxelCheckImageService({});
}

TEST_F(SaveDialogTest, TodaysSubfolderIsShownButNeverAnswered)
{
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    const QString folder = root();
    // The first flag after the kind switches today's subfolder on from the start, so the dated
    // path is shown before the box is touched.
    save->mInitDlog(QStringLiteral("IMG"), folder, 3, kStandardKinds, 0, true, false, 1, 0, nullptr, QString());
    const QString today = platform::mfp_File_MakePathTodaySubDir(kTodaySave, folder);
    EXPECT_EQ(save->controls.destPath, today);
    save->controls.todayBox.on = false;
    save->mAct_TodayDirCB();
    EXPECT_EQ(save->controls.destPath, folder);
    save->controls.todayBox.on = true;
    save->mAct_TodayDirCB();
    host.runs.push_back([&] { save->ok(); });
    ASSERT_EQ(save->mStartDialog(), 1);
    // The answer is the plain folder; that a subfolder is wanted is told by the flag alone, so a
    // caller has to combine the two.
    EXPECT_EQ(save->mGetDestPath(), folder);
    EXPECT_TRUE(save->mGetCreateTodayDirFlag());
    EXPECT_FALSE(QFileInfo::exists(today)) << "the dialog makes nothing";
}

TEST_F(SaveDialogTest, AChosenFolderIsTakenOnlyWhenItPassesItsCheck)
{
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    initSave(*save, root());
    const QString plainFile = QString::fromStdString(home.write("file.txt", "x").string());
    std::filesystem::create_directories(home / "other");
    std::filesystem::create_symlink(home / "other", home / "link");
    // Each folder choice takes the next entry: first a plain file, which is refused and leaves the
    // old folder in place, then a link to a directory, which is accepted.
    host.folders = {plainFile, path("link")};
    save->mAct_SelectDestDir();
    EXPECT_EQ(shownAlerts().back(), std::make_pair(2, text("IDS_ERROR9_MSG_10")));
    EXPECT_EQ(save->mGetDestPath(), root());
    save->mAct_SelectDestDir();
    EXPECT_EQ(save->mGetDestPath(), path("other")) << "links resolved";
    EXPECT_EQ(save->controls.destPath, path("other"));
}

TEST_F(SaveDialogTest, CancelAndExifQuestionsCanKeepThePanelOpen)
{
    auto* save = mfpSavePCDlog::shared();
    ScriptedHost& host = scripted(*save);
    initSave(*save, root());
    save->setShowNoSaveAlert(1);
    // The queued 0 declines the first question and the panel stays. The second press has no queued
    // answer and closes it.
    alerts->queueAnswer(0);
    save->cancel();
    EXPECT_EQ(host.lastStop, -1);
    EXPECT_EQ(shownAlerts().back(), std::make_pair(1, text("IDS_ERROR2_MSG_5")));
    save->cancel();
    EXPECT_EQ(host.lastStop, 0);
    initSave(*save, root());
    // Without this reset the 0 left by the previous cancel would satisfy the next check even if
    // nothing had happened.
    host.lastStop = -1;
    save->cancel();
    EXPECT_EQ(host.lastStop, 0) << "every initialisation drops the question";

    // The same pattern for OK: a declined question keeps the panel open, and the next press closes
    // it with 1.
    save->mSetShowExifAlert(1);
    host.lastStop = -1;
    alerts->queueAnswer(0);
    save->ok();
    EXPECT_EQ(host.lastStop, -1);
    EXPECT_EQ(shownAlerts().back(), std::make_pair(2, text("IDS_CORRECT_MSG_12")));
    save->ok();
    EXPECT_EQ(host.lastStop, 1);
}

TEST_F(SaveDialogTest, PdfOptionsComeBackOnlyAfterOk)
{
    auto* save = mfpSavePCDlog::shared();
    auto* options = mfpPDFSettingDlogDelegate::shared();
    scripted(*save);
    ScriptedHost& optionsHost = scripted(*options);
    // Both hooks are fixed so that the result does not depend on the region or the abilities of
    // the machine running the test.
    options->systemRegionCode = [] { return 0; };
    options->directionDetectionAvailable = [] { return true; };
    // These settings are given before the initialisation and survive it.
    save->mSetDetailSettingParam(2, 1, 6, 1);

    // Correction 6 without OCR: the rotate box is cleared, so only tilt comes back.
    save->mInitDlog(QStringLiteral("IMG"), root(), 2, std::vector<int> {3, 4}, 3, false, false, 0, 0, nullptr, {});
    // The step must be queued first, since the settings action below runs the options panel at
    // once.
    optionsHost.runs.push_back([&] { options->ok(); });
    save->mAct_SettingPDF();
    EXPECT_EQ(save->mGetPDFCorrection(), kCorrectTilt);
    EXPECT_EQ(save->mGetPDFQuality(), 1);
    EXPECT_EQ(save->mGetSearchable(), 0);

    // Changes searchable, rotation, compression and language and then cancels, so any value
    // leaking back into the save dialog would show in the checks below.
    optionsHost.runs.push_back([&] {
        options->controls.searchableBox.on = true;
        options->mAct_SearchablePDF();
        options->controls.rotateBox.on = true;
        options->controls.compressRow = 0;
        options->controls.languagePop.selected = 3;
        options->cancel();
    });
    save->mAct_SettingPDF();
    EXPECT_EQ(save->mGetPDFCorrection(), kCorrectTilt);
    EXPECT_EQ(save->mGetPDFQuality(), 1);
    EXPECT_EQ(save->mGetPDFRegCode(), 0);

    // Almost the same choices, now confirmed. With text recognition on, the rotate box keeps its
    // tick, so rotation is added to tilt, and language item 3 comes back as region code 3.
    optionsHost.runs.push_back([&] {
        options->controls.searchableBox.on = true;
        options->mAct_SearchablePDF();
        options->controls.rotateBox.on = true;
        options->controls.languagePop.selected = 3;
        options->ok();
    });
    save->mAct_SettingPDF();
    EXPECT_EQ(save->mGetPDFCorrection(), kCorrectTilt + kCorrectRotate);
    EXPECT_EQ(save->mGetSearchable(), 1);
    EXPECT_EQ(save->mGetPDFRegCode(), 3);
}
