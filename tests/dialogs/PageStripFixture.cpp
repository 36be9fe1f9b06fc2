/*
 * Builds the surroundings for page strip tests: a picture list made current for the test, a clock
 * ticked by hand and a message panel with queued answers. A test first fills the list with
 * setPictures, then calls prepare() and choose(), and reads the strip through labels().
 */
#include "PageStripFixture.h"

#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/emitra/CEmitra.h"

#include "PdfTestSupport.h"

void PageStripFixture::SetUp()
{
    DialogsFixture::SetUp();
    previousList = platform::Listora::currentListora();
    platform::OSErr error = platform::noErr;
    list = std::make_unique<platform::Listora>(0, &error, nullptr);
    platform::Listora::setCurrentListora(list.get());
    host = &scripted(dialog());
    auto driven = std::make_unique<DrivenClock>();
    // The plain pointer is taken before the move, since the strip owns the clock from then on.
    clock = driven.get();
    strip().setClock(std::move(driven));
    strip().setMessagePanel([this](const QString& message, const QString&, const QString&) {
        messagesShown << message;
        if (messageAnswers.empty())
            return 1;
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    });
}

void PageStripFixture::TearDown()
{
    // The previous list becomes current again before this one is freed, so the current list never
    // points to a destroyed object.
    platform::Listora::setCurrentListora(previousList);
    DialogsFixture::TearDown();
    list.reset();
}

QString PageStripFixture::picture(const std::string& name, int width, int height)
{
    return QString::fromStdString(orvello::test::pdf::writeJpeg(home / name, width, height, 150).string());
}

QString PageStripFixture::familyPdf(const std::string& name, int pages)
{
    const platform::FSSpec page = platform::FSSpec::fromPath(picture("page-for-" + name + ".jpg", 200, 280));
    // The same picture is used for each page, so a PDF of three pages is made from one JPEG listed
    // three times.
    const std::vector<platform::FSSpec> sources(std::size_t(pages), page);
    const platform::FSSpec pdf = platform::FSSpec::fromPath(home / name);
    EXPECT_EQ(platform::CEmitra::ExportToPDF(sources, pdf, false, 0), platform::noErr);
    return pdf.qpath();
}

void PageStripFixture::setPictures(const QStringList& paths, const std::vector<bool>& checked)
{
    list->deleteAll();
    for (int i = 0; i < paths.size(); ++i) {
        platform::PicData record;
        record.pathNSStr = paths[i];
        record.fileSpec = platform::FSSpec::fromPath(paths[i]);
        // An empty `checked` ticks every record; otherwise it needs an entry for each path,
        // because the index is not range-checked.
        record.checked = checked.empty() || checked[std::size_t(i)] ? 1 : 0;
        list->addData(record);
    }
}

dialogs::mfpSavePDFDlog& PageStripFixture::dialog()
{
    return pictureViewDialogs->savePDF;
}

dialogs::mfpSavePDFPreviewController& PageStripFixture::strip()
{
    return dialog().previewController();
}

void PageStripFixture::prepare(bool noMultiPDF, const QString& folder)
{
    dialog().mInitDlog(QStringLiteral("IMG"), folder.isEmpty() ? root() : folder, noMultiPDF, 3, false, false, true, 0);
    // Initialising alone does not do the pop-up's work, so its action follows to build the strip
    // for the preselected kind.
    dialog().mAct_ChangeFileKindPop();
}

void PageStripFixture::choose(int index)
{
    // Setting the index does not trigger the action, so both steps are needed to act like a user's
    // choice.
    dialog().controls.kindPop.selected = index;
    dialog().mAct_ChangeFileKindPop();
}

QStringList PageStripFixture::labels()
{
    return strip().previewTextMatrix();
}
