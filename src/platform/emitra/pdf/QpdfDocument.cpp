// The module that holds everything of the program that writes PDFs with
// qpdf: loaded at the first PDF written, so that the program starts without
// qpdf and the libraries it loads.
#include "platform/emitra/pdf/FileRangeReader.h"
#include "platform/emitra/pdf/PdfWriting.h"
#include "platform/emitra/pdf/TextLayer.h"
#include "platform/ingesta/FileReading.h"
#include "platform/ingesta/pdf/FamilyMarker.h"
#include "platform/ingesta/pdf/QpdfFamilyCheck.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace platform::pdf {

namespace {

// Writes the bytes of `range` to `pipeline`; false when they cannot be read
// in full (the file changed meanwhile).
bool pipeRange(const ByteRange& range, Pipeline* pipeline)
{
    // The sink passes each block on as it comes, so a large picture is not gathered in memory
    // here.
    auto sink = [&](const unsigned char* data, size_t size) {
        pipeline->write(data, size);
        return true;
    };
    bool complete = false;
    // A range with a store is read through the store's open descriptor. Otherwise the file is
    // opened by path now, when qpdf asks for the data, and one that does not open counts as
    // incomplete.
    if (range.store) {
        complete = ReadFileRange(range.store->fd(), range.offset, range.length, sink);
    } else {
        const ingesta::ReadOnlyFile source(range.file);
        complete = source.fd() >= 0 && ReadFileRange(source.fd(), range.offset, range.length, sink);
    }
    // qpdf expects a data provider to finish its pipeline, so this happens after a short read too;
    // the result tells the caller about that.
    pipeline->finish();
    return complete;
}

// Lets addPicturePage describe a picture without reading it. qpdf calls the provider while the
// writer runs, so the bytes behind the range must still be there, unchanged, when writeTo is
// called.
class RangeProvider : public QPDFObjectHandle::StreamDataProvider {
public:
    explicit RangeProvider(ByteRange range)
        : m_range(std::move(range))
    {
    }
    void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override
    {
        // There is no result to return here, so a short read leaves as an exception; guarded in
        // writeTo turns it into ioErr.
        if (!pipeRange(m_range, pipeline))
            throw std::runtime_error("picture data changed while the PDF was written");
    }

private:
    ByteRange m_range;
};

// Runs `body` and turns exceptions into result codes. std::bad_alloc and QPDFExc both derive from
// std::exception, so the general handler has to stay last or it would hide the other two.
template <typename Body> OSErr guarded(Body body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (const QPDFExc& error) {
        return error.getErrorCode() == qpdf_e_password ? permErr : ioErr;
    } catch (const std::exception&) {
        return ioErr;
    }
}

int normalizedDegrees(long degrees)
{
    // The remainder keeps the sign of its operand: -90 stays -90 and becomes 270, while 450
    // becomes 90. The result is in 0 to 359.
    const long turned = degrees % 360;
    return int(turned < 0 ? turned + 360 : turned);
}

int rotateOf(QPDFObjectHandle page)
{
    QPDFObjectHandle rotate = page.getKey("/Rotate");
    if (!rotate.isNumber())
        return 0;
    const double value = rotate.getNumericValue();
    // An angle that is no multiple of 90, such as 45, counts as no rotation. The finite check and
    // the limit keep the conversion to long within range.
    if (!std::isfinite(value) || std::fmod(value, 90.0) != 0.0 || std::abs(value) > 1e6)
        return 0;
    return normalizedDegrees(long(value));
}

// Page 1 gets a content stream holding only the marker line, in front of
// its own streams, unless one of them already begins with it.
void ensureMarker(QPDF& qpdf)
{
    const auto& pages = qpdf.getAllPages();
    if (pages.empty())
        return;
    QPDFObjectHandle page = pages.front();
    QPDFPageObjectHelper first(page);
    // writeTo calls this before each write; the check keeps a second write, or a document that
    // came with the marker, from getting another one.
    if (ContentsHaveFamilyMarker(page.getKey("/Contents")))
        return;
    first.addPageContents(QPDFObjectHandle::newStream(&qpdf, std::string(kFamilyMarkerLine) + "\n"), true);
}

// qpdf writes the trailer dictionary on the line of its keyword; the
// search library's reader ends the cross-reference table only at a line
// that is "trailer <<" alone. The blank after "<<" becomes a line break:
// same length, so every offset stays valid.
OSErr breakTrailerLine(int fd)
{
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        return ToOSErr(errno);
    // The trailer stands near the end of the file, so the last 64 KB are enough. The search runs
    // backwards to find the real trailer before any similar text in a page stream.
    const off_t tailStart = size > 65536 ? size - 65536 : 0;
    std::string tail(size_t(size - tailStart), '\0');
    if (::pread(fd, tail.data(), tail.size(), tailStart) != ssize_t(tail.size()))
        return ioErr;
    const std::string keyword = "\ntrailer << ";
    const size_t at = tail.rfind(keyword);
    if (at == std::string::npos)
        return ioErr;
    // The keyword has 12 characters and its blank is the last one: found at 100 in a file shorter
    // than 64 KB, the blank is at offset 111.
    const off_t blank = tailStart + off_t(at + keyword.size() - 1);
    if (::pwrite(fd, "\n", 1, blank) != 1)
        return ToOSErr(errno);
    return noErr;
}

class QpdfDocument final : public PdfDocument {
public:
    explicit QpdfDocument(std::unique_ptr<QPDF> document)
        : m_qpdf(std::move(document))
    {
    }

    int pageCount() const override;
    OSErr addPicturePage(const PagePicture& page, const std::string& textLayer, SearchTextEncoding encoding,
        int turnLeftDegrees) override;
    OSErr addPagesOf(const std::filesystem::path& pdf, int pageNumber, int turnLeftDegrees) override;
    OSErr writeTo(TempFile& out) override;

private:
    std::unique_ptr<QPDF> m_qpdf;
    // Source PDFs by path, kept open as long as this document, so that adding pages one by one
    // from the same file parses it once.
    std::map<std::filesystem::path, std::unique_ptr<QPDF>> m_sources;
    std::map<SearchTextEncoding, QPDFObjectHandle> m_fonts;

    // Makes one indirect font object per encoding at its first use; later pages refer to the same
    // object, so the file does not repeat the dictionary for each page.
    QPDFObjectHandle font(SearchTextEncoding encoding)
    {
        auto found = m_fonts.find(encoding);
        if (found != m_fonts.end())
            return found->second;
        QPDFObjectHandle dictionary =
            m_qpdf->makeIndirectObject(QPDFObjectHandle::parse(TextLayerFontDictionary(encoding)));
        m_fonts.emplace(encoding, dictionary);
        return dictionary;
    }
};

std::unique_ptr<PdfDocument> createDocument(OSErr* error)
{
    std::unique_ptr<QPDF> qpdf;
    *error = guarded([&] {
        qpdf = std::make_unique<QPDF>();
        qpdf->emptyPDF();
        return noErr;
    });
    return *error == noErr ? std::make_unique<QpdfDocument>(std::move(qpdf)) : nullptr;
}

std::unique_ptr<QPDF> openSource(const std::filesystem::path& pdf, OSErr* error)
{
    std::error_code status;
    // A failed status query makes exists return false as well, so it is reported as a missing
    // file.
    if (!std::filesystem::exists(pdf, status)) {
        *error = fnfErr;
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(pdf, status)) {
        *error = ioErr;
        return nullptr;
    }
    std::unique_ptr<QPDF> qpdf;
    *error = guarded([&] {
        qpdf = std::make_unique<QPDF>();
        qpdf->setSuppressWarnings(true);
        qpdf->processFile(pdf.c_str());
        // An encrypted file that qpdf could read gets the same code as one that needs a password,
        // so callers see a single result for both.
        if (qpdf->isEncrypted())
            return permErr;
        // Page attributes such as /Rotate and /MediaBox may stand on a parent node of the page
        // tree. Copying them down lets rotateOf look at the page alone and lets a page keep them
        // when it moves to another document.
        QPDFPageDocumentHelper(*qpdf).pushInheritedAttributesToPage();
        return noErr;
    });
    if (*error != noErr)
        return nullptr;
    return qpdf;
}

// Whether every page the root of the page tree counts is there: a tree
// cut by damage, which qpdf repairs into fewer pages or none, is not.
bool pageTreeIsWhole(QPDF& qpdf)
{
    const int found = int(qpdf.getAllPages().size());
    if (found == 0)
        return false;
    QPDFObjectHandle count = qpdf.getRoot().getKey("/Pages").getKey("/Count");
    // A /Count that is no integer gives nothing to compare with, so one page found is enough. A
    // /Count of 12 with 9 pages found fails.
    return !count.isInteger() || count.getIntValue() == found;
}

std::unique_ptr<PdfDocument> openDocument(const std::filesystem::path& pdf, OSErr* error)
{
    std::unique_ptr<QPDF> qpdf = openSource(pdf, error);
    // A password that cannot be given, or one not needed to read: either way
    // the document stays encrypted and cannot take pages.
    if (*error == permErr)
        *error = pdfEncryptedErr;
    if (!qpdf)
        return nullptr;
    *error = guarded([&] { return pageTreeIsWhole(*qpdf) ? noErr : ioErr; });
    if (*error != noErr)
        return nullptr;
    return std::make_unique<QpdfDocument>(std::move(qpdf));
}

int QpdfDocument::pageCount() const
{
    // Stays 0 when qpdf throws, since the result of guarded is not passed on.
    int count = 0;
    guarded([&] {
        count = int(m_qpdf->getAllPages().size());
        return noErr;
    });
    return count;
}

OSErr QpdfDocument::addPicturePage(
    const PagePicture& page, const std::string& textLayer, SearchTextEncoding encoding, int turnLeftDegrees)
{
    return guarded([&] {
        QPDF& qpdf = *m_qpdf;
        const PdfImage& picture = page.image;
        QPDFObjectHandle image = QPDFObjectHandle::newStream(&qpdf);
        std::string dictionary = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(picture.width) +
            " /Height " + std::to_string(picture.height) + " /ColorSpace " + picture.colorSpace +
            " /BitsPerComponent " + std::to_string(picture.bitsPerComponent) + " >>";
        image.replaceDict(QPDFObjectHandle::parse(dictionary));
        if (!picture.decode.empty())
            image.getDict().replaceKey("/Decode", QPDFObjectHandle::parse(picture.decode));
        // Only the provider is attached here; the data is read in writeTo. It must already be
        // encoded as the filter says, because the writer passes it through as it is.
        image.replaceStreamData(std::make_shared<RangeProvider>(picture.data),
            QPDFObjectHandle::newName(picture.filter),
            picture.decodeParms.empty() ? QPDFObjectHandle::newNull() : QPDFObjectHandle::parse(picture.decodeParms));

        const std::string width = PdfNumber(page.widthPoints);
        const std::string height = PdfNumber(page.heightPoints);
        // An image fills the unit square, so the matrix scales it to the page size in points. The
        // q and Q pair keeps that scale away from the text layer, which follows in the same page
        // contents and is placed in points.
        const std::string drawing = "q\n" + width + " 0 0 " + height + " 0 0 cm\n/Im0 Do\nQ\n";
        QPDFObjectHandle contents = QPDFObjectHandle::newArray();
        contents.appendItem(QPDFObjectHandle::newStream(&qpdf, drawing));

        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Im0", image);
        resources.replaceKey("/XObject", xobjects);
        if (!textLayer.empty()) {
            contents.appendItem(QPDFObjectHandle::newStream(&qpdf, textLayer));
            QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
            fonts.replaceKey(kTextFontName, font(encoding));
            resources.replaceKey("/Font", fonts);
        }

        QPDFObjectHandle pageObject =
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [ 0 0 " + width + " " + height + " ] >>");
        pageObject.replaceKey("/Contents", contents.getArrayNItems() == 1 ? contents.getArrayItem(0) : contents);
        pageObject.replaceKey("/Resources", resources);
        // /Rotate counts clockwise, hence the minus sign: a left turn of 90 becomes 270.
        const int rotate = normalizedDegrees(-long(turnLeftDegrees));
        if (rotate != 0)
            pageObject.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
        QPDFPageDocumentHelper(qpdf).addPage(QPDFPageObjectHelper(qpdf.makeIndirectObject(pageObject)), false);
        return noErr;
    });
}

OSErr QpdfDocument::addPagesOf(const std::filesystem::path& pdf, int pageNumber, int turnLeftDegrees)
{
    auto found = m_sources.find(pdf);
    if (found == m_sources.end()) {
        OSErr error = noErr;
        std::unique_ptr<QPDF> source = openSource(pdf, &error);
        // A source that fails to open is not kept, so a later call tries it again.
        if (!source)
            return error;
        found = m_sources.emplace(pdf, std::move(source)).first;
    }
    QPDF& source = *found->second;
    return guarded([&] {
        const std::vector<QPDFObjectHandle> pages = source.getAllPages();
        // Pages count from 1, and 0 stands for the whole file; a source without pages is refused
        // in either case.
        if (pageNumber < 0 || pageNumber > int(pages.size()) || pages.empty())
            return paramErr;
        // The range is half open: page 3 of 5 gives 2 to 3, and 0 gives 0 to 5.
        const size_t first = pageNumber == 0 ? 0 : size_t(pageNumber - 1);
        const size_t last = pageNumber == 0 ? pages.size() : first + 1;
        QPDFPageDocumentHelper target(*m_qpdf);
        for (size_t i = first; i < last; ++i) {
            // The turn is added to the one the page already has: a page with /Rotate 90 turned
            // left by 90 ends at 0, and the key is then removed.
            const int rotate = normalizedDegrees(long(rotateOf(pages[i])) - turnLeftDegrees);
            target.addPage(QPDFPageObjectHelper(pages[i]), false);
            // The page just appended is the last one. The turn goes on this copy, so the source
            // kept in m_sources holds its own /Rotate for later calls.
            QPDFObjectHandle added = m_qpdf->getAllPages().back();
            if (rotate != 0)
                added.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
            else
                added.removeKey("/Rotate");
        }
        return noErr;
    });
}

OSErr QpdfDocument::writeTo(TempFile& out)
{
    // The stream gets a descriptor of its own, because fclose closes it while out.fd() is still
    // needed for breakTrailerLine.
    const int fd = ::dup(out.fd());
    if (fd < 0)
        return ToOSErr(errno);
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return ToOSErr(errno);
    }
    // Cleared so that a value read after a failed write does not stem from an earlier call.
    errno = 0;
    OSErr error = guarded([&] {
        ensureMarker(*m_qpdf);
        QPDFWriter writer(*m_qpdf);
        writer.setOutputFile("PDF", file, false);
        // Object streams would bring a cross-reference stream in place of the table and the
        // "trailer" keyword, and breakTrailerLine would find nothing to change.
        writer.setObjectStreamMode(qpdf_o_disable);
        // With no compression and no decoding, streams go out as they were given: pictures in
        // their own filter, the marker and the text layer as plain text.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setLinearization(false);
        writer.forcePDFVersion("1.4");
        writer.write();
        return noErr;
    });
    // qpdf reports a failed write as a plain exception: the stream and errno tell why.
    if (error == ioErr && std::ferror(file))
        error = ToFailureErr(errno);
    // Closing flushes the last buffered bytes, so a full disk may show only here. An earlier error
    // is kept, as it is nearer to the cause.
    if (::fclose(file) != 0 && error == noErr)
        error = ToOSErr(errno);
    // Has to come after fclose: before it, the end of the file may still be in the stream's
    // buffer.
    if (error == noErr)
        error = breakTrailerLine(out.fd());
    return error;
}

int pagesWrittenTo(int fd)
{
    const int copy = ::dup(fd);
    FILE* file = copy >= 0 ? ::fdopen(copy, "rb") : nullptr;
    if (!file) {
        if (copy >= 0)
            ::close(copy);
        return -1;
    }
    // Remains -1 when the file cannot be parsed, which tells failure from a PDF with 0 pages.
    int count = -1;
    guarded([&] {
        // Lives inside the lambda so that it is gone before the stream it reads from is closed.
        QPDF written;
        written.setSuppressWarnings(true);
        written.processFile("written PDF", file, false);
        count = int(written.getAllPages().size());
        return noErr;
    });
    ::fclose(file);
    return count;
}

} // namespace

} // namespace platform::pdf

extern "C" __attribute__((visibility("default"))) const platform::pdf::PdfWritingKit* orvello_pdf_writing_kit()
{
    using namespace platform::pdf;
    // The initializers follow the order of the fields in PdfWritingKit. Being static, the kit
    // outlasts the call that returns its address.
    static const PdfWritingKit kit {createDocument, openDocument, pagesWrittenTo};
    return &kit;
}
