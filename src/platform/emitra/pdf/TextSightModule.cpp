// The module that holds everything of the program that calls tesseract or
// leptonica: loaded at the first text recognition, page tilt or orientation
// check or G4 encoding, so that the program starts without those libraries.
#include "platform/emitra/pdf/TextSight.h"

#include <QRgb>
#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace platform::pdf {
namespace {

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixHandle = std::unique_ptr<PIX, PixDeleter>;

// An 8-bit grey leptonica picture of the page.
PixHandle toGreyPix(const QImage& page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return nullptr;
    PixHandle pix(pixCreate(grey.width(), grey.height(), 8));
    if (!pix)
        return nullptr;
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* line = grey.constScanLine(y);
        l_uint32* row = pixGetData(pix.get()) + std::ptrdiff_t(y) * pixGetWpl(pix.get());
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(row, x, line[x]);
    }
    return pix;
}

// Leptonica holds 32-bit pixels as 0xRRGGBBAA words.
PixHandle toColourPix(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return nullptr;
    PixHandle pix(pixCreate(rgb.width(), rgb.height(), 32));
    if (!pix)
        return nullptr;
    const int wordsPerLine = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        l_uint32* out = data + size_t(y) * size_t(wordsPerLine);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = l_uint32(qRed(line[x])) << 24 | l_uint32(qGreen(line[x])) << 16 | l_uint32(qBlue(line[x])) << 8;
    }
    return pix;
}

// The thread that runs the orientation check asks the OpenMP runtime, which
// came with tesseract, for one thread.
void limitTesseractThreads()
{
    using SetThreads = void (*)(int);
    if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        setThreads(1);
}

// The recognizer's OpenMP threads spin while they wait for each other: on a
// machine busy with other work a page then takes minutes instead of a
// second. With dynamic teams the runtime sizes each team by the CPUs the
// load leaves free. The runtime comes with the recognizer's library; without
// it there is nothing to size.
void sizeRecognitionTeamsByLoad()
{
    using SetDynamic = void (*)(int);
    static const auto setDynamic = reinterpret_cast<SetDynamic>(::dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
    if (setDynamic)
        setDynamic(1);
}

class TesseractSession final : public OcrSession {
public:
    bool start(const std::string& language)
    {
        return m_api.Init(nullptr, language.c_str(), tesseract::OEM_DEFAULT) == 0;
    }
    ~TesseractSession() override { m_api.End(); }

    bool recognize(const QImage& picture, int dpi, std::vector<OcrWord>* words) override
    {
        const PixHandle pix = toColourPix(picture);
        if (!pix)
            return false;
        sizeRecognitionTeamsByLoad();
        m_api.SetImage(pix.get());
        m_api.SetSourceResolution(dpi > 0 ? dpi : 72);
        if (m_api.Recognize(nullptr) != 0) {
            m_api.Clear();
            return false;
        }
        std::unique_ptr<tesseract::ResultIterator> it(m_api.GetIterator());
        if (it) {
            do {
                std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
                int left = 0, top = 0, right = 0, bottom = 0;
                if (!text || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    continue;
                const QString word = QString::fromUtf8(text.get()).trimmed();
                if (!word.isEmpty() && right > left && bottom > top)
                    words->push_back({word, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))});
            } while (it->Next(tesseract::RIL_WORD));
        }
        m_api.Clear();
        return true;
    }

private:
    tesseract::TessBaseAPI m_api;
};

std::unique_ptr<OcrSession> openOcr(const std::string& language)
{
    auto session = std::make_unique<TesseractSession>();
    if (!session->start(language))
        return nullptr;
    return session;
}

std::optional<double> findTilt(const QImage& page)
{
    const PixHandle grey = toGreyPix(page);
    if (!grey)
        return std::nullopt;
    const PixHandle binary(pixConvertTo1(grey.get(), 130));
    if (!binary)
        return std::nullopt;
    l_float32 angle = 0, confidence = 0;
    if (pixFindSkew(binary.get(), &angle, &confidence) != 0 || confidence < 3.0f)
        return std::nullopt;
    return double(angle);
}

std::optional<int> findTextQuarterTurns(const QImage& page, double resolution)
{
    limitTesseractThreads();
    const PixHandle grey = toGreyPix(page);
    if (!grey)
        return std::nullopt;
    const int dpi = resolution >= 70 && resolution <= 2400 ? int(resolution) : 300;
    pixSetResolution(grey.get(), dpi, dpi);
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) != 0)
        return std::nullopt;
    api.SetVariable("debug_file", "/dev/null");
    api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    api.SetImage(grey.get());
    api.SetSourceResolution(dpi);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    if (!api.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence) || confidence < 2.0f) {
        api.End();
        return std::nullopt;
    }
    api.End();
    // The detected angle is how far the text is turned clockwise; undo it.
    return ((360 - degrees) / 90) % 4;
}

// 1 = black in leptonica's bilevel pictures.
bool g4Encode(const QImage& mono, bool indexZeroIsBlack, std::string* out, bool* blackIs1)
{
    PIX* pix = pixCreate(mono.width(), mono.height(), 1);
    if (!pix)
        return false;
    const int wordsPerLine = pixGetWpl(pix);
    l_uint32* data = pixGetData(pix);
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* line = mono.constScanLine(y);
        l_uint32* row = data + size_t(y) * size_t(wordsPerLine);
        for (int x = 0; x < mono.width(); ++x) {
            const bool index = line[x >> 3] >> (7 - (x & 7)) & 1;
            if (index != indexZeroIsBlack)
                SET_DATA_BIT(row, x);
        }
    }
    L_COMP_DATA* cid = nullptr;
    const bool ok = pixGenerateCIData(pix, L_G4_ENCODE, 0, 0, &cid) == 0 && cid && cid->datacomp;
    if (ok) {
        out->assign(reinterpret_cast<const char*>(cid->datacomp), cid->nbytescomp);
        *blackIs1 = cid->minisblack; // runs stored with black and white swapped
    }
    if (cid)
        l_CIDataDestroy(&cid);
    pixDestroy(&pix);
    return ok;
}

const TextSightKit kKit {openOcr, findTilt, findTextQuarterTurns, g4Encode};

} // namespace
} // namespace platform::pdf

extern "C" __attribute__((visibility("default"))) const platform::pdf::TextSightKit* orvello_text_sight_kit()
{
    return &platform::pdf::kKit;
}
