/*
 * Writes a whole PDF of picture pages from front to back on one descriptor, without seeking.
 * WritePicturePdf first gives each object its number, so that an object can refer to one written
 * later, then writes the bodies while noting where each begins, and ends with a cross-reference
 * table made from those positions. The bytes pass through Output, which gathers small text, copies
 * picture data from a byte store or a file, and keeps the running position the table depends on.
 * The first error ends the work and leaves a partly written file to the caller.
 */
#include "platform/emitra/pdf/DirectPdfWriter.h"

#include "platform/emitra/pdf/TextLayer.h"
#include "platform/foundation/SafeFile.h"
#include "platform/ingesta/FileReading.h"
#include "platform/ingesta/pdf/FamilyMarker.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

namespace platform::pdf {

namespace {

// Positions count from zero at construction, not from where the descriptor stands, so it must be
// at the start of its file and nothing else may write through it meanwhile.
class Output {
public:
    explicit Output(int fd)
        : m_fd(fd)
    {
    }

    // Counts the bytes still waiting in the buffer too, so an object's position is known before
    // its text reaches the descriptor.
    std::uint64_t offset() const { return m_offset + m_buffer.size(); }

    // Writes only once 64 KB have gathered, so an error may show up in a later call and the last
    // text needs a flush().
    OSErr text(std::string_view bytes)
    {
        m_buffer.append(bytes);
        return m_buffer.size() >= (1 << 16) ? flush() : noErr;
    }

    OSErr flush()
    {
        // A view into m_buffer, which is therefore cleared only after the loop. After a failure
        // the buffer still holds bytes that m_offset already counts, so the output must be given
        // up.
        std::string_view rest = m_buffer;
        while (!rest.empty()) {
            // The room may be less than was asked for; the loop then comes round for the rest.
            // None at all is reported as a full disk.
            const std::size_t room = DiskRoomFor(rest.size());
            if (room == 0)
                return ToOSErr(ENOSPC);
            const ssize_t written = ::write(m_fd, rest.data(), room);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return written < 0 ? ToOSErr(errno) : ioErr;
            rest.remove_prefix(size_t(written));
            m_offset += std::uint64_t(written);
        }
        m_buffer.clear();
        return noErr;
    }

    // Copies a byte range of a file, in the kernel when both ends allow it.
    OSErr copy(const ByteRange& range)
    {
        // The copy goes past the buffer straight to the descriptor, so text that belongs before
        // the picture has to be written first.
        if (const OSErr error = flush(); error != noErr)
            return error;
        // Declared out here so that the file stays open until copyFrom is done with its
        // descriptor.
        std::optional<ingesta::ReadOnlyFile> file;
        if (!range.store) {
            file.emplace(range.file);
            if (const OSErr error = file->openError(); error != noErr)
                return error;
        }
        const OSErr error = copyFrom(range.store ? range.store->fd() : file->fd(), range.offset, range.length);
        if (error == noErr)
            startWriteback();
        return error;
    }

private:
    // The file is flushed to disk before it takes its name; sending each large
    // piece on its way as soon as it is written lets the disk work while the
    // next page is copied, so that final flush has little left to wait for.
    void startWriteback()
    {
        if (m_offset - m_sent < kWritebackStep)
            return;
        ::sync_file_range(m_fd, loff_t(m_sent), loff_t(m_offset - m_sent), SYNC_FILE_RANGE_WRITE);
        m_sent = m_offset;
    }

    // Needs an empty m_buffer, since the fallback overwrites it. Both ways advance m_offset by
    // exactly what was written.
    OSErr copyFrom(int source, std::uint64_t offset, std::uint64_t length)
    {
        loff_t in = loff_t(offset);
        bool kernelCopy = true;
        while (length > 0) {
            ssize_t moved = -1;
            if (kernelCopy) {
                const std::size_t room = DiskRoomFor(size_t(length));
                if (room == 0)
                    return ToOSErr(ENOSPC);
                // Passing `in` leaves the source's own file position alone, so many ranges can be
                // copied from one shared store; the null makes the output go to m_fd's current
                // position and advance it.
                moved = ::copy_file_range(source, &in, m_fd, nullptr, room, 0);
                // These errors mean that the kernel cannot copy between these two files, not that
                // the data is bad. `in` and `length` still describe what is left, so reading takes
                // over at the same byte.
                if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                    kernelCopy = false;
                    continue;
                }
            } else {
                thread_local std::vector<char> buffer(256 * 1024);
                const ssize_t got = ::pread(source, buffer.data(), std::min<std::uint64_t>(buffer.size(), length), in);
                if (got > 0) {
                    // Going through flush() gives this chunk the same handling of short writes and
                    // disk room. It also advances m_offset, so only the source side is adjusted
                    // below.
                    m_buffer.assign(buffer.data(), size_t(got));
                    if (const OSErr error = flush(); error != noErr)
                        return error;
                    in += got;
                    length -= std::uint64_t(got);
                    continue;
                }
                // End of file and errors join the checks shared with the kernel copy, so an
                // interrupted read is tried again.
                moved = got;
            }
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved <= 0)
                return moved < 0 ? ToOSErr(errno) : ioErr; // the file got shorter
            length -= std::uint64_t(moved);
            m_offset += std::uint64_t(moved);
        }
        return noErr;
    }

    // With pictures of 800,000 bytes, the second leaves about 1,600,000 unsent and waits; the
    // third passes 2,097,152 and sends all of it.
    static constexpr std::uint64_t kWritebackStep = 2 << 20;

    int m_fd;
    std::uint64_t m_offset = 0;
    std::uint64_t m_sent = 0; // bytes already handed to the disk
    std::string m_buffer;
};

// Sixteen random bytes as 32 hexadecimal digits, high half first: 0xA7 becomes "a7".
std::string randomId()
{
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        const unsigned byte = device() & 0xFF;
        id += digits[byte >> 4];
        id += digits[byte & 15];
    }
    return id;
}

// PDF counts /Rotate clockwise, so a left turn changes sign. The remainder keeps that sign, hence
// the correction: 90 gives -90 and then 270, while 360 gives 0.
int rotation(int turnLeftDegrees)
{
    const int turned = -turnLeftDegrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

// Object numbers of one page, given out in writing order.
struct PageObjects {
    // Zero means that the page has no such object; real numbers start at 3.
    int page = 0;
    int marker = 0;
    int drawing = 0;
    int text = 0;
    int image = 0;
};

} // namespace

// Answers paramErr for no pages before anything is written. The descriptor is neither closed nor
// synced here.
OSErr WritePicturePdf(const std::vector<PicturePage>& pages, int fd)
{
    if (pages.empty())
        return paramErr;
    // Two pages, the second with text, give pages 3 and 4; marker 5, drawing 6, image 7; drawing
    // 8, text 9, image 10; font 11; and a size of 12.
    int next = 3; // 1 catalog, 2 page tree
    std::map<SearchTextEncoding, int> fonts;
    std::vector<PageObjects> numbers(pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        numbers[i].page = next++;
    for (size_t i = 0; i < pages.size(); ++i) {
        PageObjects& n = numbers[i];
        if (i == 0)
            n.marker = next++;
        n.drawing = next++;
        if (!pages[i].textLayer.empty()) {
            n.text = next++;
            // Only reserves the encoding. Pages that share one share its font, numbered after the
            // last image.
            if (!fonts.count(pages[i].encoding))
                fonts[pages[i].encoding] = 0;
        }
        n.image = next++;
    }
    for (auto& [encoding, number] : fonts)
        number = next++;
    // One more than the highest number, because the table also counts the free entry 0.
    const int size = next;

    Output out(fd);
    std::vector<std::uint64_t> offsets(size_t(size), 0);
    OSErr error = noErr;
    // The position has to be taken before the text is added, or the table would point behind the
    // object.
    auto object = [&](int number, const std::string& body) {
        offsets[size_t(number)] = out.offset();
        return out.text(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
    };
    // Content streams end with a line break: a viewer joins a page's streams,
    // and a comment running into the next one would swallow its first operator.
    auto stream = [&](int number, const std::string& dictionary, const std::string& data) {
        offsets[size_t(number)] = out.offset();
        return out.text(std::to_string(number) + " 0 obj\n<< " + dictionary + "/Length " + std::to_string(data.size()) +
            " >>\nstream\n" + data + "\nendstream\nendobj\n");
    };

    // The four bytes above 127 tell transfer programs that the file is binary.
    if ((error = out.text("%PDF-1.4\n%\xBF\xF7\xA2\xFE\n")) != noErr)
        return error;
    if ((error = object(1, "<< /Pages 2 0 R /Type /Catalog >>")) != noErr)
        return error;
    std::string kids;
    for (const PageObjects& n : numbers)
        kids += std::to_string(n.page) + " 0 R ";
    if ((error = object(2, "<< /Count " + std::to_string(pages.size()) + " /Kids [ " + kids + "] /Type /Pages >>")) !=
        noErr)
        return error;

    for (size_t i = 0; i < pages.size(); ++i) {
        const PicturePage& page = pages[i];
        const PageObjects& n = numbers[i];
        std::string contents;
        // The order matters: the streams run as one, with the marker first and the text after the
        // picture.
        for (int number : {n.marker, n.drawing, n.text}) {
            if (number != 0)
                contents += std::to_string(number) + " 0 R ";
        }
        std::string resources = "<< ";
        if (n.text != 0)
            resources +=
                "/Font << " + std::string(kTextFontName) + " " + std::to_string(fonts[page.encoding]) + " 0 R >> ";
        resources += "/XObject << /Im0 " + std::to_string(n.image) + " 0 R >> >>";
        const std::string width = PdfNumber(page.picture.widthPoints);
        const std::string height = PdfNumber(page.picture.heightPoints);
        std::string dictionary = "<< /Contents [ " + contents + "] /MediaBox [ 0 0 " + width + " " + height +
            " ] /Parent 2 0 R /Resources " + resources;
        if (const int rotate = rotation(page.turnLeftDegrees); rotate != 0)
            dictionary += " /Rotate " + std::to_string(rotate);
        if ((error = object(n.page, dictionary + " /Type /Page >>")) != noErr)
            return error;
    }

    for (size_t i = 0; i < pages.size(); ++i) {
        const PicturePage& page = pages[i];
        const PageObjects& n = numbers[i];
        if (n.marker != 0 && (error = stream(n.marker, "", std::string(kFamilyMarkerLine) + "\n")) != noErr)
            return error;
        const std::string width = PdfNumber(page.picture.widthPoints);
        const std::string height = PdfNumber(page.picture.heightPoints);
        // An image fills a square of one unit, so the matrix stretches it to the page. Q restores
        // the coordinates for the text layer that follows.
        if ((error = stream(n.drawing, "", "q\n" + width + " 0 0 " + height + " 0 0 cm\n/Im0 Do\nQ\n")) != noErr)
            return error;
        if (n.text != 0) {
            if ((error = stream(n.text, "", page.textLayer)) != noErr)
                return error;
        }
        const PdfImage& image = page.picture.image;
        std::string header =
            "<< /BitsPerComponent " + std::to_string(image.bitsPerComponent) + " /ColorSpace " + image.colorSpace;
        if (!image.decode.empty())
            header += " /Decode " + image.decode;
        if (!image.decodeParms.empty())
            header += " /DecodeParms " + image.decodeParms;
        // /Length and the copy below use the same number; a source that ends early makes the copy
        // fail instead of leaving a wrong length.
        header += " /Filter " + image.filter + " /Height " + std::to_string(image.height) +
            " /Subtype /Image /Type /XObject /Width " + std::to_string(image.width) + " /Length " +
            std::to_string(image.data.length) + " >>\nstream\n";
        // Written in pieces rather than through `stream`, which would need the picture in memory.
        offsets[size_t(n.image)] = out.offset();
        if ((error = out.text(std::to_string(n.image) + " 0 obj\n" + header)) != noErr)
            return error;
        if ((error = out.copy(image.data)) != noErr)
            return error;
        if ((error = out.text("\nendstream\nendobj\n")) != noErr)
            return error;
    }
    for (const auto& [encoding, number] : fonts) {
        if ((error = object(number, TextLayerFontDictionary(encoding))) != noErr)
            return error;
    }

    const std::uint64_t xref = out.offset();
    std::string table = "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    char entry[32];
    // Readers find entries by their fixed 20 bytes, line end included. Object 1 follows the
    // 15-byte header, so its entry starts with 0000000015.
    for (int number = 1; number < size; ++number) {
        std::snprintf(
            entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets[size_t(number)]));
        table += entry;
    }
    // The two halves of /ID are equal in a newly made file; later updates change only the second.
    const std::string id = randomId();
    table += "trailer <<\n/Root 1 0 R /Size " + std::to_string(size) + " /ID [<" + id + "><" + id +
        ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    if ((error = out.text(table)) != noErr)
        return error;
    return out.flush();
}

} // namespace platform::pdf
