#include "platform/emitra/pdf/PdfExport.h"

#include "PdfTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImageReader>

using namespace platform;
using namespace orvello::test::pdf;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

FileRef ref(const std::filesystem::path& path)
{
    return FileRef::fromPath(path);
}

std::vector<FileRef> refs(const std::vector<std::filesystem::path>& paths)
{
    std::vector<FileRef> out;
    for (const auto& path : paths)
        out.push_back(ref(path));
    return out;
}

int filesIn(const std::filesystem::path& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

class ExportToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf::SetPDFCompressionMode(0);
        pdf::SetPDFExportOption(0);
        pdf::SetPDFPagePreparer({});
        std::filesystem::create_directories(m_dir / "in");
        std::filesystem::create_directories(m_dir / "out");
    }
    void TearDown() override
    {
        pdf::SetPDFCompressionMode(0);
        pdf::SetPDFExportOption(0);
        pdf::SetPDFPagePreparer({});
    }
    std::filesystem::path in(const std::string& name) const { return m_dir / "in" / name; }
    std::filesystem::path out(const std::string& name) const { return m_dir / "out" / name; }
    std::filesystem::path outFolder() const { return m_dir / "out"; }
    std::filesystem::path scratch(const std::string& name) const { return m_dir / "scratch" / name; }

    TempDir m_dir;
};

} // namespace

TEST_F(ExportToPdf, JpegPagesAreEmbeddedByteForByte)
{
    const std::vector<std::filesystem::path> pages = {
        writeJpeg(in("colour.jpg"), 620, 877, 75),
        writeJpeg(in("grey.jpg"), 300, 200, 0, true),
        writeJpeg(in("colour2.jpg"), 64, 48, 300),
    };
    ASSERT_EQ(pdf::ExportToPDF(refs(pages), ref(out("doc.pdf")), false, 0), noErr);
    expectOurShape(out("doc.pdf"));
    EXPECT_EQ(pageCountOf(out("doc.pdf")), 3);

    const auto images = embeddedImages(out("doc.pdf"), scratch("images"));
    ASSERT_EQ(images.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readFile(images[i]), readFile(pages[i])) << "page " << i + 1;
    EXPECT_EQ(filesIn(outFolder()), 1) << "no scratch file left beside the PDF";
}
