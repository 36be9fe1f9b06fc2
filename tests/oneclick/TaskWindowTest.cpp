#include "oneclick/settings/TaskSettingsWindow.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "oneclick/settings/ApplicationFinder.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;

namespace {

class NoApplications final : public ApplicationFinder {
public:
    std::optional<QString> applicationForCreator(platform::OSType) const override { return std::nullopt; }
    QString installNameForCreator(platform::OSType) const override { return {}; }
};

class NoCustomSize final : public CustomSizeAsker {
public:
    std::optional<CustomScanSize> askCustomSize(const core::ScanTypeInfo&, QWidget*) override { return std::nullopt; }
};

// Distance of a view's lower edge from the window's lower edge.
int BottomY(const QWidget* view)
{
    return view->parentWidget()->height() - view->geometry().bottom() - 1;
}

class TaskWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::PrinterPrefRecord record;
        record.valid = 1;
        record.printerName = platform::Str255("P");
        for (core::ScanActionInfo& task : record.oneClickInfo)
            task.fileName = platform::Str255("IMG");
        global.printerPrefs = {record};
        global.numPrinterPrefs = 1;
        global.currentPrinterName = platform::Str255("P");
    }

    core::MFPGlobal global;
    core::PrinterSettings settings {global};
    PrinterTaskRecords records {settings, global, nullptr};
    NoApplications apps;
    OneclickSettingController dialog {records, nullptr, apps, QString()};
    NoCustomSize customSize;
    TaskSettingsWindow window {dialog, nullptr, customSize};
};

} // namespace

TEST_F(TaskWindowTest, ViewsSitWhereTheTaskPutsThem)
{
    struct Case {
        int code;
        int height;
        int topY;
        int middleY;
        bool application;
    };
    const Case cases[] = {{31, 688, 395, 198, true}, {33, 669, 376, 198, true}, {35, 641, 348, 198, true},
        {41, 577, 238, 108, false}, {44, 419, 112, 108, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(dialog.initDialog(c.code, 2)) << c.code;
        window.rebuild();
        EXPECT_EQ(window.height(), c.height) << c.code;
        EXPECT_EQ(BottomY(window.topView()), c.topY) << c.code;
        EXPECT_EQ(window.applicationArea()->isVisibleTo(&window), c.application) << c.code;
        if (window.middleView()->isVisibleTo(&window)) {
            EXPECT_EQ(BottomY(window.middleView()), c.middleY) << c.code;
        }
        EXPECT_TRUE(window.defaultButton()->isVisibleTo(&window)) << c.code;
        EXPECT_FALSE(window.pdfTabs()->isVisibleTo(&window)) << c.code;
    }
}

TEST_F(TaskWindowTest, TheSevenButtonPdfTaskShowsItsTabsWithoutDefault)
{
    dialog.setPDFTabSelection(96);
    ASSERT_TRUE(dialog.initDialog(32, 7));
    window.rebuild();
    EXPECT_EQ(dialog.getKindID(), 11);
    EXPECT_TRUE(window.pdfTabs()->isVisibleTo(&window));
    EXPECT_EQ(window.pdfTabs()->currentIndex(), 2);
    EXPECT_FALSE(window.defaultButton()->isVisibleTo(&window));
    EXPECT_EQ(window.height(), 392 + 296);
    window.pdfTabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.getKindID(), 10) << "the tab picks the task";
}
